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


def frame_rate():
    """The frame-rate line in the upper left corner, over every scene; touches pass through."""
    return node("FrameRateDisplay", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingLayer": "UI",
         "orderInLayer": 300},
        rect([1920, 1080]),
        {"type": "FrameRateDisplay", "label": "line"},
    ], [
        node("line", [rect([560, 64], [0, 1], [0, 1], [24 + 280, -20 - 32]),
                      text("16.7 ms (60 fps)", 40, "#FFE600", align="MiddleLeft")]),
    ])


def write_all(out):
    from jsonfmt import write
    write_scenes(out)
    write(out, "templates/ui/reward_break.json", reward_break(),
          "The reward break (tools/ui_services.py): the countdown that stands in for a rewarded\n"
          "video. The services bridge builds it on the first request and keeps it for the run.")
    write(out, "templates/ui/frame_rate.json", frame_rate(),
          "The frame-rate display (tools/ui_services.py): the yellow line in the upper left corner,\n"
          "built by the services bridge and kept over every scene.")


# ---- Start-up scenes ----

TEAL, TEAL_EDGE = "#2EC4B6", "#1E8C82"
ORANGE, ORANGE_EDGE = "#FF9F1C", "#C7740A"


def answer_button(name, position, color, edge, caption):
    w, h = 560, 124
    return node(name, [
        rect([w, h], position=list(position)),
        image(edge, corner=40),
        {"type": "Button"},
        {"type": "UIEffect"},
    ], [
        node("face", [rect([0, -10], [0, 0], [1, 1], [0, 5]),
                      image(color, corner=40, raycastTarget=False)]),
        label("label", caption, 46, [w - 50, h - 30], (0, 6)),
    ])


def consent_panel():
    """The first-run question: may usage statistics be kept on this computer."""
    w, h = 1320, 660
    return node("consentPanel", [rect([0, 0], [0, 0], [1, 1]), back_control(
        "Canvas/consentPanel/card/noButton")], [
        node("backdrop", [rect([0, 0], [0, 0], [1, 1]), image(rgba("#000000", 0.55), "Rect")]),
        node("card", [rect([w, h], position=[0, -20])], [
            node("shadow", [rect([w + 12, h + 12], position=[0, -14]),
                            image(rgba("#000000", 0.35), corner=56, raycastTarget=False)]),
            node("face", [rect([0, 0], [0, 0], [1, 1]),
                          image(NAVY, corner=48, outlineWidth=4,
                                outlineColor=rgba("#FFFFFF", 0.18))]),
            label("title", "Usage statistics", 72, [w - 120, 100], (0, 220), GOLD),
            node("body", [rect([w - 160, 250], position=[0, 40]),
                          text("", 40, "#FFFFFF", bold=False, outline=False,
                               resizeTextForBestFit=True, resizeTextMinSize=26)]),
            answer_button("yesButton", (-300, -200), TEAL, TEAL_EDGE, "Yes"),
            answer_button("noButton", (300, -200), ORANGE, ORANGE_EDGE, "No"),
        ]),
    ], active=False)


def archer():
    """The menus' stick man, breathing on the hills between the name and the bar."""
    return node("archer", [
        rect([4, 4], position=[0, -215]),
        {"type": "SkeletonAnimation", "skeletonDataName": "stickman", "sortingLayer": "UI",
         "initialAnimation": "idle", "initialLoop": True},
        {"type": "SkeletonGraphicAnimtion"},
    ], scale=[95, 95, 1])


def loading_canvas():
    bar_w, bar_h = 1100, 56
    title = node("title", [rect([1000, 200], [0.5, 1], [0.5, 1], [0, -190])], [
        label("shadow", "KELVO", 170, [1000, 200], (8, -10), rgba(TRACK, 0.45)),
        node("word", [rect([1000, 200]),
                      text("KELVO", 170, GOLD, effect="Outline", effectColor="#5A3A06",
                           effectSize=0.12)]),
    ])
    bar = node("bar", [
        rect([bar_w, bar_h], [0.5, 0], [0.5, 0], [0, 170]),
        image(TRACK, corner=bar_h // 2, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.22)),
    ], [
        node("fill", [rect([-10, -10], [0, 0], [1, 1]),
                      image(GOLD, corner=bar_h // 2 - 5, imageType="Filled",
                            fillMethod="Horizontal", fillAmount=0, raycastTarget=False)]),
        node("shine", [rect([-30, 8], [0, 1], [1, 1], [0, -12]),
                       image(rgba("#FFFFFF", 0.28), corner=4, raycastTarget=False)]),
        label("percent", "0%", 44, [200, 60], (bar_w / 2 + 110, 0)),
        label("loading", "Loading", 44, [600, 60], (0, 80)),
    ])
    return node("Canvas", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingLayer": "UI"},
        rect([1920, 1080]),
    ], [title, archer(), bar, consent_panel()])


def firework(name, position, colors, interval):
    """A burst of sparks high in the sky over the hills, again every `interval` seconds."""
    from effects import EFFECT
    sparks = {"type": "ParticleSystem", "sortingLayer": EFFECT, "orderInLayer": 2,
              "playOnAwake": False, "duration": 0.3, "emissionRate": 0,
              "bursts": [{"time": 0, "count": 70}], "startLifetime": [0.9, 1.4],
              "startSpeed": [4, 7.5], "startSize": [0.2, 0.34], "spread": 360, "drag": 1.4,
              "gravity": [0, -2.2], "startColor": colors[0], "endColor": rgba(colors[1], 0),
              "endSizeScale": 0.35, "maxParticles": 80}
    return node(name, [sparks, {"type": "FireWorkController", "firework": name,
                                "playOnShow": True, "interval": interval}],
                position=list(position))


def loading_scene():
    import scenes
    c = "Canvas/consentPanel/card/"
    return {"nodes": [
        scenes.camera(),
        scenes.background(0),
        scenes.clouds(0),
        firework("fireworkLeft", (-7, 2.5, 0), ("#FFD23F", "#FF6B6B"), 2.6),
        firework("fireworkRight", (8.5, 3.5, 0), ("#7FDBFF", "#B388FF"), 3.4),
        node("LoadingManager", [{
            "type": "LoadingManager", "imgProgress": "Canvas/bar/fill",
            "txtPercent": "Canvas/bar/percent", "txtLoading": "Canvas/bar/loading",
            "consentPanel": "Canvas/consentPanel", "consentYesBtn": c + "yesButton",
            "consentNoBtn": c + "noButton", "consentTitleTxt": c + "title",
            "consentBodyTxt": c + "body", "consentYesTxt": c + "yesButton/label",
            "consentNoTxt": c + "noButton/label", "sceneToLoad": 2}]),
        loading_canvas(),
    ]}


def bootstrap_scene():
    """The first scene: the services bridge and the remote settings, each on its own node and
    kept for the whole run, and the object that moves on to the loading scene."""
    return {"nodes": [
        node("TriTraManager", [{"type": "TriTraManager"}]),
        node("BridgeController", [{"type": "BridgeController"}]),
        node("RemoteConfig", [{"type": "RemoteConfig", "platform": "android_"}]),
    ]}


def write_scenes(out):
    from jsonfmt import write
    write(out, "scenes/bootstrap.json", bootstrap_scene(),
          "The bootstrap scene (tools/ui_services.py).")
    write(out, "scenes/loading.json", loading_scene(),
          "The loading scene (tools/ui_services.py): sky, hills, the game's name, an archer, the\n"
          "gold progress bar and the first-run consent question.")
