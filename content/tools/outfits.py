"""The outfit catalogue: 20 outfits (18 regular ones, the bonus-row outfit and the seasonal one).

Each piece is drawn in the space of the body part it covers, the way the rig in fighters.py lays
the parts out: the head's origin is its centre (radius 0.62, facing +x), the torso's is the hip
(the neck is 1.45 up), arms run along +x, upper legs hang along -y from the hip, lower legs rise
along +y from the ankle, feet point along +x. A helmet is a head piece with a body: it stops
arrows until it is knocked off."""
import math

from fighters import CHARACTER, HEAD_R, LAYER_HELMET, ORDER
from shapes import circle, ellipse, line, node, polygon, polyline, rgba, rrect, shape_renderer

R = HEAD_R
HEAD_FRONT = ORDER["Head"] + 1      # in front of the head
CAPE = -1                           # behind the whole figure
CHEST = ORDER["Torso"]              # on the torso, under the arms


def dome(center, rx, ry, start=0, end=180, segments=18):
    cx, cy = center
    pts = []
    for i in range(segments + 1):
        a = math.radians(start + (end - start) * i / segments)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def star(center, r, color, points=5, inner=0.45, turn=90):
    cx, cy = center
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(turn + 180 * i / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts, color)


class Piece:
    def __init__(self, name, part, shapes, order, helmet=None):
        self.name, self.part, self.shapes, self.order, self.helmet = name, part, shapes, order, helmet


def helmet_piece(name, shapes, count_block, collider_radius=0.7, collider_offset=(0, 0.15)):
    return Piece(name, "Head", shapes, HEAD_FRONT,
                 helmet=(count_block, collider_radius, collider_offset))


def cape(color, trim=None, length=1.6, spread=1.0):
    """A cape from the shoulders down behind the back."""
    s = spread
    pts = [(0.12, 1.45), (-0.2, 1.55), (-0.55 * s, 1.0), (-1.0 * s, 1.45 - length),
           (-0.55 * s, 1.45 - length - 0.18), (-0.1, 1.45 - length + 0.05), (0.1, 0.6)]
    shapes = [polygon(pts, color)]
    if trim:
        shapes.append(polyline([(-1.0 * s, 1.45 - length), (-0.55 * s, 1.45 - length - 0.18),
                                (-0.1, 1.45 - length + 0.05)], 0.12, trim))
    return Piece("cape", "Torso", shapes, CAPE)


def belt(color, buckle=None, y=0.12):
    shapes = [line((-0.2, y), (0.2, y), 0.2, color, round_caps=False)]
    if buckle:
        shapes.append(rrect((0.14, y), (0.16, 0.16), 0.03, buckle))
    return Piece("belt", "Torso", shapes, CHEST)


def tabard(color, trim=None):
    shapes = [polygon([(-0.24, 1.3), (0.24, 1.3), (0.3, 0.0), (-0.3, 0.0)], color)]
    if trim:
        shapes.append(line((0, 1.2), (0, 0.15), 0.1, trim))
        shapes.append(line((-0.2, 0.85), (0.2, 0.85), 0.1, trim))
    return Piece("tabard", "Torso", shapes, CHEST)


def boots(color):
    return [Piece(side + "Boot", side + "_Foot",
                  [line((-0.02, 0.05), (0.4, 0.0), 0.38, color)], ORDER[side + "_Leg"])
            for side in ("L", "R")]


def bracer(color):
    return Piece("bracer", "L_ArmUpper", [line((0.5, 0), (0.88, 0), 0.36, color)],
                 ORDER["L_Arm"])


# ---- the catalogue ----

def knight():
    steel, dark = "#9AA5B1", "#5F6B78"
    helm = [
        rrect((0, 0.06), (1.44, 1.5), 0.55, dark),
        rrect((0, 0.08), (1.32, 1.38), 0.5, steel),
        rrect((0.3, 0.12), (0.62, 0.13), 0.06, "#1B1B1B"),
        line((0.5, -0.25), (0.5, -0.45), 0.06, "#1B1B1B"),
        line((0.34, -0.25), (0.34, -0.45), 0.06, "#1B1B1B"),
        line((-0.05, 0.75), (-0.05, -0.6), 0.07, rgba("#FFFFFF", 0.35)),
        polygon([(-0.05, 0.72), (0.1, 1.05), (-0.55, 1.25), (-1.1, 0.85), (-0.6, 0.78)],
                "#E63946"),
    ]
    return dict(name="Knight", skin="#3B4250", hp=1, up=0.5, cost=100, pieces=[
        helmet_piece("helmet", helm, 0), tabard("#E63946", "#FFD23F"), belt("#6E4523", "#FFD23F"),
        *boots(dark)])


