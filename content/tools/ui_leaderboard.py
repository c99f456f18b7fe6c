"""The leaderboard's panels: the profile with its two tabs, the board of fifty rows with the
player's own row pinned under it, and the name registration. Each panel root stays active (its
component is ready before the first opening) and shows or hides its "view" child."""
from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text
from ui_menu import (NAVY, TRACK, GOLD, ORANGE, ORANGE_EDGE, TEAL, TEAL_EDGE, RED, RED_EDGE, GREY,
                     GREY_EDGE, GREEN, GREEN_EDGE, backdrop, button, cross, label, round_button,
                     shape, stretch, trophy)

BOARD = "Canvas/leaderBoardPanel"
VIEW = BOARD + "/view"
BOX = VIEW + "/box"
PROFILE = BOX + "/profilePage"
PAGE = BOX + "/boardPage"
REGISTRY = "Canvas/registryPanel"
REG_BOX = REGISTRY + "/view/box"
ROWS = 50
ROW_H = 104
ROW_W = 1180

WORDS = {
    "English": ["PROFILE", "LEADERBOARD", "CAMPAIGN", "SURVIVAL", "Level: ", "Score:", "RANKING",
                "EDIT NAME", "Loading...", "No players yet. Be the first!", "CHOOSE YOUR NAME",
                "This is how other archers will see you", "PLAY AS GUEST", "SAVE", "LOG IN"],
    "Russian": ["ПРОФИЛЬ", "ЛИДЕРЫ", "КАМПАНИЯ", "ВЫЖИВАНИЕ", "Уровень: ", "Очки:", "РЕЙТИНГ",
                "СМЕНИТЬ ИМЯ", "Загрузка...", "Пока никого. Будь первым!", "ВЫБЕРИ ИМЯ",
                "Так тебя увидят другие лучники", "ИГРАТЬ КАК ГОСТЬ", "СОХРАНИТЬ", "ВОЙТИ"],
    "German": ["PROFIL", "BESTENLISTE", "KAMPAGNE", "ÜBERLEBEN", "Stufe: ", "Punkte:", "RANGLISTE",
               "NAME ÄNDERN", "Lädt...", "Noch niemand hier. Sei der Erste!", "WÄHLE DEINEN NAMEN",
               "So sehen dich die anderen Bogenschützen", "ALS GAST SPIELEN", "SPEICHERN",
               "ANMELDEN"],
}

# Flags drawn from three stripes, by country code: h(orizontal, top first) or v(ertical, left
# first).
FLAGS = {
    "DE": "h:#000000:#DD0000:#FFCE00", "RU": "h:#FFFFFF:#0039A6:#D52B1E",
    "FR": "v:#0055A4:#FFFFFF:#EF4135", "IT": "v:#009246:#FFFFFF:#CE2B37",
    "NL": "h:#AE1C28:#FFFFFF:#21468B", "AT": "h:#ED2939:#FFFFFF:#ED2939",
    "BE": "v:#000000:#FDDA24:#EF3340", "IE": "v:#169B62:#FFFFFF:#FF883E",
    "UA": "h:#0057B7:#0057B7:#FFD700", "PL": "h:#FFFFFF:#FFFFFF:#DC143C",
    "ID": "h:#FF0000:#FF0000:#FFFFFF", "HU": "h:#CE2939:#FFFFFF:#477050",
    "BG": "h:#FFFFFF:#00966E:#D62612", "EE": "h:#0072CE:#000000:#FFFFFF",
    "LT": "h:#FDB913:#006A44:#C1272D", "RO": "v:#002B7F:#FCD116:#CE1126",
    "NG": "v:#008751:#FFFFFF:#008751", "ES": "h:#AA151B:#F1BF00:#AA151B",
    "CO": "h:#FCD116:#003893:#CE1126", "VN": "h:#DA251D:#DA251D:#DA251D",
}


def flag(name, size, position):
    w, h = size
    kids = []
    for i in range(3):
        kids.append(node("h%d" % i, [rect([w, h / 3], position=[0, h / 3 - i * h / 3]),
                                     image("#FFFFFF", "Rect", raycastTarget=False)]))
    for i in range(3):
        kids.append(node("v%d" % i, [rect([w / 3, h], position=[-w / 3 + i * w / 3, 0]),
                                     image("#FFFFFF", "Rect", raycastTarget=False)], active=False))
    kids.append(node("frame", [stretch(), image(rgba("#FFFFFF", 0.0), corner=4, outlineWidth=3,
                                                outlineColor=rgba(TRACK, 0.8),
                                                raycastTarget=False)]))
    return node(name, [rect(list(size), position=list(position))], kids)


