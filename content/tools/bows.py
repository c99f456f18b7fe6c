"""The 35 bow templates of the catalogue (names, damage and arrow patterns from content/bows.json)
and the aiming hint's dot. The arrows they shoot are the arrow rules' own templates.

A bow hangs at its fighter's bowParent, the bow arm's shoulder, upside down (y scale -1): the
bow's angle counts downwards, as the shot's does (an angle of 55 degrees is the rest pose with
the bow lowered in front, a negative one aims up). Its `centre` is that pivot; the
shaft (`BowShaft`) turns on a circle of radius 1.95 around it with the aim, so the grip, just in
front of the shaft's origin, sits where the straight bow arm (2 x 1.0) ends. In the shaft's space
+x is the aim: the limbs curve back towards the archer and the string joins their tips.

Bows of the catalogue differ in colour, limb length and weight, recurved tips and ornaments;
bows that shoot several arrows carry lines along (at once) or bands across (one after another)
their limbs, and the special arrow shows at the tips as flames, frost or a fuse."""
import json
import math
import os

from fighters import CHARACTER, LAYER_LOOSE
from shapes import arc, circle, line, node, polygon, rgba

SHAFT_RADIUS = 1.95
GRIP_X = 0.05                # the bow arm's hand, where the limbs meet
BOW_ORDER = 9

# The arrows (templates/arrows/) have their origin in the middle, the nock 1.25 behind it and the
# point 0.85 ahead. At rest the nock sits on the straight string; fully drawn the point is just
# past the grip.
ARROW_NOCK_BEHIND = 1.25
ARROW_POINT_AHEAD = 0.85
FULL_DRAW_X = GRIP_X + 0.07 - ARROW_POINT_AHEAD

# Shooting, the same for every bow so that the hint and the opponents' aim feel alike whatever
# is equipped. With the arrows' gravity of 55, a full pull (5 units of finger) at 45 degrees
# leaves at 28 units a second each way and comes down 28.5 units on, a second later; the
# opponents' computed shots (two physics steps per unit of distance, about 25 units a second
# across) stay within the force cap.
SHOOTING = {"maxAngle": 70, "ratioPerForce": 5.6, "maxForce": 5, "range": 12,
            "diffYToTrippleArrow": 0.24, "diffAngleToTrippleArrow": 2}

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
LEATHER, LEATHER_DARK = "#3B2A1C", "#24180F"

# The limbs: arc radius and half span (degrees) by length; thickness at the grip and at the tips
# by weight.
LENGTHS = {"short": (0.9, 44), "normal": (1.0, 48), "long": (1.2, 52)}
WEIGHTS = {"slim": (0.2, 0.08), "normal": (0.26, 0.1), "heavy": (0.33, 0.12)}

