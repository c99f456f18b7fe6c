"""The reward panels of the canvas: the black list and its completion panel with the reward
wheel and the trade popup, the video bonus with its reward panel, the one-time compensation and
Christmas gifts, and the missions panel with its weekly prize. Each has a clear back or close
button; their words come from the language table through WordLabel components."""
from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text
from ui_menu import (GOLD, GOLD_RIM, GREEN, GREEN_EDGE, GREY, GREY_EDGE, NAVY, ORANGE, ORANGE_EDGE,
                     RED, RED_EDGE, TEAL, TEAL_EDGE, TRACK, backdrop, black_list_icon, bow_icon,
                     button, coin as menu_coin, cross, play_triangle, polygon, round_button, shape, stretch)

PANEL = "Canvas/"
CAPTION = "#9FB3D9"
WHEEL = ["#3D6DE0", "#2EC4B6", "#FF9F1C", "#E63946", "#7B61FF"]


def word_label(name, word, size, width, height, position=(0, 0), color="#FFFFFF",
               align="MiddleCenter", prefix="", suffix="", active=None, wrap=False):
    extra = {"resizeTextForBestFit": True, "resizeTextMinSize": max(14, int(size * 0.5))}
    if not wrap:
        extra["horizontalOverflow"] = "Overflow"
    comps = [rect([width, height], position=list(position)),
             text("", size, color, align=align, **extra)]
    if word:
        comps.append({"type": "WordLabel", "word": word, "prefix": prefix, "suffix": suffix})
    return node(name, comps, active=active)


def value_label(name, value, size, width, height, position=(0, 0), color="#FFFFFF",
                align="MiddleCenter", wrap=False, active=None):
    extra = {"resizeTextForBestFit": True, "resizeTextMinSize": max(14, int(size * 0.5))}
    if not wrap:
        extra["horizontalOverflow"] = "Overflow"
    return node(name, [rect([width, height], position=list(position)),
                       text(value, size, color, align=align, **extra)], active=active)


def coin(size, position=(0, 0), name="coin"):
    return menu_coin(name, size, position)


def card(size, children, position=(0, 0)):
    w, h = size
    return node("card", [rect(list(size), position=list(position))], [
        node("shadow", [rect([w + 12, h + 12], position=[0, -14]),
                        image(rgba("#000000", 0.35), corner=56, raycastTarget=False)]),
        node("face", [stretch(), image(NAVY, corner=48, outlineWidth=4,
                                       outlineColor=rgba("#FFFFFF", 0.18))]),
    ] + children)


def title_bar(word, width, y, color=ORANGE, edge=ORANGE_EDGE, name="title"):
    return node("ribbon", [rect([width, 120], position=[0, y])], [
        node("edge", [stretch(), image(edge, corner=30)]),
        node("face", [stretch((0, 10), (0, 5)), image(color, corner=30)]),
        word_label(name, word, 64, width - 80, 100, (0, 6)),
    ])


def close_button(name, x, y):
    return round_button(name, 104, RED, RED_EDGE, cross(), position=(x, y))


def wide_button(name, word, size, x, y, color, edge, icon=(), active=None, caption_x=0):
    kids = list(icon)
    kids.append(word_label("label", word, 46, size[0] - 60 - abs(caption_x) * 2, size[1] - 30,
                           (caption_x, 6)))
    return button(name, size, color, edge, kids, position=(x, y), corner=min(size) * 0.32,
                  active=active)


def panel(name, children, active=False, back=None):
    """A full-screen reward panel; `back` names its back, close or "no thanks" button in the card,
    which Escape and a phone's back key tap."""
    comps = [stretch()]
    if back:
        comps.append(back_control(PANEL + name + "/card/" + back))
    return node(name, comps, [backdrop()] + children, active=active)


def heal_icon(size, position=(0, 0), name="heal"):
    bar = size * 0.22
    return node(name, [rect([size, size], position=list(position))], [
        shape("disc", [size, size], "#FFFFFF", kind="Circle", outlineWidth=4, outlineColor="#D8DEE8"),
        shape("v", [bar, size * 0.62], RED, corner=3),
        shape("h", [size * 0.62, bar], RED, corner=3)])


