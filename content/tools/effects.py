"""The effect templates of the match record (blood, special arrows, the bomb's explosion, flames,
the teleport flash), the flying coin, and the world-space pieces of the match screen: the health
bar, the headshot banner and the damage number."""
from fighters import LAYER_COIN, LAYER_UI
from shapes import circle, line, node, polygon, rgba, ring, shape_renderer

EFFECT = "Effect"
BLOOD, BLOOD_DARK = "#B3122E", "#6E0A1C"
FIRE, FIRE_HOT, FIRE_END = "#FF7A1A", "#FFD23F", "#FF3B1A"
ICE = "#7FE7FF"


def particles(order=0, **fields):
    c = {"type": "ParticleSystem", "sortingLayer": EFFECT, "orderInLayer": order}
    c.update(fields)
    return c


def burst(count, time=0):
    return {"time": time, "count": count}


def blood(name, count, speed, size):
    return node(name, [particles(
        5, playOnAwake=False, duration=0.4, emissionRate=0, bursts=[burst(count)],
        startLifetime=[0.35, 0.75], startSpeed=speed, startSize=size, direction=90, spread=170,
        gravity=[0, -22], drag=0.5, startColor=BLOOD, endColor=rgba(BLOOD_DARK, 0),
        endSizeScale=0.6, maxParticles=80)])


def fire_arrow():
    glow = node("glow", [shape_renderer([circle((0, 0), 0.32, rgba(FIRE, 0.35)),
                                         circle((0, 0), 0.16, rgba(FIRE_HOT, 0.6))], EFFECT, 1)])
    return node("effectFireArrow", [particles(
        3, looping=True, duration=1, emissionRate=50, startLifetime=[0.18, 0.35],
        startSpeed=[0.4, 1.2], startSize=[0.18, 0.34], direction=90, spread=60, emitRadius=0.08,
        startColor=FIRE_HOT, endColor=rgba(FIRE_END, 0), endSizeScale=0.2, maxParticles=60)],
        [glow])


def ice_arrow():
    crystal = [
        circle((0, 0), 0.34, rgba(ICE, 0.3)),
        polygon([(-0.26, 0), (0, 0.2), (0.3, 0), (0, -0.2)], rgba(ICE, 0.85)),
        polygon([(-0.1, 0), (0, 0.08), (0.12, 0), (0, -0.08)], rgba("#FFFFFF", 0.9)),
    ]
    return node("effectIceArrow", [
        shape_renderer(crystal, EFFECT, 2),
        particles(3, looping=True, duration=1, emissionRate=18, startLifetime=[0.3, 0.6],
                  startSpeed=[0.2, 0.6], startSize=[0.06, 0.14], spread=360, emitRadius=0.2,
                  startColor="#FFFFFF", endColor=rgba(ICE, 0), shape="Square",
                  startRotation=[0, 45], maxParticles=30),
    ])


def explosion():
    """An expanding orange ring, a flash, sparks and smoke puffs. The smoke lives longest, so the
    whole effect is gone when it is."""
    ring_of_fire = node("ring", [particles(
        6, duration=0.4, emissionRate=0, bursts=[burst(60)], startLifetime=[0.3, 0.34],
        startSpeed=[11, 11], startSize=[0.55, 0.55], spread=360, drag=2.6,
        startColor="#FFB347", endColor=rgba(FIRE_END, 0), endSizeScale=0.3, maxParticles=80)])
    flash = node("flash", [particles(
        7, duration=0.2, emissionRate=0, bursts=[burst(1)], startLifetime=[0.14, 0.14],
        startSpeed=[0, 0], startSize=[3.4, 3.4], spread=0, startColor=rgba("#FFF1B8", 0.9),
        endColor=rgba("#FF9F1C", 0), endSizeScale=1.7, maxParticles=2)])
    sparks = node("sparks", [particles(
        8, duration=0.4, emissionRate=0, bursts=[burst(26)], startLifetime=[0.25, 0.55],
        startSpeed=[6, 15], startSize=[0.1, 0.2], spread=360, drag=1.2, gravity=[0, -8],
        startColor="#FFF6C8", endColor=rgba("#FF9F1C", 0), endSizeScale=0.4, maxParticles=40)])
    return node("effectExplosion", [
        particles(4, duration=0.6, emissionRate=0, bursts=[burst(9, 0.06), burst(6, 0.16)],
                  startLifetime=[0.8, 1.3], startSpeed=[1.2, 3.0], startSize=[0.7, 1.3],
                  spread=360, emitRadius=0.9, drag=1.6, gravity=[0, 1.8],
                  startColor=rgba("#7A7570", 0.55), endColor=rgba("#3C3A38", 0),
                  endSizeScale=2.0, maxParticles=30),
        {"type": "ParticleCallBack"},
    ], [ring_of_fire, flash, sparks])


