"""The match screens of the canvas: the campaign HUD (score, level and progress bar, boss banner
and boss health bar, heal and shield buttons, the pull line of a draw), the first-run tutorial
hand, the heal-item tutorial card, and the coin counter shown over every screen.

Reference layout 1080 units high; the width follows the window (1440 at 4:3, 1920 at 16:9, 2400
at 20:9), so everything hangs from an edge or the centre. The top panel stays narrow and short:
the archers of the highest row stand just under it."""
from effects import rect
from shapes import node, rgba
from ui_kit import image, text

MARGIN = 48
NAVY = "#1E2A44"
TRACK = "#0E1626"
GOLD = "#FFD23F"
GOLD_RIM = "#C9971C"
RED = "#E63946"

# Scene paths (references inside the game scene start at a root's name).
HUD = "Canvas/HUD/"
BANNER = HUD + "bossBanner/"
TUTORIAL = "Canvas/animTutorial/"

# The top panel: score over a row with the level label and the progress bar.
TOP_W, TOP_H, TOP_Y = 560, 136, -36
ROW_Y = TOP_Y - TOP_H + 36        # centre of the lower row, from the top edge
BAR_W, BAR_H, BAR_X = 300, 30, 110


def deco(color, shape="RoundedRect", corner=16, **extra):
    """An image that never takes touches: a draw that crosses it goes on."""
    return image(color, shape, corner, raycastTarget=False, **extra)


def bar_track(name, fill_name, fill_color, w, h, children=(), active=None, position=None,
              anchor=None):
    anchor = anchor or [0.5, 1]
    fill = node(fill_name, [
        rect([-8, -8], [0, 0], [1, 1]),
        deco(fill_color, corner=h // 2 - 4, imageType="Filled", fillMethod="Horizontal",
             fillAmount=0),
    ])
    shine = node("shine", [rect([-24, 5], [0, 1], [1, 1], [0, -8]),
                           deco(rgba("#FFFFFF", 0.28), corner=3)])
    return node(name, [
        rect([w, h], anchor, anchor, position or [0, 0]),
        deco(TRACK, corner=h // 2, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.22)),
    ], [fill, shine, *children], active=active)


def top_panel():
    level = node("level", [rect([190, 44], [0.5, 1], [0.5, 1], [-165, ROW_Y - TOP_Y]),
                           text("Level 1", 32, "#BFD7FF", align="MiddleCenter",
                                resizeTextForBestFit=True, resizeTextMinSize=20)])
    score = node("score", [rect([TOP_W - 40, 76], [0.5, 1], [0.5, 1], [0, -48]),
                           text("0", 64, "#FFFFFF")])
    progress = bar_track("progressBar", "fill", GOLD, BAR_W, BAR_H,
                         position=[BAR_X, ROW_Y - TOP_Y])
    return node("top", [
        rect([TOP_W, TOP_H], [0.5, 1], [0.5, 1], [0, TOP_Y], pivot=[0.5, 1]),
        deco(rgba(NAVY, 0.9), corner=34, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.16)),
    ], [score, level, progress])