def shield_icon(size, position=(0, 0), name="shield"):
    pts = [(0.5, 0.0), (0.95, 0.25), (0.9, 0.7), (0.5, 1.0), (0.1, 0.7), (0.05, 0.25)]
    return node(name, [rect([size, size], position=list(position))], [
        polygon("face", [size, size], "#3D8BFF", [(x, 1 - y) for x, y in pts]),
        polygon("inner", [size * 0.6, size * 0.6], "#9CC9FF", [(x, 1 - y) for x, y in pts])])


def bow_badge(name, size, position=(0, 0), tint="#B5651D"):
    """A bow prize: a round plate with the bow drawn on it."""
    scale = size / 130.0
    return node(name, [rect([size, size], position=list(position))], [
        shape("plate", [size, size], rgba("#FFFFFF", 0.08), kind="Circle", outlineWidth=4,
              outlineColor=rgba(GOLD, 0.6)),
        node("bow", [rect([120, 120])], bow_icon(), scale=[scale, scale, 1]),
    ])


def figure(name, position, scale):
    return node(name, [
        rect([4, 4], position=list(position)),
        {"type": "SkeletonAnimation", "skeletonDataName": "stickman", "sortingLayer": "UI",
         "initialAnimation": "idle01", "initialLoop": True},
        {"type": "SkeletonGraphicAnimtion"},
    ], scale=[scale, scale, 1])


# ---- The black-list row (a template) -----------------------------------------------------------

def black_list_row():
    stamp = node("stamp", [rect([190, 190], position=[0, 40])], [
        shape("ring", [190, 190], rgba(RED, 0.0), kind="Circle", outlineWidth=12,
              outlineColor=rgba(RED, 0.9)),
        shape("barA", [20, 170], rgba(RED, 0.9), corner=6, rotation=45),
        shape("barB", [20, 170], rgba(RED, 0.9), corner=6, rotation=-45),
    ], rotation=-12)
    slide = node("slide", [rect([250, 420])], [
        node("plate", [stretch(), image(rgba(TRACK, 0.85), corner=30, outlineWidth=3,
                                        outlineColor=rgba("#FFFFFF", 0.14))]),
        node("floor", [rect([170, 20], position=[0, -40]),
                       image(rgba("#000000", 0.35), "Circle", raycastTarget=False)]),
        figure("figure", [0, -40], 44),
        value_label("bow", "", 24, 230, 34, (0, -110), CAPTION),
        value_label("name", "Boss", 34, 230, 48, (0, -160), GOLD),
        node("stampHolder", [rect([200, 200], position=[0, 0])], [stamp]),
    ])
    return node("row", [
        rect([250, 420]),
        {"type": "BlackListUI", "slide": "slide", "figure": "slide/figure",
         "bowName": "slide/bow", "nameLabel": "slide/name",
         "stampHolder": "slide/stampHolder", "defeatRect": "slide/stampHolder/stamp",
         "audioSource": "sound"},
    ], [slide, node("sound", [{"type": "AudioSource", "clip": "spinTick", "volume": 0.6}])])


# ---- Black-list panel --------------------------------------------------------------------------

def black_list_panel():
    c = card([1560, 780], [
        title_bar("blackList", 700, 360),
        word_label("hint", "crushYourEnemyTotally", 34, 1300, 60, (0, 260), CAPTION),
        node("rows", [rect([1460, 440], position=[0, -40])]),
        close_button("backBtn", 730, 340),
    ])
    return panel("blackListPanel", [c], back="backBtn")


# ---- Completion panel with the wheel -----------------------------------------------------------

def wheel_prize(i):
    x = -560 + 280 * i
    kids = [
        node("highlight", [rect([248, 248]), image(rgba("#FFFFFF", 0.0), corner=40,
                                                   outlineWidth=10, outlineColor="#FFFFFF",
                                                   raycastTarget=False)], active=False),
        node("plate", [rect([220, 220]), image(WHEEL[i], corner=34, raycastTarget=False,
                                               outlineWidth=4, outlineColor=rgba("#000000", 0.25))]),
    ]
    if i < 4:
        kids += [coin(92, (0, 30)), value_label("amount", "0", 48, 200, 60, (0, -60))]
    else:
        kids += [node("bowPrize", [rect([200, 200])], [
            bow_badge("badge", 130, (0, 26)),
            value_label("name", "", 26, 200, 40, (0, -70)),
        ])]
    kids.append(node("won", [rect([220, 220]), image(rgba("#000000", 0.55), corner=34,
                                                     raycastTarget=False)],
                     [value_label("tick", "✓", 110, 200, 160, (0, 0), GREEN)], active=False))
    return node("prize%d" % i, [rect([220, 220], position=[x, 0])], kids)