def flames(name, rate, radius, life, speed, size, smoke=False):
    # Small bright cores inside the big licks of flame.
    kids = [node("core", [particles(
        5, looping=True, duration=1, emissionRate=rate * 0.6, startLifetime=[life[0] * 0.5,
                                                                              life[1] * 0.6],
        startSpeed=[speed[0] * 0.6, speed[1] * 0.8], startSize=[size[0] * 0.4, size[1] * 0.5],
        direction=90, spread=20, emitRadius=radius * 0.7, startColor="#FFF6C8",
        endColor=rgba("#FFD23F", 0), endSizeScale=0.2, maxParticles=int(rate * life[1]) + 10)])]
    if smoke:
        kids.append(node("smoke", [particles(
            2, looping=True, duration=1, emissionRate=12, startLifetime=[1.0, 1.6],
            startSpeed=[1.0, 2.0], startSize=[0.7, 1.2], direction=90, spread=25,
            emitRadius=radius * 0.6, startColor=rgba("#4A4644", 0.55),
            endColor=rgba("#2A2827", 0), endSizeScale=2.0, maxParticles=30)]))
    return node(name, [particles(
        4, looping=True, duration=1, emissionRate=rate, startLifetime=life, startSpeed=speed,
        startSize=size, direction=90, spread=28, emitRadius=radius, startColor="#FFA22E",
        endColor=rgba(FIRE_END, 0), endSizeScale=0.15, maxParticles=int(rate * life[1]) + 20)],
        kids)


def teleport_flash():
    return node("effectTeleport", [particles(
        6, playOnAwake=False, duration=0.5, emissionRate=0, bursts=[burst(40), burst(20, 0.1)],
        startLifetime=[0.35, 0.7], startSpeed=[2, 7], startSize=[0.2, 0.45], spread=360,
        emitRadius=0.8, drag=2, startColor="#E0AAFF", endColor=rgba("#7B2CBF", 0),
        endSizeScale=0.2, shape="Square", startRotation=[0, 45], maxParticles=80)],
        active=False)


def coin():
    shapes = [
        circle((0, 0), 0.34, "#C9971C"),
        circle((0, 0.02), 0.28, "#FFD23F"),
        ring((0, 0.02), 0.19, 0.05, "#E8B22A"),
        line((-0.08, 0.16), (0.06, 0.2), 0.06, rgba("#FFFFFF", 0.8)),
    ]
    return node("coin", [
        shape_renderer(shapes, "WorldUI", 2),
        # A light coin: the drop pushes it with a force over one physics step.
        {"type": "Rigidbody2D", "mass": 0.15, "gravityScale": 1.4, "angularDrag": 0.5},
        {"type": "CircleCollider2D", "radius": 0.3, "bounciness": 0.45, "friction": 0.3},
        {"type": "CoinEffect", "minSpeed": 18, "maxSpeed": 26},
    ], layer=LAYER_COIN)


# ---- the match screen's world-space pieces (children of the canvas, reference units) ----