def boss_banner():
    """animBoss: the arrival ribbon (first child) and the boss's health bar, which takes the
    progress bar's place for the fight with the boss's name on it."""
    title = node("title", [rect([940, 120], position=[0, 34]),
                           text("BOSS", 104, GOLD, effectSize=0.08)])
    name = node("name", [rect([940, 64], position=[0, -58]),
                         text("", 46, "#FFFFFF", resizeTextForBestFit=True, resizeTextMinSize=28)])
    # Below the item buttons and above the archers' heads, for the second it is up.
    ribbon = node("arrival", [rect([1000, 220], position=[0, 40])], [
        node("shadow", [rect([1000, 220], position=[10, -12]),
                        deco(rgba("#000000", 0.3), corner=28)]),
        node("band", [rect([1000, 220]),
                      deco("#7A1020", "Gradient", 28, gradientColor=RED, outlineWidth=6,
                           outlineColor=GOLD)]),
        node("stripe", [rect([920, 6], position=[0, -14]), deco(rgba(GOLD, 0.6), corner=3)]),
        title, name,
    ])
    bar_name = node("name", [rect([BAR_W - 80, BAR_H + 6], position=[18, 0]),
                             text("", 22, "#FFFFFF", effectSize=0.14)])
    skull = node("skull", [rect([44, 44], [0, 0.5], [0, 0.5], [16, 0]),
                           deco("#FFFFFF", "Circle", outlineWidth=4, outlineColor=RED)],
                 [node("eyeL", [rect([9, 11], position=[-8, 3]), deco(TRACK, "Circle")]),
                  node("eyeR", [rect([9, 11], position=[8, 3]), deco(TRACK, "Circle")])])
    health = bar_track("bossBar", "fill", RED, BAR_W, BAR_H, children=[skull, bar_name],
                       position=[BAR_X, ROW_Y])
    return node("bossBanner", [
        rect([0, 0], [0, 0], [1, 1]),
        {"type": "BossBannerAnimation", "ribbon": BANNER + "arrival",
         "title": BANNER + "arrival/title", "nameCopy": BANNER + "arrival/name"},
        {"type": "AudioSource", "clip": "newWeapon", "playOnAwake": False, "volume": 0.8},
    ], [ribbon, health], active=False)


def price_tag():
    """The price of an item when none is stored: a coin and 100. It sits over the count badge,
    which is empty whenever the price shows."""
    return node("price", [
        rect([150, 60], position=[0, -76]),
        deco(TRACK, corner=30, outlineWidth=3, outlineColor=rgba(GOLD, 0.8)),
    ], [
        node("coin", [rect([34, 34], [0, 0.5], [0, 0.5], [30, 0]),
                      deco(GOLD, "Circle", outlineWidth=5, outlineColor=GOLD_RIM)]),
        node("value", [rect([84, 50], [0, 0.5], [0, 0.5], [92, 0]),
                       text("100", 32, GOLD, align="MiddleCenter")]),
    ])


def count_badge():
    return node("count", [rect([48, 48], position=[44, -72]),
                          deco(RED, "Circle", outlineWidth=4, outlineColor="#FFFFFF")],
                [node("value", [rect([48, 48]), text("", 28)])])


def item_button(name, x, icon):
    # The button's own image is the white disc: full opacity when it can be pressed, faded and
    # deaf when it can be neither used nor bought.
    return [
        node(name + "Shadow", [rect([150, 150], [0, 1], [0, 1], [x + 81, -75 - 10]),
                               deco(rgba("#000000", 0.28), "Circle")]),
        node(name, [
            rect([150, 150], [0, 1], [0, 1], [x + 75, -75]),
            image("#FFFFFF", "Circle", outlineWidth=7, outlineColor=TRACK),
            {"type": "Button", "scaleOnPress": True, "pressedScale": 0.9},
        ], [
            node("icon", [rect([150, 150]), {"type": "CanvasGroup", "alpha": 1}], icon),
            count_badge(),
            price_tag(),
        ]),
    ]


def item_holder():
    cross = [node("crossV", [rect([30, 86]), deco(RED, corner=8)]),
             node("crossH", [rect([86, 30]), deco(RED, corner=8)])]
    shield = [node("shield", [rect([76, 90], position=[0, 2]),
                              deco("#2E9BFF", "Polygon",
                                   polygon=[[0.5, 0], [0.05, 0.35], [0.05, 0.9], [0.5, 1],
                                            [0.95, 0.9], [0.95, 0.35]],
                                   outlineWidth=5, outlineColor="#1565C0")]),
              node("shine", [rect([16, 44], position=[-14, 10]),
                             deco(rgba("#FFFFFF", 0.45), corner=8)])]
    # Under the coin counter: the bottom corners belong to the archers' platforms.
    return node("item", [
        rect([360, 200], [0, 1], [0, 1], [MARGIN, -MARGIN - 96 - 28], pivot=[0, 1]),
        {"type": "ItemButtonsModeCampain", "healButton": HUD + "item/healButton",
         "shieldButton": HUD + "item/shieldButton"},
    ], item_button("healButton", 0, cross) + item_button("shieldButton", 190, shield))