# Each bow: palette, length, weight, recurve (radius of the forward curl at the tips, 0 for a
# plain arc) and its own ornaments. The arrow pattern and the special arrow add their marks.
STYLE = {
    0: (WOOD_LIGHT, "short", "slim", 0, []),
    1: (WOOD, "normal", "normal", 0.12, ["wrap"]),
    2: (WOOD_LIGHT, "long", "slim", 0, ["wrap"]),
    3: (WOOD, "normal", "normal", 0, []),
    4: (FIRE, "normal", "normal", 0.12, []),
    5: (ICE, "normal", "normal", 0.1, []),
    6: (WOOD_DARK, "normal", "heavy", 0.2, ["wrap"]),
    7: (WOOD_LIGHT, "normal", "slim", 0.16, []),
    8: (BOMB, "normal", "heavy", 0, ["rivets"]),
    9: (WOOD, "normal", "normal", 0.1, ["wrap"]),
    10: (WOOD_DARK, "long", "normal", 0.14, ["wrap", "feather"]),
    11: (FIRE, "normal", "slim", 0.16, []),
    12: (IRON, "long", "normal", 0, ["bands"]),
    13: (IRON, "normal", "heavy", 0.12, ["bands"]),
    14: (WOOD_DARK, "normal", "normal", 0.18, []),
    15: (ICE, "long", "normal", 0.14, ["gem"]),
    16: (STEEL, "normal", "slim", 0.14, ["bands"]),
    17: (STEEL, "normal", "heavy", 0, ["trident"]),
    18: (STEEL, "long", "heavy", 0.22, ["bands", "spikes"]),
    19: (FIRE, "normal", "heavy", 0.18, []),
    20: (ICE, "normal", "normal", 0.18, ["gem"]),
    21: (BOMB, "long", "heavy", 0.14, ["bolt"]),
    22: (BOMB, "normal", "normal", 0.1, ["rivets"]),
    23: (STORM, "normal", "normal", 0.2, ["bolt"]),
    24: (FIRE, "long", "normal", 0.26, ["wings"]),
    25: (ICE, "normal", "heavy", 0.2, ["gem"]),
    26: (BOMB, "normal", "heavy", 0.16, ["rivets"]),
    27: (FIRE, "long", "heavy", 0.22, ["gem"]),
    28: (DRAGON, "long", "heavy", 0.28, ["horns", "gem"]),
    29: (BOMB, "long", "heavy", 0.24, ["spikes", "skull"]),
    30: (GOLD, "normal", "heavy", 0.24, ["crown", "gem"]),
    31: (CRYSTAL, "long", "normal", 0.2, ["shards", "gem"]),
    32: (PINE, "normal", "normal", 0.12, ["needles", "berries"]),
    33: (REINDEER, "normal", "heavy", 0, ["antlers", "nose"]),
    34: (CHAMPION, "long", "heavy", 0.24, ["laurel", "star"]),
}


def polar(center, r, degrees):
    a = math.radians(degrees)
    return (center[0] + r * math.cos(a), center[1] + r * math.sin(a))


class Limbs:
    """Where a bow's limbs run in the shaft's space: the arc through the grip, its tips and the
    forward curls (recurves) that end where the string is tied."""

    def __init__(self, length, recurve):
        self.r, self.span = LENGTHS[length]
        self.centre = (GRIP_X - self.r, 0.0)
        self.recurve = recurve
        self.tip = polar(self.centre, self.r, self.span)
        self.sweep = 100  # degrees the curl turns through
        if recurve:
            self.curl_centre = polar(self.tip, recurve, self.span)
            self.end = polar(self.curl_centre, recurve, self.span + 180 - self.sweep)
        else:
            self.end = self.tip

    def at(self, share):
        """A point of the top limb, `share` of the way from the grip to the tip."""
        return polar(self.centre, self.r, self.span * share)

    def normal(self, share):
        a = math.radians(self.span * share)
        return (math.cos(a), math.sin(a))


def mirrored(top_shapes):
    """The top limb's shapes, and the same mirrored onto the bottom limb."""
    out = []
    for s in top_shapes:
        out.append(s)
        m = json.loads(json.dumps(s))
        if "center" in m:
            m["center"][1] = -m["center"][1]
        for key in ("from", "to"):
            if key in m:
                m[key][1] = -m[key][1]
        if "points" in m:
            m["points"] = [[p[0], -p[1]] for p in m["points"]]
        if m["type"] == "arc":
            m["start"], m["end"] = -m["end"], -m["start"]
        out.append(m)
    return out


def across(limbs, share, half, width, color):
    """A band across the top limb at `share` of its length."""
    p, n = limbs.at(share), limbs.normal(share)
    return line((p[0] - n[0] * half, p[1] - n[1] * half), (p[0] + n[0] * half, p[1] + n[1] * half),
                width, color, round_caps=False)


def extra_arrows(bow):
    if bow.get("isTrippleArrowTogether") or bow.get("isTrippleArrowDiscrete"):
        return 2
    if bow.get("isDoubleArrowTogether") or bow.get("isDoubleArrowDiscrete"):
        return 1
    return 0


