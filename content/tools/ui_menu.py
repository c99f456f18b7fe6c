"""The menu screens of the canvas: main menu, settings, rate panel and the notice popup.

The main menu sits over the match's own background, so the picture a match is played on is the
one the menu shows. Its layout keeps the look's 48-unit margin at 4:3, 16:9 and 20:9: the title
and the buttons are centred, the store tiles hold the lower left corner, the video offer and the
other game the lower right, the rank, gift and settings buttons the upper right (the coin
counter of the match screens holds the upper left)."""
import math

import outfits
from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text

NAVY = "#1E2A44"
TRACK = "#0E1626"
GOLD = "#FFD23F"
GOLD_RIM = "#C9971C"
ORANGE, ORANGE_EDGE = "#FF9F1C", "#C46F00"
TEAL, TEAL_EDGE = "#2EC4B6", "#1B8A80"
GREEN, GREEN_EDGE = "#3DDC84", "#23A15C"
RED, RED_EDGE = "#E63946", "#A3222D"
GREY, GREY_EDGE = "#5C6680", "#3B4358"

MENU = "Canvas/mainPanel"
SETTINGS = "Canvas/settingPanel"
SETTINGS_BOX = SETTINGS + "/box"
RATE = "Canvas/ratePanel/box"
NOTICE = "Canvas/notice/box"


# ---- Small builders ---------------------------------------------------------------------------

def stretch(inset=(0, 0), position=(0, 0)):
    """A rect filling its parent, `inset` smaller on each axis."""
    return rect([-inset[0], -inset[1]], [0, 0], [1, 1], list(position))


def label(name, words, size, width, height, position=(0, 0), color="#FFFFFF", align="MiddleCenter",
          min_size=None, outline=True, bold=True, active=None):
    extra = {}
    if min_size:
        extra.update({"resizeTextForBestFit": True, "resizeTextMinSize": min_size})
    return node(name, [rect([width, height], position=list(position)),
                       text(words, size, color, bold=bold, align=align, outline=outline, **extra)],
                active=active)


def button(name, size, color, edge, children=(), anchor=(0.5, 0.5), position=(0, 0), pivot=None,
           corner=None, active=None, image_extra=None):
    """A rounded button with a darker bottom edge for depth; its children sit on the face."""
    corner = corner if corner is not None else min(size) * 0.3
    face = node("face", [stretch((0, 10), (0, 5)),
                         image(color, corner=corner, raycastTarget=False)])
    return node(name, [
        rect(list(size), list(anchor), list(anchor), list(position), pivot),
        image(edge, corner=corner, **(image_extra or {})),
        {"type": "Button"},
    ], [face, *children], active=active)


def round_button(name, diameter, color, edge, children=(), anchor=(0.5, 0.5), position=(0, 0)):
    face = node("face", [stretch((0, 8), (0, 4)),
                         image(color, "Circle", raycastTarget=False)])
    return node(name, [
        rect([diameter, diameter], list(anchor), list(anchor), list(position)),
        image(edge, "Circle"),
        {"type": "Button"},
    ], [face, *children])


def shape(name, size, color, position=(0, 0), kind="RoundedRect", corner=8, rotation=None, **extra):
    return node(name, [rect(list(size), position=list(position)),
                       image(color, kind, corner=corner, raycastTarget=False, **extra)],
                rotation=rotation)


def polygon(name, size, color, points, position=(0, 0), rotation=None):
    return node(name, [rect(list(size), position=list(position)),
                       image(color, "Polygon", raycastTarget=False,
                             polygon=[[round(x, 4), round(y, 4)] for x, y in points])],
                rotation=rotation)


def star_points(inner=0.42, points=5):
    out = []
    for i in range(points * 2):
        r = 0.5 if i % 2 == 0 else 0.5 * inner
        a = math.pi / 2 + i * math.pi / points
        out.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return out