def trade_popup():
    def side(name, x):
        return node(name, [rect([320, 300], position=[x, 20])], [
            node("plate", [stretch(), image(rgba(TRACK, 0.9), corner=30)]),
            node("coin", [rect([300, 280])], [coin(120, (0, 40)),
                                              value_label("amount", "+0", 50, 280, 60, (0, -70),
                                                          GOLD)]),
            node("bow", [rect([300, 280])], [bow_badge("badge", 150, (0, 40)),
                                             value_label("name", "", 30, 290, 50, (0, -80))],
                 active=False),
        ])
    arrow = polygon("arrow", [120, 90], GOLD, [(0, 0.3), (0.6, 0.3), (0.6, 0), (1, 0.5), (0.6, 1),
                                               (0.6, 0.7), (0, 0.7)], (0, 20))
    box = card([1000, 640], [
        title_bar("trade", 700, 290, TEAL, TEAL_EDGE),
        side("from", -280), arrow, side("to", 280),
        wide_button("noTrade", "keep", (320, 120), -210, -230, GREY, GREY_EDGE),
        wide_button("yesTrade", "tradeYes", (380, 120), 210, -230, GREEN, GREEN_EDGE,
                    icon=[play_triangle(44, "#FFFFFF", (-130, 5))], caption_x=30),
    ])
    back = back_control(PANEL + "completeBlackListPanel/tradeCompleteBlackList/card/noTrade")
    return node("tradeCompleteBlackList", [stretch(), back], [backdrop(), box], active=False)


def complete_black_list_panel():
    refresh = node("refresh", [rect([420, 130], position=[-470, -380])], [
        wide_button("free", "refresh", (420, 120), 0, 0, TEAL, TEAL_EDGE,
                    icon=[word_label("tag", "free", 26, 120, 34, (150, 40), GOLD)]),
        wide_button("video", "refresh", (420, 120), 0, 0, GREEN, GREEN_EDGE,
                    icon=[play_triangle(40, "#FFFFFF", (-150, 5))], caption_x=30, active=False),
    ])
    claim = node("claim", [rect([460, 130], position=[0, -380])], [
        wide_button("spin", "spin", (420, 130), 0, 0, ORANGE, ORANGE_EDGE),
        wide_button("spinAgain", "spinAgain", (460, 130), 0, 0, GREEN, GREEN_EDGE,
                    icon=[play_triangle(44, "#FFFFFF", (-170, 5))], caption_x=30, active=False),
    ])
    c = card([1640, 1000], [
        title_bar("completeBlackList", 900, 470, name="title"),
        node("rows", [rect([1460, 440], position=[0, 190])], []),
        node("wheel", [rect([1440, 260], position=[0, -140])], [wheel_prize(i) for i in range(5)]),
        refresh, claim,
        close_button("backBtn", 770, 450),
    ])
    back = back_control(PANEL + "completeBlackListPanel/card/backBtn")
    return node("completeBlackListPanel", [stretch(), back], [backdrop(), c, trade_popup()],
                active=False)


# ---- Video bonus -------------------------------------------------------------------------------

TAB_COLOURS = [("#8D99AE", "#5F6B78"), ("#B0B7BF", "#6C7680"), ("#CD7F32", "#8A5522"),
               ("#C0C8D2", "#7E8894"), (GOLD, GOLD_RIM)]
STEP_EXTRAS = [("coin", "+35", "heal", "x1"), ("shield", "x1", "coin", "+50"),
               ("shield", "x1", "heal", "x1"), ("shield", "x2", "heal", "x2"),
               ("shield", "x3", "coin", "+200")]