def pattern_marks(bow, limbs, accent, limb_w):
    """Bows that shoot together carry a line along each limb per extra arrow; bows that shoot one
    after another a band across it per extra arrow."""
    extra = extra_arrows(bow)
    if not extra:
        return []
    if bow.get("isTrippleArrowTogether") or bow.get("isDoubleArrowTogether"):
        offsets = [0.0] if extra == 1 else [-limb_w * 0.2, limb_w * 0.2]
        return [arc(limbs.centre, limbs.r + o, 8, limbs.span - 6, 0.035, accent) for o in offsets]
    shares = [0.55] if extra == 1 else [0.42, 0.7]
    return [across(limbs, sh, limb_w * 0.55, 0.07, accent) for sh in shares]


def special_marks(bow, limbs, accent):
    """Flames, frost or a fuse: the bow's special arrow at a glance."""
    tx, ty = limbs.end
    if bow.get("isFireArrow"):
        return [polygon([(tx + 0.02, ty - 0.12), (tx + 0.26, ty + 0.12), (tx + 0.06, ty + 0.04),
                         (tx - 0.02, ty + 0.2), (tx - 0.06, ty + 0.02)], accent),
                polygon([(tx, ty - 0.06), (tx + 0.14, ty + 0.06), (tx - 0.02, ty + 0.08)],
                        "#FFF3B0")]
    if bow.get("isIceArrow"):
        return [polygon([(tx - 0.1, ty), (tx + 0.04, ty + 0.24), (tx + 0.13, ty),
                         (tx + 0.04, ty - 0.12)], rgba(accent, 0.9)),
                polygon([(tx + 0.06, ty + 0.02), (tx + 0.24, ty + 0.12), (tx + 0.1, ty - 0.04)],
                        rgba("#DFFBFF", 0.9))]
    if bow.get("isBombArrow"):
        p = limbs.at(0.3)
        return [line(p, (p[0] - 0.1, p[1] + 0.16), 0.08, "#6E4523"),
                circle((p[0] - 0.12, p[1] + 0.19), 0.06, accent),
                circle((p[0] - 0.12, p[1] + 0.19), 0.03, "#FFD23F")]
    return []


