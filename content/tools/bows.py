"""The 35 bow templates of the catalogue (names, damage and arrow patterns from content/bows.json)
and the aiming hint's dot. The arrows they shoot are the arrow rules' own templates.

A bow hangs at its fighter's bowParent, the bow arm's shoulder, upside down (y scale -1): the
bow's angle counts downwards, as the shot's does (an angle of 55 degrees is the rest pose with
the bow lowered in front, a negative one aims up). Its `centre` is that pivot; the
shaft (`BowShaft`) turns on a circle of radius 1.95 around it with the aim, so the grip, just in
front of the shaft's origin, sits where the straight bow arm (2 x 1.0) ends. In the shaft's space
+x is the aim: the limbs curve back towards the archer and the string joins their tips."""
import json
import math
import os

from fighters import CHARACTER, LAYER_LOOSE
from shapes import arc, circle, line, node, polygon, rgba

SHAFT_RADIUS = 1.95
BOW_ARC_R = 1.0
BOW_ARC_CENTRE = (0.05 - BOW_ARC_R, 0.0)   # the limbs' middle is the grip
BOW_SPAN = 48                # degrees either side of the grip
TIP = (BOW_ARC_CENTRE[0] + BOW_ARC_R * math.cos(math.radians(BOW_SPAN)),
       BOW_ARC_R * math.sin(math.radians(BOW_SPAN)))
NOCK_X = TIP[0]
DRAW_BACK = 0.9              # the fully drawn nock, behind the rest point
BOW_ORDER = 9

# Colours per bow: the limb, its darker edge, and an accent (tips, bands, gems).
WOOD_LIGHT = ("#C8955A", "#8A5A2E", "#F2D9A6")
WOOD = ("#A0693A", "#6E4523", "#E8C28A")
WOOD_DARK = ("#7A4A26", "#4A2C14", "#D9A55A")
IRON = ("#8D99AE", "#5F6B78", "#D6DCE4")
STEEL = ("#B0B7BF", "#6C7680", "#FFFFFF")
FIRE = ("#FF7A1A", "#B2400A", "#FFD23F")
ICE = ("#7FE7FF", "#2F9CC4", "#FFFFFF")
BOMB = ("#3A3A3A", "#1B1B1B", "#E63946")
GOLD = ("#FFD23F", "#B88A00", "#E63946")
STORM = ("#6C63FF", "#3B33B8", "#C9C6FF")
DRAGON = ("#8E1414", "#4A0808", "#FFD23F")
PINE = ("#2E7D32", "#1B4D1E", "#E63946")
REINDEER = ("#8B5A2B", "#5E3A1A", "#E63946")
CRYSTAL = ("#B9F3FF", "#5CC8E8", "#FFFFFF")
CHAMPION = ("#FFD23F", "#B88A00", "#3DDC84")

PALETTE = {
    0: WOOD_LIGHT, 1: WOOD, 2: WOOD_LIGHT, 3: WOOD, 4: FIRE, 5: ICE, 6: WOOD_DARK, 7: WOOD_LIGHT,
    8: BOMB, 9: WOOD, 10: WOOD_DARK, 11: FIRE, 12: IRON, 13: IRON, 14: WOOD_DARK, 15: ICE,
    16: STEEL, 17: STEEL, 18: STEEL, 19: FIRE, 20: ICE, 21: BOMB, 22: BOMB, 23: STORM, 24: FIRE,
    25: ICE, 26: BOMB, 27: FIRE, 28: DRAGON, 29: BOMB, 30: GOLD, 31: CRYSTAL, 32: PINE,
    33: REINDEER, 34: CHAMPION,
}


def bow_shapes(bow, palette):
    limb, edge, accent = palette
    c, r = BOW_ARC_CENTRE, BOW_ARC_R
    shapes = [
        arc(c, r, -BOW_SPAN, BOW_SPAN, 0.26, edge, 0.1),
        arc(c, r, -BOW_SPAN + 2, BOW_SPAN - 2, 0.17, limb, 0.06),
        line((0.02, -0.18), (0.02, 0.18), 0.22, "#3B2A1C", round_caps=False),
    ]
    tx, ty = TIP
    for sy in (1, -1):
        shapes.append(circle((tx, sy * ty), 0.07, accent))
    if bow.get("isFireArrow"):
        for sy in (1, -1):
            shapes.append(polygon([(tx + 0.02, sy * (ty - 0.12)), (tx + 0.24, sy * (ty + 0.1)),
                                   (tx - 0.04, sy * (ty + 0.02))], accent))
    if bow.get("isIceArrow"):
        for sy in (1, -1):
            shapes.append(polygon([(tx - 0.1, sy * ty), (tx + 0.05, sy * (ty + 0.22)),
                                   (tx + 0.12, sy * ty), (tx + 0.05, sy * (ty - 0.12))],
                                  rgba(accent, 0.9)))
    if bow.get("isBombArrow"):
        for sy in (1, -1):
            shapes.append(line((-0.06, sy * 0.38), (-0.16, sy * 0.52), 0.1, accent))
    if bow["id"] >= 30:
        shapes.append(circle((0.04, 0.0), 0.1, accent))
    return shapes


