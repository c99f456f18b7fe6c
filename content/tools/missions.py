"""The missions of the mission week: the fixed plan of the first seven days and the six pools of
weekly variants, each text in English, Russian and German.

Every day has six places; place 5 is always "finish the other five". The pool of place 1 starts
with five bow missions, one per bow group, whose bow is drawn when a weekly plan is drawn, so
their texts name no bow: the game adds the name."""
import json
import os

import outfits

HERE = os.path.dirname(os.path.abspath(__file__))


def ru_plural(n, one, few, many):
    if n % 10 == 1 and n % 100 != 11:
        return one
    if 2 <= n % 10 <= 4 and not 12 <= n % 100 <= 14:
        return few
    return many


def de_plural(n, one, many):
    return one if n == 1 else many


def bow_names():
    with open(os.path.join(os.path.dirname(HERE), "bows.json")) as f:
        text = "\n".join(line for line in f if not line.lstrip().startswith("//"))
    return {b["id"]: b["name"] for b in json.loads(text)["bows"]}


def texts(kind, n, weekly=False):
    """The three texts of a mission of `kind` with target `n`."""
    if kind == "Earngold":
        return ["Earn %d coins in total" % n,
                "Заработайте всего %d %s" % (n, ru_plural(n, "монету", "монеты", "монет")),
                "Verdiene insgesamt %d Münzen" % n]
    if kind == "UnlockNBow":
        return ["Collect %d bow points" % n,
                "Наберите %d %s луков" % (n, ru_plural(n, "очко", "очка", "очков")),
                "Sammle %d Bogenpunkte" % n]
    if kind == "UnlockNOutfit":
        return ["Own %d outfits" % n,
                "Соберите %d %s" % (n, ru_plural(n, "костюм", "костюма", "костюмов")),
                "Besitze %d %s" % (n, de_plural(n, "Outfit", "Outfits"))]
    if kind == "UnlockBow":
        if weekly:
            return ["Unlock the", "Получите", "Hol dir"]
        name = bow_names()[n]
        return ["Unlock the %s" % name, "Откройте лук %s" % name, "Schalte %s frei" % name]
    if kind == "UnlockOutfit":
        name = outfits.CATALOGUE[n]()["name"]
        return ["Get the %s outfit" % name, "Получите костюм «%s»" % name,
                "Hol dir das Outfit „%s“" % name]
    if kind == "ReachLevel":
        return ["Reach level %d" % n, "Дойдите до уровня %d" % n, "Erreiche Level %d" % n]
    if kind == "PlayModeCampainNTime":
        return ["Play %d campaign %s" % (n, "match" if n == 1 else "matches"),
                "Сыграйте %d %s в кампании" % (n, ru_plural(n, "бой", "боя", "боёв")),
                "Spiele %d %s der Kampagne" % (n, de_plural(n, "Match", "Matches"))]
    if kind == "PlayMode2PlayerNTime":
        return ["Play %d two-player %s" % (n, "match" if n == 1 else "matches"),
                "Сыграйте %d %s вдвоём" % (n, ru_plural(n, "бой", "боя", "боёв")),
                "Spiele %d %s zu zweit" % (n, de_plural(n, "Match", "Matches"))]
    if kind == "WinAbsoluteNTime":
        return ["Win %d %s without losing health" % (n, "level" if n == 1 else "levels"),
                "Пройдите %d %s без потери здоровья" % (n, ru_plural(n, "уровень", "уровня",
                                                                     "уровней")),
                "Gewinne %d %s ohne Schaden" % (n, de_plural(n, "Level", "Level"))]
    if kind == "UseNShield":
        return ["Use %d %s" % (n, "shield" if n == 1 else "shields"),
                "Используйте %d %s" % (n, ru_plural(n, "щит", "щита", "щитов")),
                "Setze %d %s ein" % (n, de_plural(n, "Schild", "Schilde"))]
    if kind == "UseNHeal":
        return ["Use %d %s" % (n, "heal" if n == 1 else "heals"),
                "Используйте %d %s" % (n, ru_plural(n, "аптечку", "аптечки", "аптечек")),
                "Setze %d %s ein" % (n, de_plural(n, "Heilung", "Heilungen"))]
    if kind == "ShareGameNTime":
        return ["Share the game" if n == 1 else "Share the game %d times" % n,
                "Поделитесь игрой" if n == 1 else "Поделитесь игрой %d раза" % n,
                "Teile das Spiel" if n == 1 else "Teile das Spiel %d-mal" % n]
    if kind == "InstantComplete":
        return ["Welcome, archer! Take this gift", "Добро пожаловать, лучник! Заберите подарок",
                "Willkommen, Schütze! Hol dir dein Geschenk"]
    if kind == "CompleteAllMission":
        if weekly:
            return ["Finish every mission of day", "Выполните все задания дня",
                    "Erledige alle Aufgaben von Tag"]
        return ["Finish the other five missions", "Выполните остальные пять заданий",
                "Erledige die anderen fünf Aufgaben"]
    if kind == "PassNLevel":
        return ["Win %d campaign %s" % (n, "level" if n == 1 else "levels"),
                "Пройдите %d %s кампании" % (n, ru_plural(n, "уровень", "уровня", "уровней")),
                "Gewinne %d %s der Kampagne" % (n, de_plural(n, "Level", "Level"))]
    if kind == "WatchAdsNTimes":
        return ["Watch %d %s" % (n, "video" if n == 1 else "videos"),
                "Посмотрите %d %s" % (n, ru_plural(n, "видео", "видео", "видео")),
                "Sieh dir %d %s an" % (n, de_plural(n, "Video", "Videos"))]
    raise ValueError(kind)