def pull_line():
    """The line of a campaign draw, from where the finger went down to where it is."""
    return [
        node("lineHintFire1", [{"type": "LineRenderer", "sortingLayer": "WorldUI",
                                "useWorldSpace": True, "width": 0.09,
                                "color": rgba("#FFFFFF", 0.7),
                                "positions": [[0, 0], [0, 0]]}], active=False),
        node("startHintFire1", [rect([54, 54]), deco(rgba("#FFFFFF", 0.15), "Circle",
                                                     outlineWidth=6,
                                                     outlineColor=rgba("#FFFFFF", 0.9))],
             active=False),
        node("endHintFire1", [rect([40, 40]), deco("#FFFFFF", "Circle", outlineWidth=5,
                                                   outlineColor=TRACK)], active=False),
    ]


def hud():
    return node("HUD", [rect([0, 0], [0, 0], [1, 1])],
                [top_panel(), boss_banner(), item_holder()] + pull_line(), active=False)


def coin_sparkle():
    """Gold sparks at the coin counter when coins land; it plays while the game is paused too,
    over the canvas."""
    return node("sparkle", [{
        "type": "ParticleSystem", "sortingLayer": "UI", "orderInLayer": 10,
        "playOnAwake": False, "useUnscaledTime": True, "duration": 0.3, "emissionRate": 0,
        "bursts": [{"time": 0, "count": 14}], "startLifetime": [0.3, 0.55],
        "startSpeed": [1.5, 3.5], "startSize": [0.1, 0.22], "spread": 360, "drag": 2.5,
        "startColor": "#FFF3B0", "endColor": rgba(GOLD, 0), "shape": "Square",
        "startRotation": [0, 45], "endSizeScale": 0.3}])


def coin_counter():
    return node("goldPanel", [rect([0, 0], [0, 0], [1, 1])], [node("coins", [
        rect([320, 96], [0, 1], [0, 1], [MARGIN, -MARGIN], pivot=[0, 1]),
        deco(rgba(NAVY, 0.92), corner=48, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.18)),
    ], [
        node("icon", [rect([70, 70], [0, 0.5], [0, 0.5], [50, 0]),
                      deco(GOLD, "Circle", outlineWidth=7, outlineColor=GOLD_RIM)],
             [coin_sparkle()]),
        node("value", [rect([210, 80], [0, 0.5], [0, 0.5], [200, 0]),
                       text("0", 44, align="MiddleLeft")]),
    ])])


def caption(name, words, size, color, y, active=True):
    return node(name, [
        rect([960, 112], [0.5, 0.5], [0.5, 0.5], [0, y]),
        deco(rgba(NAVY, 0.88), corner=56, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.2)),
    ], [node("text", [rect([920, 104]), text(words, size, color, resizeTextForBestFit=True,
                                              resizeTextMinSize=28)])], active=active)


def hand():
    """tay1: a fingertip pressing the screen, ringed so it reads over sky and ground alike."""
    return node("tay1", [rect([150, 150])], [
        node("ring", [rect([150, 150]), deco(rgba("#FFFFFF", 0.18), "Circle", outlineWidth=8,
                                            outlineColor=rgba("#FFFFFF", 0.85))]),
        node("tip", [rect([70, 70]), deco("#FFFFFF", "Circle", outlineWidth=6,
                                          outlineColor=TRACK)]),
    ], active=False)


