"""The survival screens of the canvas: the strip of the block's opponents with its back button,
the search and the face-off card; the duel HUD (stage and the boss's bar) and the gift phase's
HUD (the clock); the pause panel. Also the gift that rises in the gift phase and its burst.

The strip's six slots stand 450 units apart; the current one slides to the screen's centre.
Everything else hangs from an edge or the centre so the layout holds from 4:3 to 20:9."""
from effects import particles, burst, rect
from shapes import node, rgba, shape_renderer
from ui_kit import back_control, image, text
from ui_results import backdrop, button, card, label, ribbon, GOLD, CAPTION, NAVY, NAVY_DEEP
from ui_results import ORANGE, ORANGE_EDGE, TEAL, TEAL_EDGE, RED, RED_EDGE, TRACK

MARGIN = 48
PANEL = "Canvas/SurvivalPanel/"
HUD = "Canvas/SurvivalHUD/"
BONUS = "Canvas/SurvivalBonusHUD/"
PAUSE = "Canvas/SurvivalPausePanel/"
FACE = PANEL + "animSelectedBoss/"
SLOTS = 6
STEP = 450
FIGURE_SCALE = 58


def deco(color, shape="RoundedRect", corner=16, **extra):
    return image(color, shape, corner, raycastTarget=False, **extra)


def figure_node(scale=FIGURE_SCALE, y=-120):
    return node("figure", [
        rect([4, 4], position=[0, y]),
        {"type": "SkeletonAnimation", "skeletonDataName": "stickman", "sortingLayer": "UI",
         "initialAnimation": "idle01", "initialLoop": True},
    ], scale=[scale, scale, 1])


def cover(size):
    """The question mark over an opponent not met yet."""
    return node("hideObj", [rect([size, size], position=[0, 10]),
                            deco(rgba("#0E1626", 0.85), "Circle", outlineWidth=6,
                                 outlineColor=rgba(GOLD, 0.9))],
                [node("mark", [rect([size, size], position=[0, 4]),
                               text("?", int(size * 0.62), GOLD)])])


def slot(i):
    return node("slot%d" % i, [
        rect([380, 470], position=[-900 + STEP * i, 0]),
        deco(NAVY_DEEP, corner=40, outlineWidth=4, outlineColor=rgba("#FFFFFF", 0.14)),
        {"type": "BossSurvivalUI", "hideObj": PANEL + "strip/content/slot%d/hideObj" % i},
    ], [
        node("floor", [rect([250, 26], position=[0, -124]), deco(rgba("#000000", 0.35), "Circle")]),
        figure_node(),
        cover(190),
    ])


def face_off():
    def side(name, x, color, edge):
        return node(name + "Side", [rect([520, 560], position=[x, -10]),
                                    deco(rgba(color, 0.22), corner=44, outlineWidth=6,
                                         outlineColor=edge)],
                    [node("floor", [rect([280, 28], position=[0, -170]),
                                    deco(rgba("#000000", 0.35), "Circle")]),
                     node(name, [rect([4, 4], position=[0, -170]),
                                 {"type": "SkeletonAnimation", "skeletonDataName": "stickman",
                                  "sortingLayer": "UI", "initialAnimation": "idle01",
                                  "initialLoop": True},
                                 {"type": "BossSurvivalUI"}], scale=[70, 70, 1])])

    vs = node("vs", [rect([200, 200], position=[0, 0]),
                     deco(RED, "Circle", outlineWidth=10, outlineColor=GOLD)],
              [node("text", [rect([200, 200], position=[0, 4]), text("VS", 92, "#FFFFFF")])])
    you = side("playerFigure", -330, TEAL, TEAL_EDGE)
    them = side("enemyFigure", 330, RED, RED_EDGE)
    # The opponent faces the player.
    them["children"][1]["scale"] = [-70, 70, 1]
    # The card covers the strip (its own title ribbon names the stage) so nothing shows through.
    cover_all = node("backdrop", [rect([0, 0], [0, 0], [1, 1]),
                                  image("#101A30", "Gradient", 0,
                                        gradientColor="#24406E")])
    title = node("ribbonHolder", [rect([760, 130], [0.5, 1], [0.5, 1], [0, -MARGIN - 70])],
                 [ribbon(700, RED, RED_EDGE, "level", "Level 1", [0, 0])])
    return node("animSelectedBoss", [rect([0, 0], [0, 0], [1, 1])], [
        cover_all, title, you, them, vs,
    ], active=False)