def ninja():
    red = "#E63946"
    band = [
        line((-R, 0.18), (R, 0.18), 0.18, red, round_caps=False),
        polygon([(-0.55, 0.26), (-1.25, 0.05), (-1.2, -0.12), (-0.6, 0.1)], red),
        polygon([(-0.58, 0.2), (-1.1, 0.45), (-1.02, 0.58), (-0.55, 0.3)], "#C62833"),
        rrect((0.32, -0.05), (0.46, 0.16), 0.07, "#FFFFFF"),
        circle((0.42, -0.05), 0.055, "#1B1B1B"),
    ]
    return dict(name="Ninja", skin="#1B1B1B", hp=1, up=0.5, cost=120, pieces=[
        Piece("headband", "Head", band, HEAD_FRONT), belt(red), bracer("#2B2B2B")])


def ranger():
    green, dark = "#3A9D4A", "#2E7D32"
    cap = [
        polygon([(-0.7, 0.22), (0.6, 0.3), (0.25, 0.82), (-0.2, 1.05), (-1.05, 0.55)], green),
        line((-0.72, 0.24), (0.62, 0.32), 0.12, dark),
        polygon([(-0.45, 0.6), (-1.25, 1.2), (-1.35, 1.1), (-0.55, 0.5)], "#E63946"),
    ]
    return dict(name="Forest Ranger", skin="#2D4A2F", hp=2, up=0.6, cost=150, pieces=[
        Piece("cap", "Head", cap, HEAD_FRONT), cape(dark, None, 1.7), belt("#6E4523", "#C9A227"),
        *boots("#5A3A22")])


def viking():
    metal, band = "#8D99AE", "#6C7A89"
    ivory = "#EFE3C8"
    helm = [
        polygon(dome((0, 0.12), 0.74, 0.78), metal),
        rrect((0, 0.12), (1.56, 0.24), 0.1, band),
        line((0.42, 0.1), (0.46, -0.32), 0.12, band),
        polygon([(-0.62, 0.3), (-1.05, 0.45), (-1.3, 0.95), (-1.2, 1.15), (-1.0, 0.72),
                 (-0.6, 0.55)], ivory),
        polygon([(0.62, 0.3), (1.05, 0.45), (1.3, 0.95), (1.2, 1.15), (1.0, 0.72),
                 (0.6, 0.55)], ivory),
        circle((0, 0.62), 0.08, band),
    ]
    beard = [polygon([(-0.05, -0.25), (0.62, -0.15), (0.55, -0.62), (0.2, -0.92), (-0.1, -0.6)],
                     "#C46A2B")]
    return dict(name="Viking", skin="#3E2A1D", hp=2, up=0.6, cost=180, pieces=[
        helmet_piece("helmet", helm, 1), Piece("beard", "Head", beard, HEAD_FRONT),
        cape("#9C7A56", "#D8C3A0", 1.4), belt("#2A1C12", "#C9A227")])


def pharaoh():
    gold, blue = "#FFD23F", "#2E5EAA"
    nemes = [polygon([(0.45, 0.5), (0.1, 0.8), (-0.5, 0.74), (-0.88, 0.2), (-0.9, -0.95),
                      (-0.42, -0.95), (-0.35, -0.15), (0.5, 0.2)], gold)]
    for y in (0.5, 0.28):
        nemes.append(line((-0.62, y), (0.3, y + 0.02), 0.08, blue))
    for y in (-0.2, -0.45, -0.7):
        nemes.append(line((-0.82, y), (-0.46, y), 0.08, blue))
    nemes.append(rrect((0.2, 0.2), (0.62, 0.1), 0.04, blue))
    nemes.append(circle((0.5, 0.55), 0.08, "#E63946"))
    collar = [polygon(dome((0, 1.32), 0.55, 0.38, 180, 360), gold),
              polyline(dome((0, 1.32), 0.5, 0.32, 190, 350, 10), 0.06, blue)]
    return dict(name="Pharaoh", skin="#3B2F1E", hp=3, up=0.7, cost=220, pieces=[
        Piece("nemes", "Head", nemes, HEAD_FRONT), Piece("collar", "Torso", collar, CHEST + 1),
        belt(blue, gold)])