def rect(size, anchor_min=None, anchor_max=None, position=None, pivot=None):
    c = {"type": "RectTransform", "sizeDelta": list(size)}
    if anchor_min:
        c["anchorMin"] = list(anchor_min)
    if anchor_max:
        c["anchorMax"] = list(anchor_max)
    if position:
        c["anchoredPosition"] = list(position)
    if pivot:
        c["pivot"] = list(pivot)
    return c


def health_bar():
    """A rounded dark track with a bright fill; spawning scales it to (0.5, 0.6)."""
    fill = node("fill", [
        rect([-12, -12], [0, 0], [1, 1]),
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 12, "color": "#3DDC84",
         "imageType": "Filled", "fillMethod": "Horizontal", "raycastTarget": False},
    ])
    shine = node("shine", [
        rect([-40, 6], [0, 1], [1, 1], [0, -10]),
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 4,
         "color": rgba("#FFFFFF", 0.25), "raycastTarget": False},
    ])
    return node("healthBar", [
        rect([300, 36]),
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 18, "color": "#0E1626",
         "outlineWidth": 3, "outlineColor": rgba("#FFFFFF", 0.55), "raycastTarget": False},
        {"type": "HeathBar"},
    ], [fill, shine])


def headshot():
    text = {"type": "Text", "text": "HEADSHOT!", "fontSize": 84, "bold": True,
            "color": "#FFD23F", "effect": "Outline", "effectColor": "#7A1F00",
            "effectSize": 0.12, "horizontalOverflow": "Overflow", "raycastTarget": False}
    return node("headShot", [
        rect([900, 180]),
        {"type": "TweenUI", "isScale": True, "timeTweenY": 0.25},
    ], [
        node("shadow", [rect([900, 180], position=[8, -10]),
                        dict(text, color=rgba("#000000", 0.35), effect="None")]),
        node("label", [rect([900, 180]), text]),
        node("sound", [{"type": "AudioSource", "clip": "headshotHit", "playOnAwake": True}]),
    ], rotation=6)


def damage_number():
    return node("damageNumber", [
        rect([320, 120]),
        {"type": "Text", "text": "-10", "fontSize": 76, "bold": True, "color": "#FFFFFF",
         "effect": "Outline", "effectColor": "#1B1B1B", "effectSize": 0.14,
         "horizontalOverflow": "Overflow", "raycastTarget": False},
        {"type": "TweenUI", "isScale": True, "timeTweenY": 0.2},
        # It flies on its own body: thrown up and back, it arcs and falls away.
        {"type": "Rigidbody2D", "gravityScale": 4, "drag": 0.8},
    ], layer=LAYER_UI)


TEMPLATES = {
    "templates/effects/blood_body.json": lambda: blood("effectBloodBody", 16, [3, 7],
                                                       [0.1, 0.22]),
    "templates/effects/blood_head.json": lambda: blood("effectBloodHead", 28, [4, 9],
                                                       [0.12, 0.28]),
    "templates/effects/fire_arrow.json": fire_arrow,
    "templates/effects/ice_arrow.json": ice_arrow,
    "templates/effects/explosion.json": explosion,
    "templates/effects/small_fire.json": lambda: flames("effectSmallFire", 55, 0.45, [0.4, 0.7],
                                                        [1.0, 2.2], [0.35, 0.65]),
    "templates/effects/big_fire.json": lambda: flames("effectBigFire", 110, 1.1, [0.6, 1.0],
                                                      [1.5, 3.0], [0.6, 1.1], smoke=True),
    "templates/effects/teleport.json": teleport_flash,
    "templates/effects/coin.json": coin,
    "templates/ui/health_bar.json": health_bar,
    "templates/ui/headshot.json": headshot,
    "templates/ui/damage_number.json": damage_number,
}


def write_all(out):
    from jsonfmt import write
    for name, make in TEMPLATES.items():
        write(out, name, make(), "An effect or floating piece of the match (tools/effects.py).")