def strip_panel():
    slots = [slot(i) for i in range(SLOTS)]
    strip = node("strip", [rect([0, 560], [0, 0.5], [1, 0.5], [0, -30]),
                           deco(rgba("#000000", 0.18), "Rect")],
                 [node("content", [rect([0, 0], position=[1900, 0])], slots),
                  node("pointer", [rect([60, 40], position=[0, 300]),
                                   deco(GOLD, "Polygon", polygon=[[0, 1], [1, 1], [0.5, 0]])])])
    back = button("backButton", "", [220, 110], [0, 0], TEAL, TEAL_EDGE, "Back",
                  caption_size=42)
    back["components"] = [c for c in back["components"] if c.get("type") != "ResultButton"]
    back["components"][0] = rect([220, 110], [0, 0], [0, 0], [MARGIN + 110, MARGIN + 55])
    search = node("searchTxt", [rect([900, 70], [0.5, 0], [0.5, 0], [0, MARGIN + 60])],
                  [node("text", [rect([900, 70]), text("Searching for an opponent...", 40,
                                                       CAPTION)])], active=False)
    return node("SurvivalPanel", [
        rect([0, 0], [0, 0], [1, 1]),
        image("#1B2A4A", "Gradient", 0, gradientColor="#2E4A7A"),
        back_control(PANEL + "backButton"),
    ], [
        node("title", [rect([0, 0], [0, 0], [1, 1])], [
            node("ribbonHolder", [rect([760, 130], [0.5, 1], [0.5, 1], [0, -MARGIN - 70])],
                 [ribbon(700, ORANGE, ORANGE_EDGE, "caption", "SURVIVAL", [0, 0])]),
            node("level", [rect([520, 76], [0.5, 1], [0.5, 1], [0, -MARGIN - 178]),
                           deco(rgba(NAVY, 0.92), corner=38, outlineWidth=3,
                                outlineColor=rgba(GOLD, 0.7))],
                 [node("text", [rect([500, 70]), text("Level 1", 44, GOLD)])]),
        ]),
        strip, search, back, face_off(),
    ], active=False)


def top_bar(children):
    return node("top", [
        rect([560, 136], [0.5, 1], [0.5, 1], [0, -36], pivot=[0.5, 1]),
        deco(rgba(NAVY, 0.9), corner=34, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.16)),
    ], children)


def pause_button():
    bars = [node("bar%d" % i, [rect([16, 54], position=[x, 5]), deco("#FFFFFF", corner=6)])
            for i, x in enumerate((-14, 14))]
    b = button("pauseButton", "", [120, 120], [0, 0], TEAL, TEAL_EDGE, icon=bars)
    b["components"] = [c for c in b["components"] if c.get("type") != "ResultButton"]
    b["components"][0] = rect([120, 120], [1, 1], [1, 1], [-MARGIN - 60, -MARGIN - 60])
    return b


def boss_bar():
    fill = node("fill", [rect([-8, -8], [0, 0], [1, 1]),
                         deco(RED, corner=11, imageType="Filled", fillMethod="Horizontal",
                              fillAmount=1)])
    skull = node("skull", [rect([44, 44], [0, 0.5], [0, 0.5], [16, 0]),
                           deco("#FFFFFF", "Circle", outlineWidth=4, outlineColor=RED)])
    return node("bossBar", [rect([440, 30], [0.5, 1], [0.5, 1], [0, -100]),
                            deco(TRACK, corner=15, outlineWidth=3,
                                 outlineColor=rgba("#FFFFFF", 0.22))], [fill, skull])


def survival_hud():
    level = node("level", [rect([500, 60], [0.5, 1], [0.5, 1], [0, -38]),
                           text("Level 1", 44, GOLD)])
    return node("SurvivalHUD", [rect([0, 0], [0, 0], [1, 1]), back_control(HUD + "pauseButton")],
                [top_bar([level, boss_bar()]), pause_button()], active=False)


def gift_icon(size):
    s = size
    return [node("box", [rect([s, s * 0.8], position=[0, -s * 0.1]), deco(RED, corner=8)]),
            node("lid", [rect([s * 1.12, s * 0.26], position=[0, s * 0.32]), deco("#B71C2C", corner=6)]),
            node("ribbonV", [rect([s * 0.2, s * 1.06], position=[0, 0]), deco(GOLD, corner=4)])]


def bonus_hud():
    clock = node("clock", [rect([320, 76], [0.5, 1], [0.5, 1], [40, -30]),
                           text("01 00", 60, "#FFFFFF")])
    icon = node("icon", [rect([70, 70], [0.5, 1], [0.5, 1], [-150, -68])], gift_icon(54))
    caption = node("caption", [rect([520, 44], [0.5, 1], [0.5, 1], [0, -104]),
                               text("Shoot the gifts!", 32, GOLD, resizeTextForBestFit=True,
                                    resizeTextMinSize=20)])
    b = pause_button()
    b["name"] = "pauseButtonBonus"
    return node("SurvivalBonusHUD", [rect([0, 0], [0, 0], [1, 1]),
                                      back_control(BONUS + "pauseButtonBonus")],
                [top_bar([icon, clock, caption]), b], active=False)


def pause_panel():
    c = card([820, 560], [0, 0], [
        ribbon(560, TEAL, TEAL_EDGE, "title", "PAUSED", [0, 260]),
        button("resumeButton", "", [520, 140], [0, 40], ORANGE, ORANGE_EDGE, "Resume",
               caption_size=52),
        button("menuButton", "", [520, 130], [0, -140], TEAL, TEAL_EDGE, "Menu"),
    ])
    for b in c["children"][-2:]:
        b["components"] = [x for x in b["components"] if x.get("type") != "ResultButton"]
    return node("SurvivalPausePanel", [rect([0, 0], [0, 0], [1, 1]),
                                        back_control(PAUSE + "card/resumeButton")], [backdrop(), c],
                active=False)