def samurai():
    red, dark, gold = "#C1272D", "#7D1418", "#FFD23F"
    helm = [
        polygon([(-0.75, 0.05), (-1.05, -0.4), (-0.7, -0.45), (-0.45, -0.1)], dark),
        polygon([(-0.85, -0.1), (-1.15, -0.6), (-0.8, -0.65), (-0.55, -0.3)], red),
        polygon(dome((0, 0.12), 0.72, 0.76), red),
        rrect((0, 0.12), (1.5, 0.2), 0.08, dark),
        polygon([(0.35, 0.35), (0.2, 1.2), (0.42, 0.8), (0.62, 1.25), (0.55, 0.35)], gold),
        circle((0.45, 0.38), 0.1, gold),
    ]
    plates = [rrect((0, 1.0), (0.66, 0.36), 0.06, red), rrect((0, 0.6), (0.66, 0.36), 0.06, dark),
              rrect((0, 0.2), (0.7, 0.36), 0.06, red)]
    return dict(name="Samurai", skin="#2A1A1A", hp=3, up=0.7, cost=260, pieces=[
        helmet_piece("helmet", helm, 1), Piece("armour", "Torso", plates, CHEST),
        *boots("#2A1A1A")])


def wizard():
    blue, gold = "#3D5AFE", "#FFD23F"
    hat = [
        ellipse((0, 0.42), 1.0, 0.16, "#2F46C8", 24),
        polygon([(-0.62, 0.42), (0.62, 0.42), (0.2, 1.3), (-0.45, 2.0), (-0.95, 1.85),
                 (-0.4, 1.4)], blue),
        star((-0.05, 1.0), 0.16, gold),
        star((0.2, 0.62), 0.1, gold),
        star((-0.4, 1.5), 0.09, gold),
    ]
    beard = [polygon([(0.0, -0.2), (0.65, -0.12), (0.6, -0.6), (0.3, -1.3), (0.05, -0.75)],
                     "#F1F1F1")]
    robe = [polygon([(-0.3, 1.4), (0.3, 1.4), (0.55, -0.35), (-0.55, -0.35)], "#2F46C8"),
            star((0.05, 0.7), 0.14, gold)]
    return dict(name="Wizard", skin="#27305A", hp=3, up=0.8, cost=300, pieces=[
        Piece("hat", "Head", hat, HEAD_FRONT), Piece("beard", "Head", beard, HEAD_FRONT),
        Piece("robe", "Torso", robe, CHEST), cape(blue, gold, 1.8)])


def pirate():
    black, gold = "#1F1F1F", "#E0B13A"
    hat = [
        polygon([(-0.95, 0.42), (-0.5, 0.62), (0.5, 0.62), (0.95, 0.42), (0.55, 1.12),
                 (0.0, 0.98), (-0.55, 1.12)], black),
        polyline([(-0.95, 0.42), (-0.5, 0.62), (0.5, 0.62), (0.95, 0.42)], 0.07, gold),
        circle((0, 0.8), 0.13, "#FFFFFF"),
        circle((-0.04, 0.82), 0.03, black),
        circle((0.05, 0.82), 0.03, black),
    ]
    patch = [line((-0.6, 0.25), (0.55, 0.05), 0.05, black), circle((0.38, 0.04), 0.14, black)]
    sash = [line((-0.2, 0.15), (0.2, 0.15), 0.22, "#D62828", round_caps=False),
            polygon([(-0.15, 0.1), (-0.35, -0.35), (-0.2, -0.4), (-0.02, 0.05)], "#D62828")]
    return dict(name="Pirate", skin="#3A2418", hp=4, up=0.8, cost=350, pieces=[
        Piece("hat", "Head", hat, HEAD_FRONT), Piece("patch", "Head", patch, HEAD_FRONT),
        Piece("sash", "Torso", sash, CHEST), *boots(black)])