def extra_icon(kind, amount, x):
    icon = {"coin": lambda: coin(80, (0, 20)), "heal": lambda: heal_icon(80, (0, 20)),
            "shield": lambda: shield_icon(80, (0, 20))}[kind]()
    return node("extra" + kind, [rect([180, 160], position=[x, 0])],
                [icon, value_label("amount", amount, 40, 170, 50, (0, -50))])


def video_page(i):
    a, av, b, bv = STEP_EXTRAS[i]
    return node("page%d" % i, [rect([1100, 380], position=[0, 40])], [
        node("plate", [stretch(), image(rgba(TRACK, 0.8), corner=36)]),
        node("bowHolder", [rect([300, 300], position=[-300, 20])], [
            bow_badge("badge", 240, (0, 20), TAB_COLOURS[i][0]),
        ]),
        value_label("bowName", "", 38, 380, 50, (-300, -145), GOLD),
        value_label("plus", "+", 80, 80, 100, (-60, 0)),
        extra_icon(a, av, 110), extra_icon(b, bv, 320),
    ], active=(i == 0))


def video_tab(i):
    colour, edge = TAB_COLOURS[i]
    x = -440 + 220 * i
    return node("tab%d" % i, [rect([190, 110], position=[x, 300]), image(edge, corner=30),
                              {"type": "Button"}], [
        node("glow", [rect([214, 134]), image(rgba(GOLD, 0.0), corner=36, outlineWidth=8,
                                              outlineColor=GOLD, raycastTarget=False)],
             active=False),
        node("face", [stretch((0, 10), (0, 5)), image(colour, corner=30, raycastTarget=False)]),
        node("claim", [rect([180, 100])], [play_triangle(46, "#FFFFFF", (0, 5))]),
        node("unClaim", [rect([180, 100])], [value_label("tick", "✓", 64, 120, 90, (0, 5),
                                                         "#FFFFFF")], active=False),
    ])


def watch_button():
    w = wide_button("watch", "watchVideoBonus", (460, 140), 0, -300, GREEN, GREEN_EDGE,
                    icon=[play_triangle(56, "#FFFFFF", (-160, 5))], caption_x=30)
    # Drawn over the face and caption: greys the button out on a tab that cannot be watched now.
    w["children"].append(node("dim", [stretch(), image(rgba("#1A2233", 0.62), corner=44,
                                                       raycastTarget=False)], active=False))
    return w


def watch_ads_bonus_panel():
    mask = node("mask", [rect([1100, 380], position=[0, 40]), image(rgba("#000000", 0.55),
                                                                    corner=36)], [
        word_label("lockText", "", 46, 1000, 100, (0, 0), "#FFFFFF", wrap=True),
    ], active=False)
    arrow = lambda name, x, left: button(  # noqa: E731
        name, (100, 100), TEAL, TEAL_EDGE,
        [polygon("arrow", [38, 42], "#FFFFFF",
                 [(1, 0), (0, 0.5), (1, 1)] if left else [(0, 0), (1, 0.5), (0, 1)], (0, 5))],
        position=(x, 40), corner=30)
    c = card([1400, 900], [
        title_bar("videoBonus", 760, 410, GREEN, GREEN_EDGE),
        *[video_tab(i) for i in range(5)],
        *[video_page(i) for i in range(5)],
        mask,
        arrow("left", -620, True), arrow("right", 620, False),
        watch_button(),
        close_button("backBtn", 650, 400),
    ])
    return panel("watchAdsBonusPanel", [c], back="backBtn")


def video_reward_panel():
    def slot(name, x, kinds):
        kids = []
        for kind in kinds:
            make = {"coin": lambda k: coin(110, (0, 30), name=k),
                    "heal": lambda k: heal_icon(110, (0, 30), name=k),
                    "shield": lambda k: shield_icon(110, (0, 30), name=k)}[kind]
            kids.append(make(kind))
        kids.append(value_label("amount", "", 46, 220, 60, (0, -60)))
        return node(name, [rect([240, 220], position=[x, -115]),
                           image(rgba(TRACK, 0.8), corner=30)], kids)
    # Top to bottom: the bow won, its name, the two extras, the buttons; nothing overlaps.
    c = card([1100, 820], [
        title_bar("newBow", 640, 370, ORANGE, ORANGE_EDGE),
        node("bowParent", [rect([240, 240], position=[0, 185])],
             [bow_badge("badge", 220, (0, 0))]),
        value_label("bowName", "", 46, 700, 60, (0, 40), GOLD),
        slot("slot1", -150, ["coin", "shield"]), slot("slot2", 150, ["heal", "coin"]),
        wide_button("noThanks", "noThank", (360, 120), -210, -320, GREY, GREY_EDGE),
        wide_button("equip", "equip", (360, 120), 210, -320, ORANGE, ORANGE_EDGE),
    ])
    return panel("getVideoRewardPanel", [c], back="noThanks")