def language_labels():
    """The survival labels the current language is written into."""
    return {
        "titleSurvival": PANEL + "title/ribbonHolder/ribbon/caption",
        "backSurvival": PANEL + "backButton/label",
        "searchSurvival": PANEL + "searchTxt/text",
        "shootTheGifts": BONUS + "top/caption",
        "titlePauseSurvival": PAUSE + "card/ribbon/title",
        "resumePauseSurvival": PAUSE + "card/resumeButton/label",
        "menuPauseSurvival": PAUSE + "card/menuButton/label",
    }


def hud_panels():
    """Drawn with the match screens, under the result panels."""
    return [survival_hud(), bonus_hud()]


def panels():
    """Drawn over the menu."""
    return [strip_panel(), pause_panel()]


def survival_ui():
    """The strip's driver, on a node of its own so it is awake while its panel is hidden."""
    return node("SurvivalUI", [
        {"type": "SurvivalUI", "survivalPanel": "Canvas/SurvivalPanel",
         "content": PANEL + "strip/content",
         "listBossSurvival": [PANEL + "strip/content/slot%d" % i for i in range(SLOTS)],
         "levelTxt": PANEL + "title/level/text", "levelTxtHUD": HUD + "top/level",
         "levelTxtFaceOff": FACE + "ribbonHolder/ribbon/level",
         "animSelectedBoss": PANEL + "animSelectedBoss",
         "playerFigure": FACE + "playerFigureSide/playerFigure",
         "enemyFigure": FACE + "enemyFigureSide/enemyFigure",
         "searchTxt": PANEL + "searchTxt", "backButton": PANEL + "backButton", "w": STEP}])


def mode_manager():
    return node("ModeSurvivalManager", [
        {"type": "ModeSurvivalManager", "poolGift": "ModeSurvivalManager/poolGift",
         "minX": "ModeSurvivalManager/minX", "maxX": "ModeSurvivalManager/maxX",
         "gift": "templates/effects/gift", "timeModeSurvival": 1,
         "survivalHUD": "Canvas/SurvivalHUD", "bonusHUD": "Canvas/SurvivalBonusHUD",
         "timeTxt": BONUS + "top/clock", "pausePanel": "Canvas/SurvivalPausePanel",
         "pauseButton": HUD + "pauseButton", "pauseButtonBonus": BONUS + "pauseButtonBonus",
         "resumeButton": PAUSE + "card/resumeButton", "menuButton": PAUSE + "card/menuButton"},
    ], [
        node("poolGift"),
        # Gifts rise over the opponents' half, from below the platforms to above the screen.
        node("minX", position=[-2, -11, 0]),
        node("maxX", position=[11, 11.5, 0]),
    ])


def gift():
    red, dark, gold = "#E63946", "#A3202B", "#FFD23F"
    shapes = [
        {"type": "roundedRect", "center": [0.06, -0.1], "size": [1.0, 0.82], "cornerRadius": 0.1,
         "color": rgba("#000000", 0.2)},
        {"type": "roundedRect", "center": [0, -0.06], "size": [0.96, 0.8], "cornerRadius": 0.1,
         "color": red},
        {"type": "roundedRect", "center": [0, 0.38], "size": [1.1, 0.26], "cornerRadius": 0.08,
         "color": dark},
        {"type": "roundedRect", "center": [0, 0.0], "size": [0.2, 1.06], "cornerRadius": 0.04,
         "color": gold},
        {"type": "circle", "center": [-0.16, 0.6], "radius": 0.16, "color": gold},
        {"type": "circle", "center": [0.16, 0.6], "radius": 0.16, "color": gold},
        {"type": "circle", "center": [0, 0.56], "radius": 0.09, "color": "#E8B22A"},
    ]
    return node("gift", [
        shape_renderer(shapes, "Effect", 2),
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.1, 1.1]},
        {"type": "GiftNoel", "typeGift": "Bonus", "coinEffect": "templates/effects/coin",
         "effectExplosion": "templates/effects/gift_burst"},
    ], tag="Gift", layer=14)


def gift_burst():
    return node("gift_burst", [
        particles(6, playOnAwake=True, duration=0.5, emissionRate=0, bursts=[burst(26)],
                  startLifetime=[0.45, 0.9], startSpeed=[3, 8], startSize=[0.14, 0.3],
                  spread=360, gravity=[0, -9], drag=0.8, startColor="#FFD23F",
                  endColor=rgba("#E63946", 0), shape="Square", startRotation=[0, 90],
                  endSizeScale=0.4, maxParticles=40),
        {"type": "ParticleCallBack"},
    ])


def write_all(out):
    from jsonfmt import write
    write(out, "templates/effects/gift.json", gift(), "The survival gift (tools/ui_survival.py).")
    write(out, "templates/effects/gift_burst.json", gift_burst(),
          "A gift's burst (tools/ui_survival.py).")