def cowboy():
    brown, dark = "#8B5A2B", "#5E3A1A"
    hat = [
        ellipse((0, 0.44), 1.05, 0.14, dark, 26),
        rrect((0, 0.74), (0.92, 0.58), 0.22, brown),
        polygon([(-0.3, 1.03), (0, 0.9), (0.3, 1.03), (0.3, 1.05), (-0.3, 1.05)], dark),
        line((-0.44, 0.55), (0.44, 0.55), 0.1, "#D62828", round_caps=False),
    ]
    bandana = [polygon([(-0.2, 1.4), (0.28, 1.4), (0.2, 1.0)], "#D62828"),
               circle((0.1, 1.25), 0.03, "#FFFFFF"), circle((0.0, 1.33), 0.03, "#FFFFFF")]
    return dict(name="Cowboy", skin="#4A3222", hp=4, up=0.9, cost=400, pieces=[
        Piece("hat", "Head", hat, HEAD_FRONT), Piece("bandana", "Torso", bandana, CHEST + 2),
        belt(dark, "#C9A227"), *boots(brown)])


def spartan():
    bronze, dark, red = "#CD7F32", "#8C5420", "#B71C1C"
    helm = [
        polygon(dome((0, 0.1), 0.74, 0.8) + [(-0.74, -0.55), (-0.35, -0.55)], bronze),
        polygon([(0.25, 0.18), (0.74, 0.18), (0.74, -0.05), (0.42, -0.05), (0.42, -0.55),
                 (0.25, -0.55)], "#1B1B1B"),
        polyline(dome((0, 0.1), 0.66, 0.72, 10, 170, 12), 0.06, dark),
        polygon(dome((-0.05, 0.1), 0.98, 1.32, 12, 168) +
                list(reversed(dome((0, 0.1), 0.7, 0.76, 12, 168))), red),
        polyline(dome((-0.05, 0.1), 0.86, 1.14, 20, 160, 10), 0.05, "#8E1414"),
    ]
    return dict(name="Spartan", skin="#4A2A12", hp=5, up=0.9, cost=450, pieces=[
        helmet_piece("helmet", helm, 2, 0.72, (0, 0.2)), cape(red, "#8E1414", 1.9, 1.1),
        belt("#8C5420", bronze), bracer(bronze)])


def astronaut():
    white, orange = "#F1F3F5", "#FF7A1A"
    helm = [
        circle((0.02, 0.02), 0.88, "#C9D1DA"),
        circle((0.02, 0.02), 0.8, white),
        polygon(dome((0.18, 0.02), 0.55, 0.48, -90, 90) + [(0.18, -0.46)], "#2B4C6F"),
        polygon(dome((0.2, 0.04), 0.46, 0.4, -80, 80) + [(0.2, -0.36)], rgba("#7FE7FF", 0.85)),
        line((0.32, 0.28), (0.48, 0.12), 0.08, rgba("#FFFFFF", 0.8)),
        line((-0.75, -0.2), (-0.45, -0.62), 0.1, orange),
    ]
    pack = [rrect((-0.45, 0.95), (0.5, 0.85), 0.12, "#D9DEE4"),
            line((-0.45, 1.25), (-0.45, 0.65), 0.08, orange)]
    suit = [rrect((0, 0.75), (0.6, 1.35), 0.2, white), rrect((0.08, 0.95), (0.3, 0.22), 0.05,
                                                            "#2B4C6F"),
            circle((0.0, 0.95), 0.04, orange), circle((0.16, 0.95), 0.04, "#3DDC84")]
    return dict(name="Astronaut", skin="#AEB8C4", hp=5, up=1.0, cost=500, pieces=[
        helmet_piece("helmet", helm, 1, 0.85, (0, 0)), Piece("pack", "Torso", pack, CHEST - 1),
        Piece("suit", "Torso", suit, CHEST), *boots(white)])