def crescent_points(thickness=0.22, segments=14):
    """A bow's limb: the outer arc from top to bottom and the inner arc back."""
    outer, inner = [], []
    for i in range(segments + 1):
        a = math.pi / 2 + math.pi * i / segments
        outer.append((0.62 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
        inner.append((0.62 + (0.5 - thickness) * math.cos(a) * 0.8,
                      0.5 + (0.5 - thickness * 0.2) * math.sin(a)))
    return outer + inner[::-1]


def coin(name, diameter, position=(0, 0)):
    return node(name, [rect([diameter, diameter], position=list(position)),
                       image(GOLD, "Circle", raycastTarget=False, outlineWidth=max(3, diameter // 10),
                             outlineColor=GOLD_RIM)])


def backdrop():
    return node("backdrop", [stretch(), image(rgba("#000000", 0.55), "Rect")])


def panel_box(size, children):
    return node("box", [
        rect(list(size)),
        image(NAVY, corner=40, outlineWidth=4, outlineColor=rgba("#FFFFFF", 0.18)),
    ], children)


def cross(size=44, width=12):
    return [shape("crossA", [width, size], "#FFFFFF", (0, 4), corner=width // 2, rotation=45),
            shape("crossB", [width, size], "#FFFFFF", (0, 4), corner=width // 2, rotation=-45)]


# ---- Icons ------------------------------------------------------------------------------------

def gift_box():
    """The gift of the menu: a red box with a gold ribbon and bow; the node the gift's two
    animations move."""
    return node("giftAnim", [rect([120, 120], position=[0, 8])], [
        shape("body", [92, 62], RED, (0, -26), corner=10, outlineWidth=3, outlineColor=RED_EDGE),
        shape("lid", [110, 30], "#FF5A67", (0, 14), corner=8, outlineWidth=3,
              outlineColor=RED_EDGE),
        shape("ribbon", [20, 92], GOLD, (0, -12), corner=4),
        shape("loopL", [36, 28], GOLD, (-17, 40), kind="Circle", outlineWidth=3,
              outlineColor=GOLD_RIM),
        shape("loopR", [36, 28], GOLD, (17, 40), kind="Circle", outlineWidth=3,
              outlineColor=GOLD_RIM),
        shape("knot", [18, 18], GOLD_RIM, (0, 34), kind="Circle"),
    ])


def gear():
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(shape("tooth%d" % i, [22, 26], "#FFFFFF", (31 * math.sin(a), 31 * math.cos(a) + 4),
                           corner=5, rotation=-i * 45))
    return teeth + [shape("wheel", [62, 62], "#FFFFFF", (0, 4), kind="Circle"),
                    shape("hole", [24, 24], GREY, (0, 4), kind="Circle")]


def trophy():
    cup = [(0.0, 1.0), (1.0, 1.0), (0.86, 0.45), (0.62, 0.3), (0.38, 0.3), (0.14, 0.45)]
    return [
        shape("handleL", [26, 26], GOLD_RIM, (-24, 16), kind="Circle"),
        shape("handleR", [26, 26], GOLD_RIM, (24, 16), kind="Circle"),
        polygon("cup", [50, 44], GOLD, cup, (0, 14)),
        shape("stem", [10, 16], GOLD_RIM, (0, -12), corner=3),
        shape("base", [34, 10], GOLD, (0, -22), corner=4),
    ]


def bow_icon():
    return [
        shape("string", [4, 108], "#F1E6C8", (-18, 8), corner=2),
        polygon("limb", [60, 116], "#B5651D", crescent_points(), (4, 8)),
        shape("shaft", [104, 6], "#E8D9B0", (-2, 8), corner=3),
        polygon("head", [22, 22], "#DDE3EA", [(0, 0), (1, 0.5), (0, 1)], (58, 8)),
        polygon("fletch", [22, 20], RED, [(0, 0), (1, 0.35), (1, 0.65), (0, 1)], (-52, 8)),
    ]


def outfit_icon():
    shirt = [(0.25, 0.0), (0.75, 0.0), (0.75, 0.58), (0.9, 0.48), (1.0, 0.72), (0.72, 1.0),
             (0.6, 1.0), (0.5, 0.9), (0.4, 1.0), (0.28, 1.0), (0.0, 0.72), (0.1, 0.48),
             (0.25, 0.58)]
    return [polygon("shirt", [104, 96], TEAL, shirt, (0, 6)),
            shape("belt", [52, 10], "#6E4523", (0, -16), corner=3),
            shape("buckle", [14, 14], GOLD, (0, -16), corner=3)]


def black_list_icon():
    lines = [shape("line%d" % i, [54, 8], "#8A7A5C", (-8, 28 - 20 * i), corner=4) for i in range(4)]
    return [shape("paper", [86, 104], "#F3E9D2", (0, 6), corner=8, outlineWidth=3,
                  outlineColor="#C9B890"),
            *lines,
            shape("stamp", [52, 52], rgba(RED, 0.0), (22, -22), kind="Circle", outlineWidth=6,
                  outlineColor=RED),
            shape("stampA", [8, 40], RED, (22, -22), corner=3, rotation=45),
            shape("stampB", [8, 40], RED, (22, -22), corner=3, rotation=-45)]


def play_triangle(size, color="#FFFFFF", position=(0, 0)):
    return polygon("play", [size, size], color, [(0.15, 0.0), (1.0, 0.5), (0.15, 1.0)], position)


def more_games_icon():
    colours = [ORANGE, TEAL, RED, GOLD]
    return [shape("tile%d" % i, [40, 40], colours[i], (-23 + 46 * (i % 2), 29 - 46 * (i // 2)),
                  corner=10) for i in range(4)]


# ---- Main menu --------------------------------------------------------------------------------

def progress_bar(name):
    return node("bar", [rect([170, 20], [0.5, 0], [0.5, 0], [0, 30]),
                        image(TRACK, corner=10, raycastTarget=False)],
                [node(name, [stretch((6, 6)),
                             image(GOLD, corner=7, raycastTarget=False, imageType="Filled",
                                   fillMethod="Horizontal", fillAmount=0)])])


def badge(name):
    return node(name, [rect([54, 54], [1, 1], [1, 1], [-10, -10]),
                       image(RED, "Circle", raycastTarget=False, outlineWidth=4,
                             outlineColor="#FFFFFF")],
                [label("mark", "!", 38, 54, 54, (0, 1), outline=False)], active=False)


def store_tile(name, caption, icon, bar, notice, x, color, edge):
    kids = [node("icon", [rect([120, 120], position=[0, 52])], icon),
            label("caption", caption, 32, 196, 60, (0, -30), min_size=18)]
    if bar:
        kids.append(progress_bar(bar))
    if notice:
        kids.append(badge(notice))
    return button(name, (214, 230), color, edge, kids, anchor=(0, 0), position=(x, 48),
                  pivot=[0, 0], corner=36)


def side_tile(name, icon, x, color, edge, active=None):
    return button(name, (176, 176), color, edge, [node("icon", [rect([120, 120], position=[0, 4])],
                                                       icon)],
                  anchor=(1, 0), position=(x, 48), pivot=[1, 0], corner=36, active=active)


def title():
    return node("title", [rect([1000, 200], [0.5, 1], [0.5, 1], [0, -150])], [
        label("shadow", "KELVO", 170, 1000, 200, (8, -10), rgba(TRACK, 0.45), outline=False),
        node("word", [rect([1000, 200]),
                      text("KELVO", 170, GOLD, effect="Outline", effectColor="#5A3A06",
                           effectSize=0.12)]),
    ])


def score_strip():
    return node("scores", [
        rect([820, 84], [0.5, 1], [0.5, 1], [0, -300]),
        image(rgba(TRACK, 0.72), corner=42, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.15)),
    ], [
        label("level", "Level <color=yellow>1</color>", 44, 380, 70, (-200, 0), min_size=24),
        shape("divider", [4, 50], rgba("#FFFFFF", 0.25), (0, 0), corner=2),
        label("best", "Best: <color=yellow>0</color>", 44, 380, 70, (200, 0), min_size=24),
    ])


def campaign_button():
    return button("campaignButton", (660, 176), ORANGE, ORANGE_EDGE, [
        shape("playDisc", [112, 112], "#FFFFFF", (-232, 5), kind="Circle"),
        play_triangle(52, ORANGE, (-226, 5)),
        label("label", "CAMPAIGN", 72, 470, 120, (62, 6), min_size=32),
    ], position=(0, 40), corner=60)


def mode_row():
    kids = []
    for (name, words, icon), x in zip((("mode2PlayerButton", "2 PLAYERS", "vs"),
                                       ("survivalButton", "SURVIVAL", "skull"),
                                       ("onlineButton", "ONLINE", "globe")), (-410, 0, 410)):
        kids.append(button(name, (380, 120), TEAL, TEAL_EDGE, [
            label("label", words, 42, 340, 90, (0, 6), min_size=22),
        ], position=(x, -150), corner=40))
    return kids


def top_right():
    gift_time = node("timer", [rect([200, 84], [0.5, 0], [0.5, 0], [0, -92]),
                               image(rgba(TRACK, 0.8), corner=24, raycastTarget=False,
                                     outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.15))], [
        label("caption", "NEXT GIFT", 24, 184, 32, (0, 20), GOLD, min_size=14),
        label("time", "05 00", 38, 184, 44, (0, -14)),
    ])
    gift = node("giftButton", [
        rect([150, 150], [1, 1], [1, 1], [-264, -48], pivot=[0.5, 1]),
        image(rgba(NAVY, 0.9), "Circle", outlineWidth=4, outlineColor=rgba(GOLD, 0.7)),
        {"type": "Button"},
    ], [gift_box(), gift_time])
    settings = round_button("settingButton", 126, GREY, GREY_EDGE, [
        node("gear", [rect([80, 80])], gear())], anchor=(1, 1), position=(-111, -111))
    rank = round_button("rankButton", 126, GREY, GREY_EDGE, [
        node("cup", [rect([80, 80])], trophy())], anchor=(1, 1), position=(-441, -111))
    return [rank, gift, settings]


def halloween_tile():
    """The Halloween mode's door, under the coin counter: a jack-o'-lantern on dusk purple."""
    from ui_halloween import pumpkin_icon, words
    kids = [node("moon", [rect([64, 64], position=[58, 62]),
                          image(rgba("#FFB347", 0.9), "Circle", raycastTarget=False)]),
            pumpkin_icon(120, (0, 40)),
            words(label("label", "Halloween", 34, 196, 56, (0, -62), min_size=18),
                  "modeHalloween")]
    return button("halloweenButton", (214, 214), "#6A3F8F", "#3B2463", kids, anchor=(0, 1),
                  position=(48, -172), pivot=[0, 1], corner=36)


def main_panel():
    kids = [title(), score_strip(), campaign_button(), *mode_row(), halloween_tile(),
            store_tile("bowStoreButton", "BOW STORE", bow_icon(), "fill", "notice", 48,
                       NAVY, TRACK),
            store_tile("outfitButton", "OUTFITS", outfit_icon(), "fill", "notice", 290,
                       NAVY, TRACK),
            store_tile("blackListButton", "BLACK LIST", black_list_icon(), "fill", None, 532,
                       NAVY, TRACK),
            __import__("ui_rewards").missions_button(),
            side_tile("watchAdsBonusButton", [play_triangle(70, "#FFFFFF", (4, 12)),
                                              coin("coin", 44, (38, -34))], -48, GREEN,
                      GREEN_EDGE),
            side_tile("otherGameButton", more_games_icon(), -248, "#7B5CD6", "#513A9E"),
            *top_right()]
    return node("mainPanel", [stretch()], kids)


def menu_background():
    """A soft shade over the lower part of the world, so the menu's tiles read on any sky."""
    return node("bgMainPanel", [stretch()], [
        node("shade", [rect([0, 460], [0, 0], [1, 0], [0, 230]),
                       image(rgba(TRACK, 0.55), "Gradient", corner=0,
                             gradientColor=rgba(TRACK, 0.0), raycastTarget=False)]),
        node("topShade", [rect([0, 300], [0, 1], [1, 1], [0, -150]),
                          image(rgba(TRACK, 0.0), "Gradient", corner=0,
                                gradientColor=rgba(TRACK, 0.35), raycastTarget=False)]),
    ])


# ---- Settings ---------------------------------------------------------------------------------

ROW_X = -440
CONTROL_X = 300


def row_caption(name, words, y):
    return node(name, [rect([420, 90], position=[ROW_X + 210, y])], [
        node("text", [rect([420, 90]), text(words, 44, align="MiddleLeft",
                                             resizeTextForBestFit=True, resizeTextMinSize=24)])])


def toggle(name, on_label, off_label, y):
    """The two objects of a setting: index 0 the 'on' look (shown while the setting is 1),
    index 1 the 'off' look."""
    on = node("on", [stretch((0, 10), (0, 5)), image(GREEN, corner=30, raycastTarget=False)],
              [label(on_label[0], on_label[1], 40, 260, 70, (0, 0), min_size=20)])
    off = node("off", [stretch((0, 10), (0, 5)), image(GREY, corner=30, raycastTarget=False)],
               [label(off_label[0], off_label[1], 40, 260, 70, (0, 0), min_size=20)],
               active=False)
    return node(name, [rect([300, 96], position=[CONTROL_X, y]), image(TRACK, corner=30),
                       {"type": "Button"}], [on, off])


def arrow_button(name, x, y, left):
    points = [(1, 0), (0, 0.5), (1, 1)] if left else [(0, 0), (1, 0.5), (0, 1)]
    return button(name, (96, 96), TEAL, TEAL_EDGE,
                  [polygon("arrow", [38, 42], "#FFFFFF", points, (-3 if left else 3, 5))],
                  position=(x, y), corner=30)


def social_button(name, color, edge, x, y, icon, words, reward):
    kids = [node("icon", [rect([70, 70], position=[-92, 5])], icon),
            label("label", words, 38, 170 if not reward else 140, 70, (36 if not reward else 22, 5),
                  min_size=20)]
    if reward:
        kids.append(coin("reward", 38, (116, 5)))
    return button(name, (300, 110), color, edge, kids, position=(x, y), corner=34)


def settings_panel():
    fb_icon = [shape("disc", [66, 66], "#FFFFFF", (0, 0), kind="Circle"),
               label("f", "f", 56, 66, 66, (3, -2), "#1877F2", outline=False)]
    ins_icon = [shape("frame", [62, 62], rgba("#FFFFFF", 0.0), (0, 0), corner=18, outlineWidth=7,
                      outlineColor="#FFFFFF"),
                shape("lens", [28, 28], rgba("#FFFFFF", 0.0), (0, 0), kind="Circle",
                      outlineWidth=6, outlineColor="#FFFFFF"),
                shape("dot", [9, 9], "#FFFFFF", (17, 17), kind="Circle")]
    yt_icon = [shape("plate", [70, 50], "#FFFFFF", (0, 0), corner=14),
               play_triangle(24, "#FF0000", (2, 0))]
    links = [button("termsButton", (420, 70), rgba(NAVY, 0.0), rgba(NAVY, 0.0),
                    [label("label", "Terms of Service", 32, 400, 60, (0, 0), "#9CC9FF",
                           min_size=18, outline=False, bold=False)], position=(-230, -370)),
             button("privacyButton", (420, 70), rgba(NAVY, 0.0), rgba(NAVY, 0.0),
                    [label("label", "Privacy Policy", 32, 400, 60, (0, 0), "#9CC9FF",
                           min_size=18, outline=False, bold=False)], position=(230, -370))]
    box = panel_box([1120, 900], [
        label("title", "SETTINGS", 72, 800, 100, (0, 370), GOLD, min_size=40),
        round_button("backButton", 96, RED, RED_EDGE, cross(), position=(520, 410)),
        row_caption("controlCaption", "Control", 240),
        button("controlButton", (300, 96), TEAL, TEAL_EDGE,
               [label("label", "Left", 40, 260, 70, (0, 5), min_size=20)],
               position=(CONTROL_X, 240), corner=30),
        row_caption("soundCaption", "Sound", 125),
        toggle("soundButton", ("onSound", "On"), ("offSound", "Off"), 125),
        row_caption("musicCaption", "Music", 10),
        toggle("musicButton", ("onMusic", "On"), ("offMusic", "OFF"), 10),
        row_caption("languageCaption", "Language", -105),
        arrow_button("languageLeft", CONTROL_X - 126, -105, True),
        label("language", "ENG", 44, 140, 80, (CONTROL_X, -105), min_size=24),
        arrow_button("languageRight", CONTROL_X + 126, -105, False),
        social_button("fbButton", "#1877F2", "#0F4FA8", -350, -245, fb_icon, "+100", True),
        social_button("insButton", "#D6307A", "#8F1F52", 0, -245, ins_icon, "+100", True),
        social_button("ytButton", "#E62117", "#9E130C", 350, -245, yt_icon, "YouTube", False),
        *links,
    ])
    return node("settingPanel", [stretch(), back_control(SETTINGS_BOX + "/backButton")],
                [backdrop(), box], active=False)


# ---- Rate panel and notice --------------------------------------------------------------------

def rate_panel():
    stars = [polygon("star%d" % i, [96, 96], GOLD, star_points(), (-200 + 100 * i, 110))
             for i in range(5)]
    with_reward = node("txtCoThuong", [rect([400, 90], position=[0, -20])], [
        coin("coin", 70, (-100, 0)),
        label("amount", "+1000", 60, 240, 90, (62, 0), GOLD),
    ])
    heart = node("txtKoThuong", [rect([90, 90], position=[0, -20])], [
        shape("lobeL", [50, 50], RED, (-14, 10), kind="Circle"),
        shape("lobeR", [50, 50], RED, (14, 10), kind="Circle"),
        polygon("tip", [86, 56], RED, [(0.02, 1), (0.98, 1), (0.5, 0)], (0, -16)),
    ], active=False)
    box = panel_box([1000, 640], [
        label("title", "Enjoying the game? Rate it!", 50, 900, 120, (0, 232), "#FFFFFF",
              min_size=26),
        *stars, with_reward, heart,
        button("laterButton", (360, 110), GREY, GREY_EDGE,
               [label("label", "Later", 44, 320, 80, (0, 5), min_size=22)],
               position=(-200, -200), corner=36),
        button("rateNowButton", (360, 110), ORANGE, ORANGE_EDGE,
               [label("label", "Rate now", 44, 320, 80, (0, 5), min_size=22)],
               position=(200, -200), corner=36),
    ])
    return node("ratePanel", [stretch(), back_control(RATE + "/laterButton")],
                [backdrop(), box], active=False)


def notice_popup():
    from ui_network import no_network_picture  # it builds on this module's shapes
    box = panel_box([920, 560], [
        no_network_picture("noInternet", 150, (0, 170), active=False),
        node("message", [rect([820, 200], position=[0, 10])],
             [node("text", [rect([820, 200]), text("Coming soon!", 46,
                                                   resizeTextForBestFit=True,
                                                   resizeTextMinSize=24)])]),
        button("okButton", (320, 110), ORANGE, ORANGE_EDGE,
               [label("label", "OK", 46, 280, 80, (0, 5), min_size=22)],
               position=(0, -185), corner=36),
    ])
    return node("notice", [stretch(), back_control(NOTICE + "/okButton"), {
        "type": "NoticePanel", "popup": NOTICE, "contentTxt": NOTICE + "/message/text",
        "noInternetObj": NOTICE + "/noInternet", "vfxNoInternet": NOTICE + "/noInternet/pulse"}],
        [backdrop(), box], active=False)


# ---- What the scene takes ---------------------------------------------------------------------

def panels():
    """The menu screens' nodes, children of the canvas, drawn in this order."""
    return [menu_background(), main_panel(), settings_panel(), rate_panel(), notice_popup()]


def manager_fields():
    """UIManager's references into these panels."""
    import scenes  # the scene builder imports this module first; its names are known by now
    row1 = ["Clouds/" + name for name, row, *_ in scenes.CLOUDS if row == 1]
    row2 = ["Clouds/" + name for name, row, *_ in scenes.CLOUDS if row == 2]
    gift = MENU + "/giftButton"
    s = SETTINGS_BOX
    return {
        "mainPanel": MENU,
        "bgMainPanel": "Canvas/bgMainPanel",
        "bgInGame": "Background",
        "notice": "Canvas/notice",
        "settingPanel": SETTINGS,
        "ratePanel": "Canvas/ratePanel",
        "costUpgradeOutfits": [make()["cost"] for make in outfits.CATALOGUE],
        "levelTxtMainPanel": MENU + "/scores/level",
        "bestScoreTxtMainPanel": MENU + "/scores/best",
        "timeGiftTxt": gift + "/timer/time",
        "giftCaptionTxt": gift + "/timer/caption",
        "giftMainPanel": gift,
        "giftAnim": gift + "/giftAnim",
        "progressBowStoreMainPanel": MENU + "/bowStoreButton/bar/fill",
        "progressOutfitMainPanel": MENU + "/outfitButton/bar/fill",
        "progressBlackListMainPanel": MENU + "/blackListButton/bar/fill",
        "noticeBowStore": MENU + "/bowStoreButton/notice",
        "noticeOutfitStore": MENU + "/outfitButton/notice",
        "watchAdsBonusIcon": MENU + "/watchAdsBonusButton",
        "cloudImg1": row1,
        "cloudImg2": row2,
        "controlTxtSettingPanel": s + "/controlButton/label",
        "languageTxtSettingPanel": s + "/language",
        "soundSettingPanel": [s + "/soundButton/on", s + "/soundButton/off"],
        "musicSettingPanel": [s + "/musicButton/on", s + "/musicButton/off"],
        "fbTxtSettingPanel": s + "/fbButton/label",
        "fbImgSettingPanel": s + "/fbButton/reward",
        "insTxtSettingPanel": s + "/insButton/label",
        "insImgSettingPanel": s + "/insButton/reward",
        "termsTxtSettingPanel": s + "/termsButton/label",
        "privacyTxtSettingPanel": s + "/privacyButton/label",
        "txtKoThuong": RATE + "/txtKoThuong",
        "txtCoThuong": RATE + "/txtCoThuong",
        "rateTitleTxt": RATE + "/title",
        "rateNowTxt": RATE + "/rateNowButton/label",
        "laterTxt": RATE + "/laterButton/label",
        "noticeTxt": NOTICE + "/message/text",
        "okNoticeTxt": NOTICE + "/okButton/label",
        "campaignButton": MENU + "/campaignButton",
        "mode2PlayerButton": MENU + "/mode2PlayerButton",
        "survivalButton": MENU + "/survivalButton",
        "onlineButton": MENU + "/onlineButton",
        "rankButton": MENU + "/rankButton",
        "settingButton": MENU + "/settingButton",
        "giftButton": gift,
        "blackListButton": MENU + "/blackListButton",
        "outfitButton": MENU + "/outfitButton",
        "bowStoreButton": MENU + "/bowStoreButton",
        "watchAdsBonusButton": MENU + "/watchAdsBonusButton",
        "otherGameButton": MENU + "/otherGameButton",
        "backButtonSettingPanel": s + "/backButton",
        "controlButtonSettingPanel": s + "/controlButton",
        "soundButtonSettingPanel": s + "/soundButton",
        "musicButtonSettingPanel": s + "/musicButton",
        "languageLeftButtonSettingPanel": s + "/languageLeft",
        "languageRightButtonSettingPanel": s + "/languageRight",
        "fbButtonSettingPanel": s + "/fbButton",
        "insButtonSettingPanel": s + "/insButton",
        "ytButtonSettingPanel": s + "/ytButton",
        "termsButtonSettingPanel": s + "/termsButton",
        "privacyButtonSettingPanel": s + "/privacyButton",
        "rateNowButton": RATE + "/rateNowButton",
        "laterButton": RATE + "/laterButton",
        "okNoticeButton": NOTICE + "/okButton",
    }


def language_labels():
    """LanguageManager's references to the labels of these panels, by label name."""
    s = SETTINGS_BOX
    return {
        "modeCampain": MENU + "/campaignButton/label",
        "mode2Player": MENU + "/mode2PlayerButton/label",
        "modeSurvival": MENU + "/survivalButton/label",
        "modeOnline": MENU + "/onlineButton/label",
        "bowStoreMain": MENU + "/bowStoreButton/caption",
        "outfitMain": MENU + "/outfitButton/caption",
        "blackListMain": MENU + "/blackListButton/caption",
        "setting": s + "/title",
        "control": s + "/controlCaption/text",
        "sound": s + "/soundCaption/text",
        "music": s + "/musicCaption/text",
        "language": s + "/languageCaption/text",
        "onSound": s + "/soundButton/on/onSound",
        "offSound": s + "/soundButton/off/offSound",
        "onMusic": s + "/musicButton/on/onMusic",
        "offMusic": s + "/musicButton/off/offMusic",
    }