def arrow_of(bow):
    """The arrow template a bow shoots (templates/arrows/, written with the arrow rules)."""
    for flag, name in (("isFireArrow", "fire_arrow"), ("isIceArrow", "ice_arrow"),
                       ("isBombArrow", "bomb_arrow")):
        if bow.get(flag):
            return "templates/arrows/" + name
    return "templates/arrows/arrow"


def is_special(bow):
    return any(bow.get(k) for k in ("isDoubleArrowDiscrete", "isDoubleArrowTogether",
                                    "isTrippleArrowDiscrete", "isTrippleArrowTogether",
                                    "isFireArrow", "isIceArrow", "isBombArrow"))


def bow_template(bow):
    palette = PALETTE[bow["id"]]
    tx, ty = TIP
    shaft = node("BowShaft", [
        {"type": "ShapeRenderer", "sortingLayer": CHARACTER, "orderInLayer": BOW_ORDER,
         "shapes": bow_shapes(bow, palette)},
    ], [
        node("grip", position=[0.05, 0]),
        node("top", position=[tx, ty]),
        node("bottom", position=[tx, -ty]),
        node("minDraw", position=[NOCK_X, 0]),
        node("maxDraw", position=[NOCK_X - DRAW_BACK, 0]),
        node("string", [{"type": "LineRenderer", "sortingLayer": CHARACTER,
                         "orderInLayer": BOW_ORDER - 1, "useWorldSpace": False, "width": 0.045,
                         "color": "#F4F1E8", "positions": [[0, 0], [0, -2 * ty]]}],
             position=[tx, ty]),
    ], position=[SHAFT_RADIUS, 0])
    fields = {
        "type": "BowScript", "rigid": "", "damage": bow["damage"], "maxAngle": 70,
        "centre": "centre", "BowShaft": "BowShaft", "armFollow": "BowShaft/grip",
        "TopAnchor": "BowShaft/top", "BottomAnchor": "BowShaft/bottom",
        "MinDrawAnchor": "BowShaft/minDraw", "MaxDrawAnchor": "BowShaft/maxDraw",
        "bowStringLineRenderer1": "BowShaft/string",
        # Drawing and firing values.
        "idAnim": bow["idAnim"], "isAddItem": is_special(bow), "range": 12,
        "ratioPerForce": 6.5, "maxForce": 5, "diffYToTrippleArrow": 0.32,
        "diffAngleToTrippleArrow": 1.2, "timeDie": 2, "timeFreeze": 2, "damageFreeze": 0,
        "hintFire": "templates/effects/hint_dot",
        "Arrow": arrow_of(bow),
    }
    for flag in ("isDoubleArrowDiscrete", "isDoubleArrowTogether", "isTrippleArrowDiscrete",
                 "isTrippleArrowTogether", "isFireArrow", "isIceArrow", "isBombArrow"):
        if bow.get(flag):
            fields[flag] = True
    return node("Bow" + str(bow["id"]), [
        fields,
        # The bow's own body: a dropped bow falls and lands on the platforms.
        {"type": "Rigidbody2D", "simulated": False, "mass": 1, "angularDrag": 0.3},
        {"type": "BoxCollider2D", "size": [0.5, 1.5], "offset": [SHAFT_RADIUS - 0.2, 0]},
    ], [node("centre"), shaft], layer=LAYER_LOOSE, scale=[1, -1, 1])


def hint_dot():
    return node("hintDot", [{"type": "ShapeRenderer", "sortingLayer": "Effect", "orderInLayer": 0,
                             "shapes": [circle((0, 0), 0.11, rgba("#FFFFFF", 0.85)),
                                        circle((0, 0), 0.05, "#FFFFFF")]}], tag="HintFire")


def catalogue(content_root):
    with open(os.path.join(content_root, "bows.json"), encoding="utf-8") as f:
        bows = json.load(f)["bows"]
    return [("templates/bows/%02d_%s.json" % (b["id"], b["name"].lower().replace("'", "")
                                              .replace(" ", "_")), bow_template(b)) for b in bows]


def names(content_root):
    return [name[:-5] for name, _ in catalogue(content_root)]


def write_all(out):
    from jsonfmt import write
    for name, t in catalogue(out):
        write(out, name, t, "A bow of the catalogue (tools/bows.py; numbers from bows.json).")
    write(out, "templates/effects/hint_dot.json", hint_dot(),
          "One dot of the aiming hint (tools/bows.py).")