def wolf_hunter():
    grey, dark = "#8A8F98", "#5F646C"
    hood = [
        polygon([(0.55, 0.35), (0.45, 0.7), (0.0, 0.85), (-0.55, 0.7), (-0.85, 0.1),
                 (-0.8, -0.7), (-0.4, -0.72), (-0.5, 0.0), (0.4, 0.25)], grey),
        polygon([(0.05, 0.75), (0.2, 1.2), (0.38, 0.7)], grey),
        polygon([(-0.35, 0.78), (-0.3, 1.22), (-0.1, 0.8)], dark),
        polygon([(0.4, 0.6), (0.95, 0.45), (0.9, 0.3), (0.45, 0.35)], grey),
        circle((0.92, 0.4), 0.07, "#1B1B1B"),
        circle((0.45, 0.55), 0.05, "#FFD23F"),
    ]
    return dict(name="Wolf Hunter", skin="#3D342B", hp=6, up=1.0, cost=600, pieces=[
        Piece("hood", "Head", hood, HEAD_FRONT), cape(dark, grey, 1.5),
        belt("#4A3222", "#B0B7BF"), *boots("#4A3222")])


def jester():
    purple, yellow = "#7B2CBF", "#FFD23F"
    hat = [
        polygon([(-0.62, 0.25), (0.0, 0.55), (-0.7, 1.25), (-1.2, 0.8)], purple),
        polygon([(0.62, 0.25), (0.0, 0.55), (0.7, 1.25), (1.15, 0.85)], yellow),
        rrect((0, 0.32), (1.35, 0.22), 0.1, purple),
        circle((-1.2, 0.8), 0.14, yellow),
        circle((1.15, 0.85), 0.14, purple),
    ]
    collar = []
    for i in range(5):
        x = -0.4 + 0.2 * i
        collar.append(polygon([(x - 0.11, 1.42), (x + 0.11, 1.42), (x, 1.05)],
                              purple if i % 2 == 0 else yellow))
    return dict(name="Jester", skin="#3B1F5B", hp=6, up=1.1, cost=700, pieces=[
        Piece("hat", "Head", hat, HEAD_FRONT), Piece("collar", "Torso", collar, CHEST + 2),
        *boots(purple)])


def legionary():
    steel, dark, red = "#B0B7BF", "#79828C", "#C62828"
    helm = [
        polygon(dome((0, 0.1), 0.73, 0.78), steel),
        rrect((0, 0.1), (1.56, 0.18), 0.08, dark),
        polygon([(0.3, 0.05), (0.55, 0.05), (0.5, -0.5), (0.32, -0.45)], dark),
        polygon(dome((0, 0.55), 0.82, 0.62, 0, 180) +
                list(reversed(dome((0, 0.1), 0.72, 0.78, 35, 145))), red),
        polyline(dome((0, 0.55), 0.7, 0.5, 20, 160, 10), 0.05, "#8E1414"),
        rrect((-0.7, -0.1), (0.26, 0.5), 0.08, dark),
    ]
    armour = [rrect((0, 1.05), (0.68, 0.32), 0.05, steel), rrect((0, 0.72), (0.68, 0.32), 0.05,
                                                             dark),
              rrect((0, 0.39), (0.66, 0.32), 0.05, steel)]
    return dict(name="Legionary", skin="#5A1F1F", hp=7, up=1.1, cost=800, pieces=[
        helmet_piece("helmet", helm, 1), Piece("armour", "Torso", armour, CHEST),
        cape(red, "#8E1414", 1.7), *boots("#6E4523")])


def frost_mage():
    ice, light = "#7FE7FF", "#E6FBFF"
    crown = [
        polygon([(-0.6, 0.38), (-0.55, 0.95), (-0.35, 0.6), (-0.15, 1.25), (0.05, 0.65),
                 (0.25, 1.15), (0.42, 0.6), (0.6, 0.95), (0.62, 0.38)], ice),
        polygon([(-0.15, 1.25), (-0.02, 0.8), (0.05, 0.65), (-0.1, 0.7)], light),
        rrect((0, 0.42), (1.3, 0.16), 0.06, "#4FC3F7"),
        circle((0.0, 0.43), 0.09, "#FFFFFF"),
    ]
    return dict(name="Frost Mage", skin="#1F4E6B", hp=7, up=1.2, cost=900, pieces=[
        Piece("crown", "Head", crown, HEAD_FRONT), cape("#A8E6FF", "#FFFFFF", 1.9, 1.1),
        belt("#4FC3F7", "#FFFFFF"), bracer(ice)])


