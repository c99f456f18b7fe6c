"""The revive offer: a modal card over the dimmed match asking "Continue?", with the level, a
round countdown, the green video button, the 500-coin button and, after three seconds, the
decline. The panel's ReviveController runs it; its buttons are wired by the controller."""
from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text
from ui_results import (CAPTION, GOLD, GOLD_RIM, GREEN, GREEN_EDGE, NAVY, NAVY_DEEP, ORANGE,
                        ORANGE_EDGE, PANEL, TRACK, backdrop, card, coin, label, play_badge,
                        ribbon)

# Seconds the offer lasts; the decline button shows from the third.
TIME_COUNT_DOWN = 8


def offer_button(name, size, position, color, edge, icon, caption_name, caption, caption_x,
                 caption_size=46, dimmable=False):
    """A rounded button with a darker bottom edge; the controller wires its press."""
    w, h = size
    components = [rect(list(size), position=list(position)), image(edge, corner=h * 0.32),
                  {"type": "Button"}, {"type": "UIEffect"}]
    if dimmable:
        components.append({"type": "CanvasGroup", "alpha": 1})
    return node(name, components, [
        node("face", [rect([0, -10], [0, 0], [1, 1], [0, 5]),
                      image(color, corner=h * 0.32, raycastTarget=False)]),
        node("shine", [rect([-24, h * 0.28], [0, 1], [1, 1], [0, -14], pivot=[0.5, 1]),
                       image(rgba("#FFFFFF", 0.16), corner=h * 0.14, raycastTarget=False)]),
    ] + icon + [label(caption_name, caption, caption_size, [w - 150, h - 30], (caption_x, 6))])


def countdown():
    """A gold ring that empties as the time runs out, the seconds in its middle."""
    return node("countdown", [rect([300, 300], position=[0, 20])], [
        node("track", [rect([0, 0], [0, 0], [1, 1]),
                       image(TRACK, "Circle", raycastTarget=False)]),
        node("progress", [rect([0, 0], [0, 0], [1, 1]),
                          image(GOLD, "Circle", raycastTarget=False, imageType="Filled",
                                fillMethod="Radial360", fillOrigin=0, fillAmount=1)]),
        node("inner", [rect([236, 236]),
                       image(NAVY_DEEP, "Circle", outlineWidth=4, outlineColor=GOLD_RIM,
                             raycastTarget=False)]),
        node("time", [rect([220, 150], position=[0, 4]), text(str(TIME_COUNT_DOWN), 120, GOLD)]),
    ])


def revive_panel():
    video = offer_button("reviveBtn", [470, 136], [-255, -232], GREEN, GREEN_EDGE,
                         [play_badge([-170, 5])], "label", "Watch video", 50)
    gold = offer_button("reviveByGoldBtn", [470, 136], [255, -232], ORANGE, ORANGE_EDGE,
                        [coin(78, [-170, 5])], "amount", "500", 50, caption_size=60,
                        dimmable=True)
    no_thanks = node("noThankBtn", [
        rect([420, 84], position=[0, -400]),
        image(rgba(NAVY_DEEP, 0.9), corner=42, outlineWidth=3, outlineColor=rgba(CAPTION, 0.5)),
        {"type": "Button"}, {"type": "UIEffect"},
    ], [label("label", "No, thanks", 40, [380, 70], (0, 0), CAPTION)], active=False)
    c = card([1120, 720], [0, 20], [
        ribbon(700, GREEN, GREEN_EDGE, "title", "Continue?", [0, 330]),
        label("level", "Level 1", 56, [700, 76], (0, 196)),
        countdown(),
        video, gold,
    ], color=NAVY)
    return node("revivePanel", [
        rect([0, 0], [0, 0], [1, 1]),
        {"type": "ReviveController", "revivePanel": PANEL + "revivePanel",
         "noThankBtn": REVIVE + "noThankBtn", "level": CARD + "level",
         "time": CARD + "countdown/time", "progress": CARD + "countdown/progress",
         "reviveBtn": CARD + "reviveBtn", "reviveByGoldBtn": CARD + "reviveByGoldBtn",
         "audioSource": PANEL + "revivePanel", "timeCountDown": TIME_COUNT_DOWN},
        {"type": "AudioSource", "clip": "stamp", "volume": 0.8},
        back_control(REVIVE + "noThankBtn"),
    ], [backdrop(), c, no_thanks], active=False)


REVIVE = PANEL + "revivePanel/"
CARD = REVIVE + "card/"


def panels():
    return [revive_panel()]


def manager_fields():
    return {"revivePanel": PANEL + "revivePanel"}


def language_labels():
    return {
        "continueTitle": CARD + "ribbon/title",
        "continueBtn": CARD + "reviveBtn/label",
        "noThankBtn": REVIVE + "noThankBtn/label",
    }
