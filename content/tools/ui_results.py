"""The result screens of the canvas: the campaign win and lose panels, the two-player HUD and
its end panel, and the daily gift panel that may open over a result.

Every panel is a modal card over a dimmed screen, sized to hold at 4:3 (1440 reference units
wide) with the 48-unit margin, so it holds at 16:9 and 20:9 too. Buttons name the UIManager
handler they run (ResultButton) and shrink with a click when pressed (UIEffect)."""
import math

from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text

NAVY, NAVY_DEEP, TRACK = "#1E2A44", "#16203A", "#0E1626"
ORANGE, ORANGE_EDGE = "#FF9F1C", "#C7740A"
TEAL, TEAL_EDGE = "#2EC4B6", "#1E8C82"
GREEN, GREEN_EDGE = "#3DDC84", "#239B58"
RED, RED_EDGE = "#E63946", "#A3202B"
PURPLE, PURPLE_EDGE = "#7B61FF", "#5140B8"
GOLD, GOLD_RIM = "#FFD23F", "#C9971C"
CAPTION = "#9FB3D9"

# Coins of the day-1 to day-4 gifts; a claim pays twice the day's entry.
GOLD_BONUS = [50, 100, 150, 250]
SLOT_COLOR, SLOT_TODAY = "#2A3A5C", "#3D6DE0"

PANEL = "Canvas/"


def label(name, value, size, box, position=(0, 0), color="#FFFFFF", align="MiddleCenter",
          min_size=None, wrap=False):
    """A text node; long words (German ones) shrink to fit their box instead of spilling."""
    extra = {"resizeTextForBestFit": True, "resizeTextMinSize": min_size or int(size * 0.55)}
    if not wrap:
        extra["horizontalOverflow"] = "Overflow"
    return node(name, [rect(list(box), position=list(position)),
                       text(value, size, color, align=align, **extra)])


def backdrop():
    return node("backdrop", [rect([0, 0], [0, 0], [1, 1]), image(rgba("#000000", 0.55), "Rect")])


def card(size, position, children, color=NAVY):
    """The panel's card: a soft shadow and the navy face with a light border."""
    w, h = size
    return node("card", [rect(list(size), position=list(position))], [
        node("shadow", [rect([w + 12, h + 12], position=[0, -14]),
                        image(rgba("#000000", 0.35), corner=56, raycastTarget=False)]),
        node("face", [rect([0, 0], [0, 0], [1, 1]),
                      image(color, corner=48, outlineWidth=4,
                            outlineColor=rgba("#FFFFFF", 0.18))]),
    ] + children)


def star(size, position, color=GOLD, rotation=0):
    pts = []
    for i in range(10):
        r = 0.5 if i % 2 == 0 else 0.21
        a = math.pi / 2 + i * math.pi / 5
        pts.append([round(0.5 + r * math.cos(a), 4), round(0.5 + r * math.sin(a), 4)])
    return node("star", [rect([size, size], position=list(position)),
                         image(color, "Polygon", polygon=pts, raycastTarget=False)],
                rotation=rotation)


def ribbon(width, color, edge, title_name, title, position):
    """The title ribbon across the card's top edge, with folded tails at both ends."""
    tail = 90

    def fold(side):
        # The tail sticks out below the ribbon's end with a notch cut into its outer side.
        x = side * (width / 2 + tail * 0.2)
        poly = ([[0, 0], [1, 0], [1, 1], [0, 1], [0.35, 0.5]] if side < 0
                else [[0, 0], [1, 0], [0.65, 0.5], [1, 1], [0, 1]])
        return node("tail" + ("L" if side < 0 else "R"),
                    [rect([tail, 96], position=[x, -30]),
                     image(edge, "Polygon", polygon=poly, raycastTarget=False)])

    return node("ribbon", [rect([width, 132], position=list(position))], [
        fold(-1), fold(1),
        node("edge", [rect([0, 0], [0, 0], [1, 1], [0, -10]), image(edge, corner=30)]),
        node("face", [rect([0, -10], [0, 0], [1, 1], [0, 5]), image(color, corner=30)]),
        label(title_name, title, 76, [width - 120, 116], (0, 6)),
    ])