def ornaments(names, limbs, palette, limb_w):
    """A bow's own marks: on the top limb (mirrored onto the bottom one) and at the grip."""
    limb, edge, accent = palette
    tx, ty = limbs.end
    top, grip = [], []
    for name in names:
        if name == "wrap":
            top += [across(limbs, sh, limb_w * 0.5, 0.03, accent) for sh in (0.1, 0.16)]
        elif name == "bands":
            top += [across(limbs, sh, limb_w * 0.6, 0.06, accent) for sh in (0.35, 0.8)]
        elif name == "rivets":
            top += [circle(limbs.at(sh), 0.045, accent) for sh in (0.45, 0.75)]
        elif name == "feather":
            p = limbs.at(0.55)
            top.append(polygon([p, (p[0] - 0.32, p[1] + 0.02), (p[0] - 0.26, p[1] - 0.08)],
                               "#3DDC84"))
        elif name == "spikes":
            for sh in (0.5, 0.8):
                p, n = limbs.at(sh), limbs.normal(sh)
                t = (-n[1], n[0])
                top.append(polygon([(p[0] + t[0] * 0.07, p[1] + t[1] * 0.07),
                                    (p[0] + n[0] * 0.26, p[1] + n[1] * 0.26),
                                    (p[0] - t[0] * 0.07, p[1] - t[1] * 0.07)], accent))
        elif name == "bolt":
            p = limbs.at(0.55)
            top.append(polygon([(p[0] + 0.04, p[1] + 0.22), (p[0] - 0.06, p[1] + 0.02),
                                (p[0] + 0.02, p[1] + 0.03), (p[0] - 0.04, p[1] - 0.2),
                                (p[0] + 0.1, p[1] + 0.06), (p[0] + 0.02, p[1] + 0.05)],
                               "#FFE066"))
        elif name == "wings":
            for i, sh in enumerate((0.45, 0.62, 0.8)):
                p = limbs.at(sh)
                top.append(polygon([p, (p[0] - 0.42 + i * 0.06, p[1] + 0.12 + i * 0.04),
                                    (p[0] - 0.3, p[1] - 0.04)], accent if i % 2 else "#FFB347"))
        elif name == "horns":
            top.append(polygon([(tx - 0.04, ty - 0.04), (tx + 0.32, ty + 0.18),
                                (tx + 0.04, ty + 0.1)], "#F2D9A6"))
        elif name == "trident":
            grip.append(polygon([(GRIP_X + 0.1, 0.09), (GRIP_X + 0.52, 0.0), (GRIP_X + 0.1, -0.09)],
                                accent))
            for sy in (1, -1):
                grip.append(polygon([(GRIP_X + 0.08, sy * 0.2), (GRIP_X + 0.4, sy * 0.18),
                                     (GRIP_X + 0.08, sy * 0.12)], accent))
        elif name == "skull":
            grip += [circle((GRIP_X + 0.22, 0), 0.13, "#E8E8E8"),
                     circle((GRIP_X + 0.26, 0.045), 0.03, "#1B1B1B"),
                     circle((GRIP_X + 0.26, -0.045), 0.03, "#1B1B1B")]
        elif name == "crown":
            x = GRIP_X + 0.14
            grip.append(polygon([(x, -0.16), (x + 0.26, -0.16), (x + 0.3, -0.06), (x + 0.18, -0.08),
                                 (x + 0.32, 0.0), (x + 0.18, 0.08), (x + 0.3, 0.06),
                                 (x + 0.26, 0.16), (x, 0.16)], "#FFD23F"))
            grip.append(circle((x + 0.1, 0), 0.05, accent))
        elif name == "gem":
            grip += [circle((GRIP_X + 0.02, 0.0), 0.11, edge),
                     circle((GRIP_X + 0.02, 0.0), 0.075, accent),
                     circle((GRIP_X, 0.025), 0.025, "#FFFFFF")]
        elif name == "shards":
            for sh in (0.4, 0.7):
                p = limbs.at(sh)
                top.append(polygon([(p[0] - 0.04, p[1]), (p[0] + 0.12, p[1] + 0.24),
                                    (p[0] + 0.12, p[1] + 0.02)], rgba("#FFFFFF", 0.85)))
        elif name == "needles":
            for sh in (0.3, 0.5, 0.7, 0.9):
                p = limbs.at(sh)
                top.append(line(p, (p[0] + 0.16, p[1] + 0.12), 0.04, "#4CAF50"))
                top.append(line(p, (p[0] + 0.18, p[1] - 0.02), 0.04, "#4CAF50"))
        elif name == "berries":
            top += [circle(limbs.at(sh), 0.06, accent) for sh in (0.4, 0.8)]
        elif name == "antlers":
            top += [line((tx, ty), (tx + 0.2, ty + 0.3), 0.06, "#E8C28A"),
                    line((tx + 0.1, ty + 0.15), (tx + 0.3, ty + 0.12), 0.05, "#E8C28A"),
                    line((tx + 0.16, ty + 0.24), (tx + 0.1, ty + 0.42), 0.05, "#E8C28A")]
        elif name == "nose":
            grip += [circle((GRIP_X + 0.06, 0.0), 0.12, "#E63946"),
                     circle((GRIP_X + 0.04, 0.04), 0.035, "#FFB3B8")]
        elif name == "laurel":
            for sh in (0.3, 0.5, 0.7):
                p, n = limbs.at(sh), limbs.normal(sh)
                top.append(polygon([p, (p[0] - 0.2 * n[1] + 0.12, p[1] + 0.2 * n[0]),
                                    (p[0] + 0.14, p[1] + 0.02)], accent))
        elif name == "star":
            grip.append(polygon([polar((GRIP_X + 0.04, 0), 0.15 if i % 2 == 0 else 0.065,
                                       90 + 36 * i) for i in range(10)], "#FFFFFF"))
    return top, grip


