"""Screens of the start-up and the services: the reward break that stands in for a rewarded
video. Each is its own canvas drawn above the game's, so it covers the whole screen and takes
every touch while it shows."""
from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text

NAVY, TRACK = "#1E2A44", "#0E1626"
GOLD, GOLD_RIM = "#FFD23F", "#C9971C"
RED, RED_EDGE = "#E63946", "#A3202B"
CAPTION = "#9FB3D9"


def label(name, value, size, box, position=(0, 0), color="#FFFFFF", anchor=None):
    extra = {"resizeTextForBestFit": True, "resizeTextMinSize": int(size * 0.5),
             "horizontalOverflow": "Overflow"}
    r = rect(list(box), anchor, anchor, list(position)) if anchor else \
        rect(list(box), position=list(position))
    return node(name, [r, text(value, size, color, **extra)])


def close_button(name="closeBtn"):
    """The red close circle with a white cross, in the upper-right corner (48-unit margin)."""
    cross = [node("bar%d" % i, [rect([70, 16]), image("#FFFFFF", corner=8, raycastTarget=False)],
                  rotation=angle) for i, angle in enumerate((45, -45))]
    return node(name, [
        rect([120, 120], [1, 1], [1, 1], [-48 - 60, -48 - 60]),
        image(RED_EDGE, "Circle"),
        {"type": "Button"},
        {"type": "UIEffect"},
    ], [node("face", [rect([120, 112], position=[0, 4]), image(RED, "Circle", raycastTarget=False)],
             cross)])


def reward_break():
    """The countdown before a reward: a dimmed screen, a big number in a draining gold ring, a
    line saying what is coming, and the close button that gives the reward up."""
    ring = 460
    return node("RewardBreak", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingLayer": "UI",
         "orderInLayer": 200},
        rect([1920, 1080]),
        {"type": "RewardBreak", "countdownTxt": "ring/count", "ring": "ring/fill",
         "titleTxt": "title", "secondsTxt": "ring/seconds", "closeBtn": "closeBtn"},
        back_control("closeBtn"),
    ], [
        node("backdrop", [rect([0, 0], [0, 0], [1, 1]), image(rgba("#000000", 0.78), "Rect")]),
        label("title", "Your reward is on its way", 64, [1400, 110], (0, 380)),
        node("ring", [rect([ring, ring], position=[0, -20])], [
            node("glow", [rect([ring + 140, ring + 140]),
                          image(rgba(GOLD, 0.10), "Circle", raycastTarget=False)]),
            node("track", [rect([ring, ring]), image(TRACK, "Circle", raycastTarget=False)]),
            node("fill", [rect([ring, ring]),
                          image(GOLD, "Circle", imageType="Filled", fillMethod="Radial360",
                                fillOrigin=0, fillClockwise=False, fillAmount=1,
                                raycastTarget=False)]),
            node("face", [rect([ring - 64, ring - 64]),
                          image(NAVY, "Circle", outlineWidth=6,
                                outlineColor=rgba("#FFFFFF", 0.16), raycastTarget=False)]),
            label("count", "5", 220, [300, 240], (0, 24), GOLD),
            label("seconds", "seconds", 40, [320, 60], (0, -110), CAPTION),
        ]),
        close_button(),
    ], active=False)


def write_all(out):
    from jsonfmt import write
    write(out, "templates/ui/reward_break.json", reward_break(),
          "The reward break (tools/ui_services.py): the countdown that stands in for a rewarded\n"
          "video. The services bridge builds it on the first request and keeps it for the run.")