def entry(kind, n, score, gold, weekly=False):
    return {"dailyMission": kind, "countMission": n, "score": score, "gold": gold,
            "mission": texts(kind, n, weekly)}


ALL = ("CompleteAllMission", 0, 60, 200)

FIRST_WEEK = [
    [("InstantComplete", 1, 30, 50), ("PlayModeCampainNTime", 2, 30, 60), ("UseNHeal", 1, 30, 60),
     ("ReachLevel", 3, 30, 80), ("Earngold", 300, 30, 80)],
    [("PlayModeCampainNTime", 3, 30, 70), ("UseNShield", 1, 30, 70), ("ReachLevel", 5, 30, 90),
     ("WinAbsoluteNTime", 1, 30, 90), ("ShareGameNTime", 1, 30, 70)],
    [("Earngold", 1000, 30, 90), ("UnlockNBow", 3, 30, 90), ("PlayMode2PlayerNTime", 1, 30, 80),
     ("UseNHeal", 2, 30, 80), ("ReachLevel", 7, 30, 100)],
    [("UnlockBow", 1, 30, 120), ("PlayModeCampainNTime", 4, 30, 90), ("UseNShield", 2, 30, 90),
     ("WinAbsoluteNTime", 2, 30, 110), ("ReachLevel", 9, 30, 110)],
    [("UnlockNOutfit", 2, 30, 120), ("Earngold", 2000, 30, 110), ("UseNHeal", 3, 30, 100),
     ("PlayMode2PlayerNTime", 2, 30, 100), ("ReachLevel", 11, 30, 120)],
    [("UnlockOutfit", 2, 30, 140), ("PlayModeCampainNTime", 5, 30, 110),
     ("WinAbsoluteNTime", 3, 30, 130), ("UnlockNBow", 6, 30, 120), ("ReachLevel", 13, 30, 130)],
    [("Earngold", 4000, 30, 150), ("UseNShield", 3, 30, 120), ("UseNHeal", 3, 30, 120),
     ("ShareGameNTime", 1, 30, 100), ("ReachLevel", 15, 30, 150)],
]

# Place 1 starts with one bow mission per bow group (the bow is drawn with the plan).
WEEK_POOLS = [
    [("PassNLevel", 2, 30, 80), ("PassNLevel", 3, 30, 100), ("PassNLevel", 4, 30, 120)],
    [("UnlockBow", 0, 30, 120), ("UnlockBow", 0, 30, 140), ("UnlockBow", 0, 30, 160),
     ("UnlockBow", 0, 30, 180), ("UnlockBow", 0, 30, 200), ("PassNLevel", 5, 30, 140)],
    [("UseNHeal", 2, 30, 90), ("UseNHeal", 3, 30, 110), ("UseNShield", 2, 30, 90)],
    [("UseNShield", 2, 30, 90), ("UseNShield", 3, 30, 110), ("WinAbsoluteNTime", 1, 30, 100)],
    [("WatchAdsNTimes", 1, 30, 80), ("WatchAdsNTimes", 2, 30, 110),
     ("WinAbsoluteNTime", 2, 30, 130)],
    [ALL],
]


def plans():
    first = [{"day": d, "mission": [entry(*m) for m in day] + [entry(*ALL)]}
             for d, day in enumerate(FIRST_WEEK)]
    weekly = [{"contentWeekMissions": [entry(*m, weekly=True) for m in pool]}
              for pool in WEEK_POOLS]
    return {"dataMissions": first, "weekMissions": weekly}


def write_all(out):
    from jsonfmt import write
    write(out, "settings/missions.json", plans(),
          "The mission plans: the first week's days and the weekly pools (tools/missions.py).")