def bow_shapes(bow, limbs, style):
    palette, _, weight, _, names = style
    limb, edge, accent = palette
    w, w_tip = WEIGHTS[weight]
    c, r = limbs.centre, limbs.r
    top = []
    if limbs.recurve:
        a0 = limbs.span + 180
        top.append(arc(limbs.curl_centre, limbs.recurve, a0 - limbs.sweep, a0, w_tip + 0.04, edge,
                       w_tip * 0.6))
        top.append(arc(limbs.curl_centre, limbs.recurve, a0 - limbs.sweep + 8, a0, w_tip, limb,
                       w_tip * 0.5))
    marks, grip_marks = ornaments(names, limbs, palette, w)
    shapes = [
        arc(c, r, -limbs.span, limbs.span, w, edge, w_tip),
        arc(c, r, -limbs.span + 2, limbs.span - 2, w * 0.66, limb, w_tip * 0.6),
    ]
    shapes += mirrored(top + pattern_marks(bow, limbs, accent, w) + marks)
    shapes.append(line((GRIP_X - 0.03, -0.2), (GRIP_X - 0.03, 0.2), w * 0.85, LEATHER,
                       round_caps=False))
    shapes.append(line((GRIP_X - 0.03, -0.07), (GRIP_X - 0.03, 0.07), w * 0.9, LEATHER_DARK,
                       round_caps=False))
    tx, ty = limbs.end
    shapes += mirrored([circle((tx, ty), w_tip * 0.7, accent)] + special_marks(bow, limbs, accent))
    return shapes + grip_marks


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
    style = STYLE[bow["id"]]
    limbs = Limbs(style[1], style[3])
    tx, ty = limbs.end
    shaft = node("BowShaft", [
        {"type": "ShapeRenderer", "sortingLayer": CHARACTER, "orderInLayer": BOW_ORDER,
         "shapes": bow_shapes(bow, limbs, style)},
    ], [
        node("grip", position=[GRIP_X, 0]),
        node("top", position=[tx, ty]),
        node("bottom", position=[tx, -ty]),
        node("minDraw", position=[tx + ARROW_NOCK_BEHIND, 0]),
        node("maxDraw", position=[FULL_DRAW_X, 0]),
        node("string", [{"type": "LineRenderer", "sortingLayer": CHARACTER,
                         "orderInLayer": BOW_ORDER - 1, "useWorldSpace": False, "width": 0.045,
                         "color": "#F4F1E8", "positions": [[0, 0], [0, -2 * ty]]}],
             position=[tx, ty]),
    ], position=[SHAFT_RADIUS, 0])
    fields = {
        "type": "BowScript", "rigid": "", "damage": bow["damage"],
        "centre": "centre", "BowShaft": "BowShaft", "armFollow": "BowShaft/grip",
        "TopAnchor": "BowShaft/top", "BottomAnchor": "BowShaft/bottom",
        "MinDrawAnchor": "BowShaft/minDraw", "MaxDrawAnchor": "BowShaft/maxDraw",
        "bowStringLineRenderer1": "BowShaft/string",
        "idAnim": bow["idAnim"], "isAddItem": is_special(bow),
        # A fighter an ice arrow hits stays frozen for two seconds.
        "timeDie": 2, "timeFreeze": 2, "damageFreeze": 0,
        "hintFire": "templates/effects/hint_dot",
        "Arrow": arrow_of(bow),
    }
    fields.update(SHOOTING)
    for flag in ("isDoubleArrowDiscrete", "isDoubleArrowTogether", "isTrippleArrowDiscrete",
                 "isTrippleArrowTogether", "isFireArrow", "isIceArrow", "isBombArrow"):
        if bow.get(flag):
            fields[flag] = True
    return node("Bow" + str(bow["id"]), [
        fields,
        # The bow's own body: a dropped bow falls and lands on the platforms.
        {"type": "Rigidbody2D", "simulated": False, "mass": 1, "angularDrag": 0.3},
        {"type": "BoxCollider2D", "size": [0.5, round(2 * ty + 0.1, 2)],
         "offset": [round(SHAFT_RADIUS - 0.2, 2), 0]},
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