def avatar(name, diameter, position):
    """The default avatar, a stick archer's head and shoulders in a teal disc, and over it the
    player's own picture once one has arrived (inside the white rim)."""
    d = diameter
    rim = max(3, d // 18)
    return node(name, [rect([d, d], position=list(position)),
                       image("#2EC4B6", "Circle", raycastTarget=False, outlineWidth=rim,
                             outlineColor="#FFFFFF")], [
        node("figure", [stretch()], [
            shape("shoulders", [d * 0.62, d * 0.3], "#1B1B1B", (0, -d * 0.26),
                  corner=int(d * 0.14)),
            shape("head", [d * 0.38, d * 0.38], "#1B1B1B", (0, d * 0.08), kind="Circle"),
        ]),
        node("picture", [rect([d - 2 * rim, d - 2 * rim]),
                         {"type": "PictureImage", "round": True, "raycastTarget": False}],
             active=False),
    ])


def plain(name, words, size, width, height, position=(0, 0), color="#FFFFFF", align="MiddleCenter",
          min_size=18):
    """A label for players' names: never rich text."""
    return node(name, [rect([width, height], position=list(position)),
                       text(words, size, color, align=align, resizeTextForBestFit=True,
                            resizeTextMinSize=min_size, richText=False)])


def row(name, y, parent, own=False):
    me = parent + "/" + name
    colour = rgba("#FFD23F", 0.22) if own else rgba("#FFFFFF", 0.07)
    kids = [
        node("bg", [stretch(), image(colour, corner=26, raycastTarget=False,
                                     outlineWidth=3 if own else 0,
                                     outlineColor=rgba(GOLD, 0.8))]),
        node("medal", [rect([84, 84], position=[-ROW_W / 2 + 62, 0]),
                       image("#2E3B5C", "Circle", raycastTarget=False)]),
        label("rank", "1", 36, 84, 70, (-ROW_W / 2 + 62, 0), min_size=16),
        avatar("avatar", 80, (-ROW_W / 2 + 160, 0)),
        flag("flag", (66, 44), (-ROW_W / 2 + 250, 0)),
        plain("name", "Player", 38, 520, 70, (-ROW_W / 2 + 300 + 260, 0), align="MiddleLeft"),
        label("level", "Level: 1", 34, 300, 50, (ROW_W / 2 - 180, 21), "#9CE6FF", min_size=16,
              align="MiddleRight"),
        label("score", "0", 32, 300, 44, (ROW_W / 2 - 180, -22), GOLD, min_size=16,
              align="MiddleRight"),
    ]
    comp = {"type": "ContentLeaderboardUI", "txtRank": me + "/rank", "txtName": me + "/name",
            "txtLevel": me + "/level", "txtScore": me + "/score", "medal": me + "/medal",
            "avatarDefault": me + "/avatar/figure", "avatarPicture": me + "/avatar/picture",
            "flag": me + "/flag",
            "stripesH": [me + "/flag/h%d" % i for i in range(3)],
            "stripesV": [me + "/flag/v%d" % i for i in range(3)]}
    return node(name, [rect([ROW_W, ROW_H], [0.5, 1], [0.5, 1], [0, y], [0.5, 1]), comp], kids)


def tab(name, words, x, color):
    return button(name, (360, 96), color, TRACK, [label("label", words, 40, 330, 80, (0, 5),
                                                        min_size=18)],
                  position=(x, 330), corner=32)


def stat_card(name, title_path_name, y, lines):
    kids = [label("title", "CAMPAIGN", 40, 560, 60, (0, 52), GOLD, min_size=20)]
    kids += lines
    return node(name, [rect([620, 190], position=[250, y]),
                       image(rgba("#FFFFFF", 0.07), corner=30, raycastTarget=False)], kids)


def profile_page():
    return node("profilePage", [stretch()], [
        avatar("avatar", 220, (-330, 70)),
        plain("name", "Player", 52, 520, 80, (-330, -100)),
        flag("flag", (72, 48), (-450, -180)),
        plain("country", "", 32, 360, 50, (-230, -180), "#C9D3E6", align="MiddleLeft"),
        stat_card("campaignCard", "CAMPAIGN", 150, [
            label("level", "Level: 1", 40, 560, 56, (0, 0), min_size=18),
            label("score", "Score:0", 36, 560, 50, (0, -52), "#FFFFFF", min_size=18)]),
        stat_card("survivalCard", "SURVIVAL", -70, [
            plain("name", "Player", 30, 560, 44, (0, 4), "#C9D3E6"),
            label("level", "Level: 0", 40, 560, 56, (0, -46), min_size=18)]),
        button("boardButton", (420, 110), ORANGE, ORANGE_EDGE,
               [node("cup", [rect([70, 70], position=[-150, 5])], trophy()),
                label("label", "RANKING", 42, 300, 80, (36, 5), min_size=20)],
               position=(250, -290), corner=36),
        button("editButton", (380, 96), GREY, GREY_EDGE,
               [label("label", "EDIT NAME", 36, 340, 70, (0, 5), min_size=18)],
               position=(-330, -290), corner=32),
    ])


def board_page():
    rows = [row("row%d" % i, -i * (ROW_H + 12), PAGE + "/viewport/content") for i in range(ROWS)]
    content_h = ROWS * (ROW_H + 12)
    content = node("content", [rect([ROW_W, content_h], [0.5, 1], [0.5, 1], [0, 0], [0.5, 1])], rows)
    # Five whole rows under the tabs, the player's own row pinned below them.
    viewport = node("viewport", [rect([ROW_W + 20, 5 * (ROW_H + 12) - 12], position=[0, -4]),
                                 {"type": "RectMask2D"},
                                 image(rgba("#000000", 0.0), "Rect"),
                                 {"type": "ScrollRect", "content": PAGE + "/viewport/content",
                                  "viewport": PAGE + "/viewport", "horizontal": False,
                                  "vertical": True, "movementType": "Elastic"}],
                    [content])
    spinner = node("loading", [rect([600, 200], position=[0, 60])], [
        shape("ring", [110, 110], rgba("#FFFFFF", 0.0), (0, 40), kind="Circle", outlineWidth=12,
              outlineColor=rgba("#FFFFFF", 0.25)),
        shape("arc", [26, 26], GOLD, (0, 95), kind="Circle"),
        label("label", "Loading...", 40, 560, 60, (0, -60), min_size=20),
    ])
    # Over the profile, the board's own back returns to the profile first.
    return node("boardPage", [stretch(), back_control(PAGE + "/backButton")], [
        viewport, spinner,
        label("empty", "No players yet. Be the first!", 40, 900, 80, (0, 100), "#C9D3E6",
              min_size=20, active=False),
        node("mine", [rect([ROW_W, ROW_H], position=[0, -420])],
             [row("row", ROW_H / 2, PAGE + "/mine", own=True)]),
        round_button("backButton", 96, TEAL, TEAL_EDGE,
                     [node("arrow", [rect([40, 44], position=[-3, 5]),
                                     image("#FFFFFF", "Polygon", raycastTarget=False,
                                           polygon=[[1, 0], [0, 0.5], [1, 1]])])],
                     position=(-560, 400)),
    ])


def leaderboard_panel():
    box = node("box", [rect([1320, 960]),
                       image(NAVY, corner=40, outlineWidth=4, outlineColor=rgba("#FFFFFF", 0.18))], [
        label("title", "PROFILE", 68, 800, 100, (0, 415), GOLD, min_size=36),
        round_button("backButton", 96, RED, RED_EDGE, cross(), position=(610, 430)),
        tab("tabCampaign", "CAMPAIGN", -190, TEAL),
        tab("tabSurvival", "SURVIVAL", 190, "#2E3B5C"),
        profile_page(),
        board_page(),
    ])
    view = node("view", [stretch(), back_control(BOX + "/backButton")], [backdrop(), box],
                active=False)
    b = BOX
    comp = {
        "type": "LeaderBoardUI", "panel": VIEW,
        "profilePage": PROFILE, "boardPage": PAGE, "loading": PAGE + "/loading",
        "list": PAGE + "/viewport", "scroll": PAGE + "/viewport", "txtEmpty": PAGE + "/empty",
        "txtTitle": b + "/title",
        "txtLevelCampaign": PROFILE + "/campaignCard/level",
        "txtScoreCampaign": PROFILE + "/campaignCard/score",
        "txtName1": PROFILE + "/name", "txtName2": PROFILE + "/survivalCard/name",
        "txtLevelSurvival": PROFILE + "/survivalCard/level",
        "flagProfile": PROFILE + "/flag",
        "flagProfileStripes": [PROFILE + "/flag/h%d" % i for i in range(3)],
        "txtCountryName": PROFILE + "/country",
        "avatarDefaultProfile": PROFILE + "/avatar/figure",
        "avatarProfile": PROFILE + "/avatar/picture",
        "campaignTabTexts": [PROFILE + "/campaignCard/title", PROFILE + "/campaignCard/level",
                             PROFILE + "/campaignCard/score"],
        "survivalTabTexts": [PROFILE + "/survivalCard/title", PROFILE + "/survivalCard/level"],
        "txtSelect": GOLD, "txtDeselect": "#8C98B3",
        "tabCampaignFace": b + "/tabCampaign/face", "tabSurvivalFace": b + "/tabSurvival/face",
        "rows": [PAGE + "/viewport/content/row%d" % i for i in range(ROWS)],
        "myRow": PAGE + "/mine/row",
        "backButton": b + "/backButton", "boardButton": PROFILE + "/boardButton",
        "editButton": PROFILE + "/editButton", "backButtonBoard": PAGE + "/backButton",
        "tabCampaignButton": b + "/tabCampaign", "tabSurvivalButton": b + "/tabSurvival",
        "wordsEnglish": WORDS["English"], "wordsRussian": WORDS["Russian"],
        "wordsGerman": WORDS["German"],
        # Labels written from the words, and the word (index into WORDS) each one takes.
        "wordLabels": [b + "/title", b + "/tabCampaign/label", b + "/tabSurvival/label",
                       PROFILE + "/campaignCard/title", PROFILE + "/survivalCard/title",
                       PROFILE + "/boardButton/label", PROFILE + "/editButton/label",
                       PAGE + "/loading/label", PAGE + "/empty"],
        "wordOfLabel": [0, 2, 3, 2, 3, 6, 7, 8, 9],
        "flagCodes": list(FLAGS.keys()), "flagLooks": list(FLAGS.values()),
    }
    return node("leaderBoardPanel", [stretch(), comp], [view])


def registry_panel():
    field = node("input", [rect([760, 110], position=[0, 40]),
                           image(TRACK, corner=30, outlineWidth=4, outlineColor=rgba(GOLD, 0.6)),
                           {"type": "InputField", "characterLimit": 20,
                            "textComponent": REG_BOX + "/input/text",
                            "placeholder": REG_BOX + "/input/placeholder"}], [
        node("text", [stretch((40, 10)), text("", 46, align="MiddleLeft", outline=False,
                                              richText=False)]),
        node("placeholder", [stretch((40, 10)), text("user1234567", 46, rgba("#FFFFFF", 0.35),
                                                    align="MiddleLeft", outline=False)]),
    ])
    box = node("box", [rect([1000, 640]),
                       image(NAVY, corner=40, outlineWidth=4, outlineColor=rgba("#FFFFFF", 0.18))], [
        # Narrow enough to keep clear of the close button in every language.
        label("title", "CHOOSE YOUR NAME", 60, 740, 90, (0, 240), GOLD, min_size=30),
        label("hint", "This is how other archers will see you", 34, 860, 60, (0, 150), "#C9D3E6",
              min_size=18, bold=False),
        round_button("backButton", 96, RED, RED_EDGE, cross(), position=(450, 270)),
        field,
        button("guestButton", (520, 110), ORANGE, ORANGE_EDGE,
               [label("label", "PLAY AS GUEST", 40, 480, 80, (0, 5), min_size=18)],
               position=(0, -150), corner=36),
        button("socialButton", (340, 110), "#1877F2", "#0F4FA8",
               [label("label", "LOG IN", 40, 300, 80, (0, 5), min_size=18)],
               position=(230, -150), corner=36, active=False),
        button("confirmButton", (380, 110), GREEN, GREEN_EDGE,
               [label("label", "SAVE", 44, 340, 80, (0, 5), min_size=20)],
               position=(0, -150), corner=36, active=False),
    ])
    view = node("view", [stretch(), back_control(REG_BOX + "/backButton")], [backdrop(), box],
                active=False)
    comp = {"type": "RegistryUI", "panel": REGISTRY + "/view", "input": REG_BOX + "/input",
            "guestButton": REG_BOX + "/guestButton", "socialButton": REG_BOX + "/socialButton",
            "confirmButton": REG_BOX + "/confirmButton", "backButton": REG_BOX + "/backButton",
            "txtTitle": REG_BOX + "/title", "txtHint": REG_BOX + "/hint",
            "txtGuest": REG_BOX + "/guestButton/label",
            "txtConfirm": REG_BOX + "/confirmButton/label",
            "txtSocial": REG_BOX + "/socialButton/label"}
    return node("registryPanel", [stretch(), comp], [view])


def panels():
    return [leaderboard_panel(), registry_panel()]