def gift_card(name, title_word, text_word, gifts, ok_name, extra=(), back=None):
    items = []
    for i, (kind, amount) in enumerate(gifts):
        x = (i - (len(gifts) - 1) / 2) * 250
        icon = {"coin": lambda: coin(110, (0, 30)), "heal": lambda: heal_icon(110, (0, 30)),
                "shield": lambda: shield_icon(110, (0, 30))}[kind]()
        items.append(node("gift%d" % i, [rect([220, 220], position=[x, -20]),
                                         image(rgba(TRACK, 0.8), corner=30)],
                          [icon, value_label("amount", amount, 46, 200, 60, (0, -60))]))
    c = card([1100, 760], [
        title_bar(title_word, 760, 340, RED, RED_EDGE),
        word_label("text", text_word, 38, 960, 110, (0, 200), CAPTION, wrap=True),
        *items,
        wide_button(ok_name, "ok", (340, 120), 0, -270, ORANGE, ORANGE_EDGE),
        *extra,
    ])
    return panel(name, [c], back=back)


def recompense_panel():
    return gift_card("recompensePanel", "recompenseTitle", "recompenseText",
                     [("coin", "+500"), ("heal", "x2"), ("shield", "x2")], "okButton",
                     back="okButton")


def noel_panel():
    extra = [close_button("backBtn", 520, 330),
             node("eventIcon", [rect([120, 120], position=[-440, 300])],
                  [polygon("tree", [110, 120], "#2E7D32", [(0.5, 1), (1, 0), (0, 0)])],
                  active=False),
             value_label("countdown", "", 40, 600, 60, (0, -180), GOLD, active=False),
             word_label("claimText", "claim", 30, 300, 40, (0, -190), GOLD)]
    return gift_card("noelRewardPanel", "noelTitle", "noelText",
                     [("coin", "+1000"), ("heal", "x5"), ("shield", "x5")], "okButton", extra,
                     back="backBtn")


# ---- Missions ------------------------------------------------------------------------------------

def mission_row(p):
    y = 250 - 96 * p
    return node("row%d" % p, [rect([1180, 86], position=[-130, y])], [
        node("lock", [stretch(), image(rgba(TRACK, 0.85), corner=24)]),
        node("unLock", [stretch(), image(rgba("#23A15C", 0.35), corner=24, outlineWidth=3,
                                         outlineColor=rgba(GREEN, 0.6))], active=False),
        value_label("text", "", 34, 820, 70, (-160, 0), "#FFFFFF", align="MiddleLeft"),
        coin(46, (340, 0)),
        value_label("gold", "0", 34, 120, 60, (420, 0), GOLD, align="MiddleLeft"),
    ]), node("claim%d" % p, [rect([200, 80], position=[590, y]), image(GREEN_EDGE, corner=24),
                             {"type": "Button"}], [
        node("face", [stretch((0, 8), (0, 4)), image(GREEN, corner=24, raycastTarget=False)]),
        word_label("label", "claim", 34, 180, 60, (0, 4)),
        node("cover", [stretch(), image(rgba(GREY, 0.92), corner=24)],
             [word_label("label", "claim", 34, 180, 60, (0, 4), "#B8C0D0")]),
    ])