def demon():
    red, dark = "#E63946", "#5A0D14"
    horns = [
        polygon([(0.15, 0.5), (0.35, 0.95), (0.75, 1.2), (0.55, 0.85), (0.45, 0.45)], red),
        polygon([(-0.45, 0.45), (-0.5, 0.95), (-0.85, 1.2), (-0.8, 0.8), (-0.2, 0.5)], "#B5202C"),
        circle((0.42, 0.05), 0.09, "#FF3B1A"),
        circle((0.42, 0.05), 0.04, "#FFD23F"),
    ]
    wings = [polygon([(0.0, 1.3), (-0.9, 2.1), (-1.9, 1.9), (-1.6, 1.4), (-1.9, 1.1),
                      (-1.3, 0.9), (-1.45, 0.45), (-0.2, 0.9)], dark),
             polyline([(0.0, 1.3), (-0.9, 2.1), (-1.9, 1.9)], 0.07, "#8B1A24")]
    return dict(name="Demon", skin="#3A0D12", hp=8, up=1.3, cost=1000, pieces=[
        Piece("horns", "Head", horns, HEAD_FRONT), Piece("wings", "Torso", wings, CAPE),
        belt(dark, red)])


def angel():
    gold = "#FFD23F"
    halo = [polygon(dome((0, 1.02), 0.52, 0.16, 0, 360, 28), gold),
            polygon(dome((0, 1.04), 0.38, 0.09, 0, 360, 24), "#FFF3C4")]
    feathers = [(-0.3, 1.25), (-1.0, 2.15), (-1.75, 2.25), (-2.05, 1.8), (-1.8, 1.45),
                (-2.0, 1.1), (-1.6, 0.85), (-1.7, 0.5), (-1.1, 0.45), (-0.2, 0.9)]
    wings = [polygon(feathers, "#FFFFFF"), polyline(feathers[1:9], 0.06, "#D8DEE8"),
             line((-0.5, 1.3), (-1.5, 1.7), 0.05, "#D8DEE8"),
             line((-0.5, 1.1), (-1.5, 1.1), 0.05, "#D8DEE8")]
    robe = [polygon([(-0.22, 1.35), (0.22, 1.35), (0.4, -0.1), (-0.4, -0.1)], "#FFFFFF"),
            line((-0.25, 0.5), (0.25, 0.5), 0.08, gold)]
    return dict(name="Angel", skin="#B8963A", hp=8, up=1.4, cost=1100, pieces=[
        Piece("halo", "Head", halo, HEAD_FRONT), Piece("wings", "Torso", wings, CAPE),
        Piece("robe", "Torso", robe, CHEST)])


def king():
    gold, red = "#FFD23F", "#C62828"
    crown = [
        polygon([(-0.55, 0.42), (-0.62, 1.0), (-0.32, 0.72), (0.0, 1.12), (0.32, 0.72),
                 (0.62, 1.0), (0.55, 0.42)], gold),
        rrect((0, 0.46), (1.14, 0.18), 0.05, "#E0A800"),
        circle((0, 0.47), 0.07, red), circle((-0.32, 0.47), 0.055, "#2E5EAA"),
        circle((0.32, 0.47), 0.055, "#2E5EAA"),
        circle((-0.62, 1.0), 0.06, gold), circle((0.0, 1.12), 0.07, gold),
        circle((0.62, 1.0), 0.06, gold),
    ]
    royal = cape(red, "#FFFFFF", 2.0, 1.15)
    royal.shapes.append(polyline([(0.12, 1.45), (-0.2, 1.55), (-0.55, 1.05)], 0.18, "#FFFFFF"))
    for x, y in [(-0.25, 1.5), (-0.5, 1.1), (-0.9, -0.52), (-0.4, -0.62)]:
        royal.shapes.append(circle((x, y), 0.035, "#1B1B1B"))
    return dict(name="King", skin="#3D1010", hp=9, up=1.5, cost=1300, pieces=[
        Piece("crown", "Head", crown, HEAD_FRONT), royal, belt("#7D1418", gold), *boots(red)])