def tutorial_hand():
    release = node("tay0", [rect([170, 170]), deco(rgba(GOLD, 0.2), "Circle", outlineWidth=10,
                                                   outlineColor=GOLD)], active=False)
    return node("animTutorial", [
        rect([0, 0], [0, 0], [1, 1]),
        {"type": "TutorialHandAnimation", "tay0": TUTORIAL + "tay0", "tay1": TUTORIAL + "tay1",
         "howToPlayCaption": TUTORIAL + "howToPlay", "killHimCaption": TUTORIAL + "killHim"},
        {"type": "UIEffect"},
    ], [
        caption("howToPlay", "Pull back and let go to shoot!", 50, "#FFFFFF", 160),
        caption("killHim", "Kill him!", 64, GOLD, 160, active=False),
        release,
        hand(),
    ], active=False)


def tutorial_item():
    backdrop = node("bgTutorialItem", [rect([0, 0], [0, 0], [1, 1]),
                                        image(rgba("#000000", 0.55), "Rect")], active=False)

    def card(name, words, active):
        return node(name, [rect([820, 120], position=[0, -60])],
                    [node("text", [rect([820, 120]), text(words, 40)])], active=active)

    panel = node("tutorialItem", [
        rect([900, 340], position=[0, 40]),
        image(NAVY, corner=36, outlineWidth=4, outlineColor=rgba("#FFFFFF", 0.2)),
    ], [
        node("title", [rect([820, 100], position=[0, 90]), text("HEAL ITEM", 60, GOLD)]),
        card("tutorialItem1", "Tap the red cross to heal!", False),
        card("tutorialItem2", "You are hurt: tap the red cross now!", False),
    ], active=False)
    return [backdrop, panel]


def panels():
    """The match screens' nodes, children of the canvas, drawn in this order."""
    # The heal lesson's backdrop dims the field but not the HUD: the heal button it asks for
    # stays bright and takes the tap; its card comes over both.
    backdrop, card = tutorial_item()
    return [backdrop, hud(), tutorial_hand(), card]


def overlays():
    """Canvas children drawn over every panel: the coin counter, seen on every screen."""
    return [coin_counter()]



def manager_fields():
    """UIManager's references into these panels."""
    return {
        "modeCampainPanel": "Canvas/HUD",
        "scoreTxtModeCampainPanel": HUD + "top/score",
        "levelTxtModeCampainPanel": HUD + "top/level",
        "progressBarModeCampainPanel": HUD + "top/progressBar/fill",
        "item": HUD + "item",
        "healTxtModeCampainPanel": HUD + "item/healButton/count/value",
        "healImgModeCampainPanel": HUD + "item/healButton",
        "valueHealModeCampain": HUD + "item/healButton/price",
        "shieldTxtModeCampainPanel": HUD + "item/shieldButton/count/value",
        "shieldImgModeCampainPanel": HUD + "item/shieldButton",
        "valueShieldModeCampain": HUD + "item/shieldButton/price",
        "animBoss": HUD + "bossBanner",
        "titleBoss": HUD + "bossBanner/arrival/title",
        "nameBoss": HUD + "bossBanner/bossBar/name",
        "healthBarModeCampainPanel": HUD + "bossBanner/bossBar/fill",
        "startHintFire1": HUD + "startHintFire1",
        "endHintFire1": HUD + "endHintFire1",
        "lineHintFire1": HUD + "lineHintFire1",
        "animTutorial": "Canvas/animTutorial",
        "tay0": "Canvas/animTutorial/tay0",
        "tay1": "Canvas/animTutorial/tay1",
        "goldPanel": "Canvas/goldPanel",
        "goldMainPanel": "Canvas/goldPanel/coins/icon",
        "goldTxtMainPanel": "Canvas/goldPanel/coins/value",
        "goldEffectMainPanel": "Canvas/goldPanel/coins/icon/sparkle",
    }


def language_labels():
    """LanguageManager's references to the labels of these panels, by label name."""
    return {
        "howToPlay": "Canvas/animTutorial/howToPlay/text",
        "killHim": "Canvas/animTutorial/killHim/text",
        "healItemTitle": "Canvas/tutorialItem/title",
        "tapToHeal": "Canvas/tutorialItem/tutorialItem1/text",
        "hurtTapToHeal": "Canvas/tutorialItem/tutorialItem2/text",
    }