def day_tab(d):
    x = -540 + 180 * d
    return node("day%d" % d, [rect([164, 84], position=[x, 350]), image(TEAL_EDGE, corner=24),
                              {"type": "Button"}], [
        node("face", [stretch((0, 8), (0, 4)), image(TEAL, corner=24, raycastTarget=False)]),
        node("selected", [rect([176, 96]), image(rgba(GOLD, 0.0), corner=28, outlineWidth=6,
                                                 outlineColor=GOLD, raycastTarget=False)],
             active=False),
        word_label("label", "missionDay", 34, 150, 60, (0, 4), suffix=" %d" % (d + 1)),
        node("badge", [rect([40, 40], [1, 1], [1, 1], [-4, -4]),
                       image(RED, "Circle", raycastTarget=False, outlineWidth=3,
                             outlineColor="#FFFFFF")], active=False),
        node("notDay", [stretch(), image(rgba("#000000", 0.6), corner=24)],
             # A small padlock in the corner, so the weekday's name still reads.
             [shape("lockBody", [24, 20], "#D8DEE8", (60, -20), corner=5),
              shape("lockLoop", [18, 22], rgba("#000000", 0.0), (60, -7), kind="Circle",
                    outlineWidth=5, outlineColor="#D8DEE8")], active=False),
    ])


def chest(name, position, size=150):
    return node(name, [rect([size, size], position=list(position))], [
        shape("body", [size * 0.9, size * 0.55], "#A0693A", (0, -size * 0.16), corner=12,
              outlineWidth=5, outlineColor="#6E4523"),
        shape("lid", [size, size * 0.32], "#C8955A", (0, size * 0.2), corner=14, outlineWidth=5,
              outlineColor="#6E4523"),
        shape("band", [size * 0.16, size * 0.8], GOLD, (0, 0), corner=4),
        shape("lock", [size * 0.2, size * 0.2], GOLD_RIM, (0, 0), corner=5),
    ])


def mission_panel():
    rows = []
    for p in range(6):
        rows += list(mission_row(p))
    # The weekly chest sits at the end of the score bar it fills toward, clear of the rows.
    prize = node("reward", [rect([170, 170], position=[420, -372]), image("#FFFFFF", corner=30),
                            {"type": "Button"}], [chest("chest", (0, 6), 130)])
    info = node("info", [rect([560, 150], position=[300, -160]),
                         image(rgba(TRACK, 0.95), corner=24, outlineWidth=3, outlineColor=GOLD)],
                [word_label("text", "weeklyPrizeInfo", 28, 520, 130, (0, 0), wrap=True)],
                active=False)
    bar = node("scoreBar", [rect([900, 50], position=[-150, -372]), image(TRACK, corner=25)], [
        node("fill", [stretch((8, 8)), image(GOLD, corner=20, raycastTarget=False,
                                             imageType="Filled", fillMethod="Horizontal",
                                             fillAmount=0)]),
        value_label("text", "0/1000", 34, 400, 50, (0, 0)),
    ])
    days = node("dayBar", [rect([1260, 14], position=[-90, 296]), image(TRACK, corner=7)], [
        node("fill", [stretch((4, 4)), image(TEAL, corner=5, raycastTarget=False,
                                             imageType="Filled", fillMethod="Horizontal",
                                             fillAmount=0)])])
    c = card([1760, 1000], [
        title_bar("missions", 700, 470, PURPLE, PURPLE_EDGE),
        *[day_tab(d) for d in range(7)], days, *rows, bar,
        word_label("prizeCaption", "weeklyPrize", 30, 300, 40, (680, -372), GOLD),
        prize, info,
        close_button("backBtn", 850, 450),
    ])
    return panel("dailyMissionPanel", [c], back="backBtn")


PURPLE, PURPLE_EDGE = "#7B61FF", "#5140B8"


def weekly_prize_panel():
    c = card([1000, 720], [
        title_bar("weeklyPrize", 700, 320, PURPLE, PURPLE_EDGE),
        chest("chest", (0, 120), 220),
        word_label("text", "weeklyPrizeInfo", 36, 900, 120, (0, -80), wrap=True),
        wide_button("claim", "claim", (380, 130), 0, -250, GREEN, GREEN_EDGE),
    ])
    return panel("GetGiftDailyMissionPanel", [c], back="claim")