def golden_knight():
    gold, dark, plume = "#F2B705", "#A87D00", "#7B2CBF"
    helm = [
        rrect((0, 0.06), (1.46, 1.52), 0.55, dark),
        rrect((0, 0.08), (1.34, 1.4), 0.5, gold),
        rrect((0.3, 0.12), (0.62, 0.13), 0.06, "#1B1B1B"),
        polygon([(0.1, -0.1), (0.62, -0.1), (0.62, -0.18), (0.1, -0.18)], dark),
        line((-0.05, 0.75), (-0.05, -0.6), 0.07, rgba("#FFFFFF", 0.4)),
        polygon([(-0.1, 0.72), (0.15, 1.15), (-0.45, 1.45), (-1.2, 1.05), (-0.65, 0.78)], plume),
    ]
    return dict(name="Golden Knight", skin="#4A3C0C", hp=10, up=1.5, cost=1500, pieces=[
        helmet_piece("helmet", helm, 2), cape(plume, gold, 1.8), tabard(gold, plume),
        *boots(dark), bracer(gold)])


def santa():
    red, white = "#D62828", "#FFFFFF"
    hat = [
        polygon([(-0.6, 0.4), (0.6, 0.4), (0.3, 0.95), (-0.4, 1.25), (-1.05, 0.75),
                 (-0.45, 0.85)], red),
        rrect((0, 0.42), (1.34, 0.3), 0.15, white),
        circle((-1.05, 0.75), 0.18, white),
    ]
    beard = [ellipse((0.22, -0.42), 0.46, 0.5, white, 24),
             ellipse((0.4, -0.05), 0.28, 0.12, "#F0F0F0", 16)]
    coat = [rrect((0, 0.75), (0.62, 1.35), 0.2, red), line((0, 1.35), (0, 0.1), 0.12, white)]
    return dict(name="Santa", skin="#8E1414", hp=10, up=1.5, cost=1500, pieces=[
        Piece("hat", "Head", hat, HEAD_FRONT), Piece("beard", "Head", beard, HEAD_FRONT),
        Piece("coat", "Torso", coat, CHEST), belt("#1B1B1B", "#FFD23F"), *boots("#1B1B1B")])


# Index order is the catalogue's: 0 to 17 regular (they also dress the campaign bosses), 18 the
# bonus row's, 19 the seasonal row's.
CATALOGUE = [knight, ninja, ranger, viking, pharaoh, samurai, wizard, pirate, cowboy, spartan,
             astronaut, wolf_hunter, jester, legionary, frost_mage, demon, angel, king,
             golden_knight, santa]


def file_name(index, name):
    return "templates/outfits/%02d_%s.json" % (index, name.lower().replace(" ", "_"))


def outfit_template(index, look):
    pieces = look["pieces"]
    children, parts = [], []
    for p in pieces:
        comps = [shape_renderer(p.shapes, CHARACTER, p.order)]
        kw = {}
        if p.helmet:
            count_block, radius, offset = p.helmet
            comps += [
                {"type": "Rigidbody2D", "mass": 0.8, "constraints": "FreezeAll"},
                {"type": "CircleCollider2D", "radius": radius, "offset": list(offset),
                 "bounciness": 0.3},
                {"type": "Helmet", "countBlockArrow": count_block},
                {"type": "RigidBodyEffect"},
            ]
            kw = dict(tag="Helmet", layer=LAYER_HELMET)
        children.append(node(p.name, comps, **kw))
        parts.append({"bodyPart_StickMan": p.part, "bodyPart": p.name, "sprite": p.name})
    # The store's picture: the head in the outfit's colour wearing its head pieces.
    picture = [circle((0, 0), R, look["skin"])]
    for p in pieces:
        if p.part == "Head":
            picture += p.shapes
    children.append(node("outfitUI", [shape_renderer(picture, "UI", 0)], active=False))
    id_anim = "noel_santa" if index == 19 else str(index + 1)
    controller = {"type": "OufitController", "outfitUI": "outfitUI", "idAnim": id_anim,
                  "nameOutfit": look["name"], "skin": look["skin"], "hpAdded": look["hp"],
                  "hpUpgraded": look["up"], "costUpgrade": look["cost"], "outfitParts": parts}
    root = "Outfit" + look["name"].replace(" ", "")
    return node(root, [controller], children)


def catalogue():
    out = []
    for i, make in enumerate(CATALOGUE):
        look = make()
        out.append((file_name(i, look["name"]), outfit_template(i, look)))
    return out


def names():
    return [name[:-5] for name, _ in catalogue()]


def write_all(out):
    from jsonfmt import write
    for name, t in catalogue():
        write(out, name, t, "An outfit of the catalogue (tools/outfits.py).")