def button(name, press, size, position, color, edge, caption="", caption_name="label",
           icon=None, caption_size=48, caption_offset=0):
    """A rounded button with a darker bottom edge; `icon` children are drawn on its face."""
    w, h = size
    kids = [node("face", [rect([0, -10], [0, 0], [1, 1], [0, 5]),
                          image(color, corner=min(h, w) * 0.32, raycastTarget=False)]),
            node("shine", [rect([-24, h * 0.28], [0, 1], [1, 1], [0, -14], pivot=[0.5, 1]),
                           image(rgba("#FFFFFF", 0.16), corner=h * 0.14, raycastTarget=False)])]
    kids += icon or []
    if caption:
        kids.append(label(caption_name, caption, caption_size,
                          [w - 40 - abs(caption_offset) * 2, h - 30],
                          (caption_offset, 6)))
    return node(name, [
        rect(list(size), position=list(position)),
        image(edge, corner=min(h, w) * 0.32),
        {"type": "Button"},
        {"type": "UIEffect"},
        {"type": "ResultButton", "press": press},
    ], kids)


def coin(size, position, name="coin"):
    return node(name, [rect([size, size], position=list(position)),
                       image(GOLD, "Circle", outlineWidth=max(4, size // 10), outlineColor=GOLD_RIM,
                             raycastTarget=False)],
                [node("shine", [rect([size * 0.24, size * 0.24],
                                     position=[-size * 0.18, size * 0.18]),
                                image(rgba("#FFFFFF", 0.55), "Circle", raycastTarget=False)])])


def play_badge(position):
    return node("play", [rect([78, 78], position=list(position)),
                         image("#FFFFFF", "Circle", raycastTarget=False)],
                [node("triangle", [rect([36, 40], position=[4, 0]),
                                   image(GREEN_EDGE, "Polygon",
                                         polygon=[[0, 0], [1, 0.5], [0, 1]], raycastTarget=False)])])


def video_button(name, press, position, width=460):
    """The 70-coin video: a play badge, the amount and a coin."""
    return button(name, press, [width, 124], position, GREEN, GREEN_EDGE, icon=[
        play_badge([-width / 2 + 62, 5]),
        label("amount", "+70", 56, [180, 90], (20, 6)),
        coin(64, [width / 2 - 70, 5]),
    ])


def share_icon():
    """Three linked dots."""
    dots = [(-20, 0), (18, 22), (18, -22)]
    kids = []
    for i, (a, b) in enumerate([(0, 1), (0, 2)]):
        (x1, y1), (x2, y2) = dots[a], dots[b]
        length = math.hypot(x2 - x1, y2 - y1)
        angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
        kids.append(node("link%d" % i, [rect([length, 8], position=[(x1 + x2) / 2, (y1 + y2) / 2 + 5]),
                                        image("#FFFFFF", corner=4, raycastTarget=False)],
                         rotation=angle))
    for i, (x, y) in enumerate(dots):
        kids.append(node("dot%d" % i, [rect([26, 26], position=[x, y + 5]),
                                       image("#FFFFFF", "Circle", raycastTarget=False)]))
    return kids


def podium_icon():
    """Three bars of a podium, the middle one highest."""
    return [node("bar%d" % i, [rect([20, h], [0.5, 0], [0.5, 0], [x, 34 + h / 2]),
                               image("#FFFFFF", corner=4, raycastTarget=False)])
            for i, (x, h) in enumerate([(-24, 34), (0, 54), (24, 24)])]


def round_button(name, press, position, color, edge, icon):
    return button(name, press, [132, 132], position, color, edge, icon=icon)


def sparkles(name="sparkles", rate=14, color=GOLD):
    return node(name, [{
        "type": "ParticleSystem", "sortingLayer": "UI", "orderInLayer": 12, "looping": True,
        "useUnscaledTime": True, "duration": 1, "emissionRate": rate,
        "startLifetime": [0.5, 0.9], "startSpeed": [0.6, 1.6], "startSize": [0.12, 0.26],
        "spread": 360, "emitRadius": 3.2, "drag": 1.2, "startColor": "#FFF6C8",
        "endColor": rgba(color, 0), "shape": "Square", "startRotation": [0, 45],
        "endSizeScale": 0.2, "maxParticles": 40}])


def figure(name, position, scale):
    """The animated stick man of the menus, standing on `position`."""
    return node(name, [
        rect([4, 4], position=list(position)),
        {"type": "SkeletonAnimation", "skeletonDataName": "stickman", "sortingLayer": "UI",
         "initialAnimation": "idle01", "initialLoop": True},
        {"type": "SkeletonGraphicAnimtion"},
    ], scale=[scale, scale, 1])


# ---- Win panel ----

def win_panel():
    stage = node("nextBoss", [rect([500, 450], position=[300, 0]),
                              image(NAVY_DEEP, corner=36, outlineWidth=3,
                                    outlineColor=rgba("#FFFFFF", 0.1))], [
        label("caption", "Crush your enemy totally!", 34, [460, 80], (0, 175), CAPTION,
              wrap=True),
        node("glow", [rect([300, 300], position=[0, 0]),
                      image(rgba("#FFFFFF", 0.07), "Circle", raycastTarget=False)]),
        node("floor", [rect([260, 26], position=[0, -128]),
                       image(rgba("#000000", 0.35), "Circle", raycastTarget=False)]),
        figure("animEndWinGame", [-10, -128], 62),
        label("name", "Boss", 46, [460, 64], (0, -182), GOLD),
    ])
    flawless = node("fxWin", [rect([420, 70], position=[0, 268])], [
        node("pill", [rect([0, 0], [0, 0], [1, 1]),
                      image(rgba(GOLD, 0.18), corner=35, outlineWidth=3, outlineColor=GOLD,
                            raycastTarget=False)]),
        label("label", "FLAWLESS!", 40, [380, 60], (0, 0), GOLD),
        sparkles(),
    ], active=False)
    score_col = [
        label("level", "Level: 1", 58, [520, 80], (-300, 190)),
        label("bestScoreCaption", "BEST SCORE", 34, [520, 50], (-300, 108), CAPTION),
        label("score", "0", 104, [520, 120], (-300, 28), GOLD),
        video_button("watchAdsWinGame", "PressedAdsBtnWinGameModeCampain", [-300, -136]),
    ]
    buttons = [
        button("menuButton", "PressedHomeWinGameModeCampain", [300, 132], [-400, -318], TEAL,
               TEAL_EDGE, "Menu"),
        button("nextButton", "PressedResumeWinGameModeCampain", [460, 146], [20, -318], ORANGE,
               ORANGE_EDGE, "Next level", caption_size=52, caption_offset=-22,
               icon=[node("arrow", [rect([46, 52], position=[180, 5]),
                                    image("#FFFFFF", "Polygon",
                                          polygon=[[0, 0], [1, 0.5], [0, 1]],
                                          raycastTarget=False)])]),
        round_button("shareButton", "PressedShareBtnWinGameModeCampain", [350, -318], TEAL,
                     TEAL_EDGE, share_icon()),
        round_button("leaderboardButton", "PressedLeaderBoardEndWinGame", [500, -318], PURPLE,
                     PURPLE_EDGE, podium_icon()),
    ]
    c = card([1240, 800], [0, -20], [
        ribbon(720, ORANGE, ORANGE_EDGE, "title", "VICTORY!", [0, 380]),
        star(84, [-410, 420], rotation=-12), star(104, [410, 430], rotation=10),
        stage, flawless,
        __import__("ui_rewards").video_bonus_icon("watchAdsBonusIcon", [-560, 340]),
    ] + score_col + buttons)
    return node("endWinModeCampainPanel", [rect([0, 0], [0, 0], [1, 1]),
                        back_control(PANEL + "endWinModeCampainPanel/card/menuButton")],
                [backdrop(), c], active=False)


# ---- Lose panel ----

def lose_panel():
    c = card([1100, 740], [0, -20], [
        ribbon(640, RED, RED_EDGE, "title", "DEFEAT", [0, 350]),
        label("level", "Level: 1", 58, [700, 80], (0, 222)),
        label("bestScoreCaption", "BEST SCORE", 34, [700, 50], (0, 140), CAPTION),
        label("score", "0", 104, [700, 120], (0, 60), GOLD),
        video_button("watchAdsLoseGame", "PressedAdsBtnLoseGameModeCampain", [0, -92]),
        button("menuButton", "PressedHomeLoseGameModeCampain", [290, 132], [-350, -268], TEAL,
               TEAL_EDGE, "Menu"),
        button("replayButton", "PressedRestartLoseGameModeCampain", [360, 146], [0, -268],
               ORANGE, ORANGE_EDGE, "Replay", caption_size=52),
        button("shareButton", "PressedShareBtnLoseGameModeCampain", [290, 132], [350, -268],
               PURPLE, PURPLE_EDGE, "Share"),
        __import__("ui_rewards").video_bonus_icon("watchAdsBonusIcon", [-480, 300]),
    ])
    return node("endLoseModeCampainPanel", [rect([0, 0], [0, 0], [1, 1]),
                        back_control(PANEL + "endLoseModeCampainPanel/card/menuButton")],
                [backdrop(), c], active=False)


# ---- Two-player HUD and end panel ----

def score_pill(name, anchor, x, color):
    pivot = [anchor, 1]
    # Only the back button of this HUD takes touches: a finger on a score is a draw.
    return node(name, [rect([300, 112], [anchor, 1], [anchor, 1], [x, -48], pivot=pivot),
                       image(rgba(NAVY, 0.92), corner=56, outlineWidth=5, outlineColor=color,
                             raycastTarget=False)], [
        node("badge", [rect([76, 76], [0 if anchor == 0 else 1, 0.5], [0 if anchor == 0 else 1, 0.5],
                            [58 if anchor == 0 else -58, 0]),
                       image(color, "Circle", raycastTarget=False)],
             [node("arrow", [rect([30, 36], position=[3 if anchor == 0 else -3, 0]),
                             image("#FFFFFF", "Polygon",
                                   polygon=([[0, 0], [1, 0.5], [0, 1]] if anchor == 0
                                            else [[1, 0], [0, 0.5], [1, 1]]),
                                   raycastTarget=False)])]),
        node("value", [rect([180, 96], [0.5, 0.5], [0.5, 0.5], [30 if anchor == 0 else -30, 0]),
                       text("0", 64)]),
    ])


def two_player_hud():
    clock = node("clock", [rect([300, 132], [0.5, 1], [0.5, 1], [0, -48], pivot=[0.5, 1]),
                           image(rgba(NAVY, 0.92), corner=40, outlineWidth=4,
                                 outlineColor=rgba("#FFFFFF", 0.2), raycastTarget=False)], [
        label("caption", "TIME", 28, [260, 36], (0, 38), CAPTION),
        node("value", [rect([280, 84], position=[0, -16]), text("01 00", 64, GOLD)]),
    ])
    back = node("backButton", [
        rect([112, 112], [0, 1], [0, 1], [48, -48], pivot=[0, 1]),
        image(RED_EDGE, "Circle"),
        {"type": "Button"}, {"type": "UIEffect"},
        {"type": "ResultButton", "press": "PressedBackBtnMode2Player"},
    ], [node("face", [rect([0, -8], [0, 0], [1, 1], [0, 4]), image(RED, "Circle",
                                                                   raycastTarget=False)]),
        node("crossA", [rect([58, 14], position=[0, 4]), image("#FFFFFF", corner=7,
                                                               raycastTarget=False)],
             rotation=45),
        node("crossB", [rect([58, 14], position=[0, 4]), image("#FFFFFF", corner=7,
                                                               raycastTarget=False)],
             rotation=-45)])
    return node("mode2PlayerPanel", [
        rect([0, 0], [0, 0], [1, 1]),
        back_control(PANEL + "mode2PlayerPanel/backButton"),
        {"type": "Mode2PlayerController", "timeMode2Player": MATCH_MINUTES,
         "markerLeft": HUD2 + "markerLeft", "markerRight": HUD2 + "markerRight",
         "markerLeftTxt": HUD2 + "markerLeft/label", "markerRightTxt": HUD2 + "markerRight/label"},
    ], [
        player_marker("markerLeft", TEAL, TEAL_EDGE, "P1"),
        player_marker("markerRight", ORANGE, ORANGE_EDGE, "P2"),
        back,
        score_pill("scoreLeft", 0, 184, TEAL),
        score_pill("scoreRight", 1, -48, ORANGE),
        clock,
    ], active=False)


# Minutes of a two-player match.
MATCH_MINUTES = 1


def player_marker(name, color, edge, words):
    """The tag over a player's head in its side's colour; the clock's controller moves it."""
    return node(name, [rect([96, 104])], [
        node("pointer", [rect([40, 30], position=[0, -36]),
                         image(edge, "Polygon", polygon=[[0, 1], [1, 1], [0.5, 0]],
                               raycastTarget=False)]),
        node("pill", [rect([96, 64], position=[0, 14]),
                      image(color, corner=32, outlineWidth=4, outlineColor=edge,
                            raycastTarget=False)]),
        node("label", [rect([90, 56], position=[0, 16]), text(words, 38)]),
    ], active=False)


def player_column(name, x, color, number):
    return node(name, [rect([440, 420], position=[x, 40]),
                       image(NAVY_DEEP, corner=36, outlineWidth=4, outlineColor=color)], [
        label("player", "Player %d" % number, 48, [400, 64], (0, 160), color),
        label("scoreCaption", "Score", 32, [400, 44], (0, 84), CAPTION),
        label("scoreValue", "0", 92, [400, 100], (0, 14), GOLD),
        label("headShotCaption", "Headshot", 32, [400, 44], (0, -76), CAPTION),
        label("headShotValue", "0", 60, [400, 70], (0, -136)),
    ])


def end_pvp_panel():
    vs = node("vs", [rect([120, 120], position=[0, 40]),
                     image(RED, "Circle", outlineWidth=6, outlineColor="#FFFFFF")],
              [label("text", "VS", 50, [100, 80])])
    c = card([1200, 780], [0, -20], [
        ribbon(780, ORANGE, ORANGE_EDGE, "notice", "Draw", [0, 370]),
        star(84, [-450, 410], rotation=-12), star(84, [450, 410], rotation=12),
        player_column("left", -280, TEAL, 1),
        player_column("right", 280, ORANGE, 2),
        vs,
        button("menuButton", "PressedHomeBtnEndGamePvP", [300, 132], [-380, -300], TEAL,
               TEAL_EDGE, "Menu"),
        button("replayButton", "PressedReplayBtnEndGamePvP", [360, 146], [0, -300], ORANGE,
               ORANGE_EDGE, "Replay", caption_size=52),
        button("shareButton", "PressedShareBtnEndGamePvP", [300, 132], [380, -300], PURPLE,
               PURPLE_EDGE, "Share"),
    ])
    return node("endgamePvPPanel", [rect([0, 0], [0, 0], [1, 1]),
                        back_control(PANEL + "endgamePvPPanel/card/menuButton")],
                [backdrop(), c], active=False)


# ---- Daily gift panel ----

def tick():
    return node("check", [rect([70, 70], [1, 1], [1, 1], [-4, -4]),
                          image(GREEN, "Circle", outlineWidth=5, outlineColor="#FFFFFF",
                                raycastTarget=False)],
                [node("mark", [rect([36, 30], position=[0, 0]),
                               image("#FFFFFF", "Polygon",
                                     polygon=[[0, 0.5], [0.18, 0.7], [0.4, 0.35], [0.85, 1],
                                              [1, 0.82], [0.4, 0]], raycastTarget=False)])],
                active=False)


def gift_slot(i):
    day = i + 1
    kids = [label("day", "Day %d" % day, 34, [190, 50], (0, 98))]
    if day <= 4:
        kids += [coin(64 + i * 6, [0, 14]),
                 label("amount", "+%d" % (2 * GOLD_BONUS[i]), 40, [190, 56], (0, -80), GOLD)]
    else:
        kids += [node("bowDailyBonus", [rect([180, 170], position=[0, -14])], [
                      node("glow", [rect([160, 160], position=[0, 10]),
                                    image(rgba(PURPLE, 0.35), "Circle", raycastTarget=False)]),
                      figure("figure", [-6, -70], 40)]),
                 node("coinDailyBonus", [rect([100, 100], position=[0, 10])],
                      [coin(90, [0, 0])], active=False)]
    kids.append(tick())
    return node("slot%d" % day, [rect([214, 290], position=[-470 + i * 235, -10]),
                                 image(SLOT_COLOR, corner=28, outlineWidth=3,
                                       outlineColor=rgba("#FFFFFF", 0.2))], kids)


def daily_bonus_panel():
    ok = node("okButton", [rect([360, 140], position=[0, -300]), image(ORANGE_EDGE, corner=44),
                           {"type": "Button"}, {"type": "UIEffect"}], [
        node("face", [rect([0, -10], [0, 0], [1, 1], [0, 5]), image(ORANGE, corner=44,
                                                                    raycastTarget=False)]),
        label("label", "OK", 56, [320, 110], (0, 6)),
    ])
    c = card([1300, 780], [0, -20], [
        ribbon(760, ORANGE, ORANGE_EDGE, "title", "Daily reward", [0, 370]),
        label("subtitle", "Come back every day for better gifts!", 36, [1100, 90], (0, 238),
              CAPTION, wrap=True),
    ] + [gift_slot(i) for i in range(5)] + [ok])
    return node("dailyBonusPanel", [rect([0, 0], [0, 0], [1, 1]),
                        back_control(PANEL + "dailyBonusPanel/card/okButton")],
                [backdrop(), c], active=False)


def panels():
    """The result screens' nodes, children of the canvas, drawn in this order."""
    return [two_player_hud(), win_panel(), lose_panel(), end_pvp_panel(), daily_bonus_panel()]


WIN = PANEL + "endWinModeCampainPanel/card/"
LOSE = PANEL + "endLoseModeCampainPanel/card/"
HUD2 = PANEL + "mode2PlayerPanel/"
PVP = PANEL + "endgamePvPPanel/card/"
DAILY = PANEL + "dailyBonusPanel/card/"


def manager_fields():
    """UIManager's references into these panels."""
    return {
        "endLoseModeCampainPanel": PANEL + "endLoseModeCampainPanel",
        "titleEndLoseGameModeCampain": LOSE + "ribbon/title",
        "scoreTxtEndLoseGameModeCampain": LOSE + "score",
        "levelTxtEndLoseGameModeCampain": LOSE + "level",
        "watchAdsLoseGame": LOSE + "watchAdsLoseGame",
        "endWinModeCampainPanel": PANEL + "endWinModeCampainPanel",
        "titleEndWinGameModeCampain": WIN + "ribbon/title",
        "scoreTxtEndWinGameModeCampain": WIN + "score",
        "levelTxtEndWinGameModeCampain": WIN + "level",
        "nameNextBossEndWinGameModeCampain": WIN + "nextBoss/name",
        "animEndWinGame": WIN + "nextBoss/animEndWinGame",
        "fxWin": WIN + "fxWin",
        "flawlessTxtEndWin": WIN + "fxWin/label",
        "watchAdsWinGame": WIN + "watchAdsWinGame",
        "mode2PlayerPanel": PANEL + "mode2PlayerPanel",
        "scorePlayer1TxtMode2Player": HUD2 + "scoreLeft/value",
        "scorePlayer2TxtMode2Player": HUD2 + "scoreRight/value",
        "timeMode2PlayerTxt": HUD2 + "clock/value",
        "endgamePvPPanel": PANEL + "endgamePvPPanel",
        "noticeEndgameModePvP": PVP + "ribbon/notice",
        "score1EndPvP": PVP + "left/scoreValue",
        "score2EndPvP": PVP + "right/scoreValue",
        "headShot1EndPvP": PVP + "left/headShotValue",
        "headShot2EndPvP": PVP + "right/headShotValue",
    }


def language_labels():
    """LanguageManager's references to the labels of these panels, by label name."""
    labels = {
        "menuEndWin": WIN + "menuButton/label",
        "bestScoreEndWin": WIN + "bestScoreCaption",
        "crushYourEnemyTotally": WIN + "nextBoss/caption",
        "nextLevel": WIN + "nextButton/label",
        "replayEndLose": LOSE + "replayButton/label",
        "menuEndLose": LOSE + "menuButton/label",
        "bestScoreEndLose": LOSE + "bestScoreCaption",
        "shareEndLose": LOSE + "shareButton/label",
        "time": HUD2 + "clock/caption",
        "headShot1EndPvP": PVP + "left/headShotCaption",
        "headShot2EndPvP": PVP + "right/headShotCaption",
        "score1EndPvP": PVP + "left/scoreCaption",
        "score2EndPvP": PVP + "right/scoreCaption",
        "player1EndPvP": PVP + "left/player",
        "player2EndPvP": PVP + "right/player",
        "shareEndPvp": PVP + "shareButton/label",
        "replayEndPvP": PVP + "replayButton/label",
        "menuEndPvp": PVP + "menuButton/label",
        "dailyReward": DAILY + "ribbon/title",
        "comeBackDailyToGiftBetterReward": DAILY + "subtitle",
        "ok": DAILY + "okButton/label",
    }
    for day in range(1, 6):
        labels["day%d" % day] = DAILY + "slot%d/day" % day
    return labels


def daily_bonus_manager():
    """The daily gift series and its panel."""
    return node("DailyBonusManager", [{
        "type": "DailyBonusManager", "goldBonus": GOLD_BONUS,
        "dailyBonusPanel": PANEL + "dailyBonusPanel",
        "gift": [DAILY + "slot%d" % d for d in range(1, 6)],
        "check": [DAILY + "slot%d/check" % d for d in range(1, 6)],
        "defaultColor": SLOT_COLOR, "selectedColor": SLOT_TODAY,
        "bowDailyBonus": DAILY + "slot5/bowDailyBonus",
        "coinDailyBonus": DAILY + "slot5/coinDailyBonus",
        "bowFigureDailyBonus": DAILY + "slot5/bowDailyBonus/figure",
        "okBtn": DAILY + "okButton",
        **__import__("ui_rewards").daily_mission_fields(),
    }])