def missions_button():
    """The menu's missions button, beside the store tiles, with its badge."""
    icon = [shape("board", [84, 100], "#F3E9D2", (0, 6), corner=10, outlineWidth=3,
                  outlineColor="#C9B890"),
            shape("clip", [40, 18], GREY, (0, 56), corner=6)]
    for i in range(3):
        icon.append(shape("tick%d" % i, [18, 18], GREEN, (-24, 30 - 26 * i), corner=4))
        icon.append(shape("line%d" % i, [38, 8], "#8A7A5C", (12, 30 - 26 * i), corner=4))
    return button("missionButton", (214, 230), NAVY, TRACK, [
        node("icon", [rect([120, 120], position=[0, 52])], icon),
        word_label("caption", "missions", 32, 196, 60, (0, -30)),
        node("badge", [rect([54, 54], [1, 1], [1, 1], [-10, -10]),
                       image(RED, "Circle", raycastTarget=False, outlineWidth=4,
                             outlineColor="#FFFFFF")],
             [value_label("mark", "!", 38, 54, 54, (0, 1))], active=False),
    ], anchor=(0, 0), position=(774, 48), pivot=[0, 0], corner=36)


def video_bonus_icon(name, position):
    """The video-bonus offer on the result panels: a green play button with a coin."""
    return button(name, (150, 150), GREEN, GREEN_EDGE, [
        play_triangle(60, "#FFFFFF", (4, 12)), menu_coin("coin", 40, (40, -34))],
        position=position, corner=40)


# ---- What the scene takes ------------------------------------------------------------------------

def panels():
    return [black_list_panel(), mission_panel(), weekly_prize_panel(), watch_ads_bonus_panel(),
            video_reward_panel(), recompense_panel(), noel_panel(), complete_black_list_panel()]


BL = PANEL + "blackListPanel/card/"
CB = PANEL + "completeBlackListPanel/card/"
TR = PANEL + "completeBlackListPanel/tradeCompleteBlackList/card/"
VB = PANEL + "watchAdsBonusPanel/card/"
VR = PANEL + "getVideoRewardPanel/card/"
RC = PANEL + "recompensePanel/card/"
NO = PANEL + "noelRewardPanel/card/"
MI = PANEL + "dailyMissionPanel/card/"
WP = PANEL + "GetGiftDailyMissionPanel/card/"


