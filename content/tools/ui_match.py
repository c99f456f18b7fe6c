"""The match screens of the canvas: the coin counter, the campaign HUD with its item buttons,
and the heal-item tutorial card."""
from effects import rect
from shapes import node, rgba
from ui_kit import image, text


def count_badge():
    return node("count", [rect([64, 64], [1, 1], [1, 1], [-12, -12]),
                          image("#E63946", "Circle", outlineWidth=4, outlineColor="#FFFFFF")],
                [node("value", [rect([64, 64]), text("1", 34)])])


def item_button(name, x, face, mark):
    return node(name, [
        rect([150, 150], [0, 0], [0, 0], [x, 48], pivot=[0, 0]),
        image(rgba("#0E1626", 0.35), "Circle"),
        {"type": "Button"},
    ], [
        node("face", [rect([-16, -12], [0, 0], [1, 1], [0, 4]), image(face, "Circle",
                                                                      outlineWidth=6,
                                                                      outlineColor="#FFFFFF")]),
        *mark,
        count_badge(),
    ])


def coin_sparkle():
    """Gold sparks at the coin counter when coins land; it plays while the game is paused too,
    over the canvas."""
    return node("sparkle", [{
        "type": "ParticleSystem", "sortingLayer": "UI", "orderInLayer": 10,
        "playOnAwake": False, "useUnscaledTime": True, "duration": 0.3, "emissionRate": 0,
        "bursts": [{"time": 0, "count": 14}], "startLifetime": [0.3, 0.55],
        "startSpeed": [1.5, 3.5], "startSize": [0.1, 0.22], "spread": 360, "drag": 2.5,
        "startColor": "#FFF3B0", "endColor": rgba("#FFD23F", 0), "shape": "Square",
        "startRotation": [0, 45], "endSizeScale": 0.3}])


def hud():
    cross = [node("crossV", [rect([30, 86], position=[0, 4]), image("#E63946", corner=8)]),
             node("crossH", [rect([86, 30], position=[0, 4]), image("#E63946", corner=8)])]
    shield = [node("shield", [rect([70, 84], position=[0, 6]),
                              image("#FFFFFF", "Polygon", polygon=[[0.5, 0], [0.05, 0.35],
                                                                   [0.05, 0.9], [0.5, 1],
                                                                   [0.95, 0.9], [0.95, 0.35]])])]
    coins = node("coins", [
        rect([320, 96], [0, 1], [0, 1], [48, -48], pivot=[0, 1]),
        image(rgba("#1E2A44", 0.92), corner=48, outlineWidth=3,
              outlineColor=rgba("#FFFFFF", 0.18)),
    ], [
        node("icon", [rect([70, 70], [0, 0.5], [0, 0.5], [50, 0]),
                      image("#FFD23F", "Circle", outlineWidth=7, outlineColor="#C9971C")],
             [coin_sparkle()]),
        node("value", [rect([210, 80], [0, 0.5], [0, 0.5], [200, 0]),
                       text("0", 44, align="MiddleLeft")]),
    ])
    return node("HUD", [rect([0, 0], [0, 0], [1, 1])], [
        coins,
        item_button("healButton", 48, "#FFFFFF", cross),
        item_button("shieldButton", 220, "#2E9BFF", shield),
    ])


def tutorial():
    backdrop = node("bgTutorialItem", [rect([0, 0], [0, 0], [1, 1]),
                                        image(rgba("#000000", 0.55), "Rect")], active=False)

    def card(name, words, active):
        return node(name, [rect([820, 120], position=[0, -60])],
                    [node("text", [rect([820, 120]), text(words, 40)])], active=active)

    panel = node("tutorialItem", [
        rect([900, 340], position=[0, 40]),
        image("#1E2A44", corner=36, outlineWidth=4, outlineColor=rgba("#FFFFFF", 0.2)),
    ], [
        node("title", [rect([820, 100], position=[0, 90]), text("HEAL ITEM", 60, "#FFD23F")]),
        card("tutorialItem1", "Tap the heart to heal!", False),
        card("tutorialItem2", "You are hurt: tap the heart now!", False),
    ], active=False)
    return [backdrop, panel]


def panels():
    """The match screens' nodes, children of the canvas, drawn in this order."""
    return [hud()] + tutorial()


def manager_fields():
    """UIManager's references into these panels."""
    return {
        "healTxtModeCampainPanel": "Canvas/HUD/healButton/count/value",
        "shieldTxtModeCampainPanel": "Canvas/HUD/shieldButton/count/value",
        "goldMainPanel": "Canvas/HUD/coins/icon",
        "goldTxtMainPanel": "Canvas/HUD/coins/value",
        "goldEffectMainPanel": "Canvas/HUD/coins/icon/sparkle",
    }


def language_labels():
    """LanguageManager's references to the labels of these panels, by label name."""
    return {}