def manager_fields():
    """UIManager's references into these panels."""
    w = CB + "wheel/"
    return {
        "blackListPanel": PANEL + "blackListPanel", "backBtnBlackList": BL + "backBtn",
        "contentParentBlackList": BL + "rows", "contentBlackList": "templates/ui/black_list_row",
        "goldBonus": [50, 100, 150, 200],
        "completeBlackListPanel": PANEL + "completeBlackListPanel",
        "titleCompleteBlackList": CB + "ribbon/title", "contentCompleteBlackList": CB + "rows",
        "gift": [w + "prize%d/highlight" % i for i in range(5)],
        "giftRewardedImg": [w + "prize%d/won" % i for i in range(5)],
        "goldBonusTxt": [w + "prize%d/amount" % i for i in range(4)],
        "bowCompleteBlackList": w + "prize4/bowPrize",
        "bowNameCompleteBlackList": w + "prize4/bowPrize/name",
        "spinCompleteBlackList": CB + "claim/spin", "claimCompleteBlackList": CB + "claim",
        "refreshCompleteBlackList": CB + "refresh",
        "freeRefreshCompleteBlackList": CB + "refresh/free",
        "watchAdsRefreshCompleteBlackList": CB + "refresh/video",
        "spinAgain": CB + "claim/spinAgain", "backCompleteBlackList": CB + "backBtn",
        "tradeCompleteBlackList": PANEL + "completeBlackListPanel/tradeCompleteBlackList",
        "coinFromTrade": TR + "from/coin", "coinToTrade": TR + "to/coin",
        "coinFromTradeTxt": TR + "from/coin/amount", "coinToTradeTxt": TR + "to/coin/amount",
        "bowFromTrade": TR + "from/bow", "bowToTrade": TR + "to/bow",
        "bowFromTradeTxt": TR + "from/bow/name", "bowToTradeTxt": TR + "to/bow/name",
        "yesTradeBtn": TR + "yesTrade", "noTradeBtn": TR + "noTrade",
        "watchAdsBonusPanel": PANEL + "watchAdsBonusPanel",
        "btnTabWatchAdsBonusPanel": [VB + "tab%d" % i for i in range(5)],
        "glowBtntWatchAdsBonusPanel": [VB + "tab%d/glow" % i for i in range(5)],
        "claimTabWatchAdsBonusPanel": [VB + "tab%d/claim" % i for i in range(5)],
        "unClaimTabWatchAdsBonusPanel": [VB + "tab%d/unClaim" % i for i in range(5)],
        "bowParentWatchAdsBonusPanel": [VB + "page%d/bowHolder" % i for i in range(5)],
        "bowNameWatchAdsBonusPanel": [VB + "page%d/bowName" % i for i in range(5)],
        "contentWatchAdsBonusPanel": [VB + "page%d" % i for i in range(5)],
        "maskWatchAdsBonusPanel": VB + "mask", "txtWatchAdsBonusPanel": VB + "mask/lockText",
        "raycastWatchAdsBonusPanel": VB + "watch", "leftBtnWatchAdsBonusPanel": VB + "left",
        "rightBtnWatchAdsBonusPanel": VB + "right", "backBtnWatchAdsBonusPanel": VB + "backBtn",
        "getVideoRewardPanel": PANEL + "getVideoRewardPanel",
        "bowParentGetVideoRewardPanel": VR + "bowParent",
        "bowNameGetVideoRewardPanel": VR + "bowName",
        "coin1GetVideoRewardPanel": VR + "slot1/coin",
        "shieldGetVideoRewardPanel": VR + "slot1/shield",
        "shieldBonusGetVideoRewardPanel": VR + "slot1/amount",
        "healGetVideoRewardPanel": VR + "slot2/heal",
        "coin2GetVideoRewardPanel": VR + "slot2/coin",
        "healBonusGetVideoRewardPanel": VR + "slot2/amount",
        "equipGetVideoRewardPanel": VR + "equip", "noThanksGetVideoRewardPanel": VR + "noThanks",
        "recompensePanel": PANEL + "recompensePanel", "okRecompensePanel": RC + "okButton",
        "noelRewardPanel": PANEL + "noelRewardPanel", "okNoelRewardPanel": NO + "okButton",
        "claimNoelRewardTxt": NO + "claimText", "backBtnNoelPanel": NO + "backBtn",
        "eventIconNoelPanel": NO + "eventIcon", "countdownNoelPanel": NO + "countdown",
        "missionButton": "Canvas/mainPanel/missionButton",
        "watchAdsBonusIconWinPanel": "Canvas/endWinModeCampainPanel/card/watchAdsBonusIcon",
        "watchAdsBonusIconLosePanel": "Canvas/endLoseModeCampainPanel/card/watchAdsBonusIcon",
    }


def daily_mission_fields():
    """DailyBonusManager's references into the missions panels."""
    return {
        "dailyMissionPanel": PANEL + "dailyMissionPanel",
        "contentMission": [MI + "row%d/text" % p for p in range(6)],
        "contentGoldMission": [MI + "row%d/gold" % p for p in range(6)],
        "lockMission": [MI + "row%d/lock" % p for p in range(6)],
        "unLockMission": [MI + "row%d/unLock" % p for p in range(6)],
        "btnGetGiftMission": [MI + "claim%d/cover" % p for p in range(6)],
        "getGoldMissionButtons": [MI + "claim%d" % p for p in range(6)],
        "dayTabMission": [MI + "day%d" % d for d in range(7)],
        "notiGiftMission": [MI + "day%d/badge" % d for d in range(7)],
        "notDay": [MI + "day%d/notDay" % d for d in range(7)],
        "selectedDayMission": [MI + "day%d/selected" % d for d in range(7)],
        "progressDay": MI + "dayBar/fill", "progressReward": MI + "scoreBar/fill",
        "progressRewardTxt": MI + "scoreBar/text", "rewardBtn": MI + "reward",
        "chestDailyMissionPanel": MI + "reward/chest", "backBtnDailyMissionPanel": MI + "backBtn",
        "GetGiftDailyMissionPanel": PANEL + "GetGiftDailyMissionPanel",
        "claimGiftDailyMissionBtn": WP + "claim", "chestGetGiftPanel": WP + "chest",
        "infoGiftCompleteMission": MI + "info",
        "haveGiftMission": "Canvas/mainPanel/missionButton/badge",
    }


def write_all(out):
    from jsonfmt import write
    write(out, "templates/ui/black_list_row.json", black_list_row(),
          "A boss row of the black list (tools/ui_rewards.py).")
