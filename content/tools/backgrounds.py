"""The four backgrounds (three daytime ones and the Halloween dusk) and the drifting clouds.

The camera shows 20 units of height (y from -10 to 10) and, at 20:9, 44 units across, so every
picture covers x from -28 to 28 with room for the camera's shake."""
import math

from shapes import (circle, ellipse, gradient, line, node, polygon, polyline, rgba, rrect,
                    shape_renderer)

X0, X1 = -28.0, 28.0
BOTTOM = -12.0
LAYER = "Background"

# The look: sky, far hills, near ground and earth.
SKY_HORIZON, SKY_TOP = "#D8F1FF", "#6EC1F0"
HILL_FAR, HILL_NEAR = "#8FD18B", "#6DBE6A"
GROUND, GROUND_EDGE, EARTH, EARTH_DARK = "#4E9A4A", "#5FAE58", "#8B5A2B", "#6E4523"


def ridge(base, waves, x0=X0, x1=X1, step=0.7):
    """Points of a rolling skyline: base height plus a few sine waves (amplitude, frequency,
    phase)."""
    pts = []
    n = int((x1 - x0) / step)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = base + sum(a * math.sin(f * x + p) for a, f, p in waves)
        pts.append((x, y))
    return pts


def filled(top, color, bottom=BOTTOM):
    return polygon(top + [(top[-1][0], bottom), (top[0][0], bottom)], color)


def height_at(top, x):
    for (xa, ya), (xb, yb) in zip(top, top[1:]):
        if xa <= x <= xb:
            t = (x - xa) / (xb - xa) if xb != xa else 0
            return ya + (yb - ya) * t
    return top[-1][1]


def sky(horizon, top_color):
    return [
        # Below the horizon the sky keeps its lightest colour; hills cover most of it.
        rrect((0, -6), (X1 - X0, 14), 0, horizon),
        gradient((0, 4.5), (X1 - X0, 17), horizon, top_color),
    ]


def sun(center):
    cx, cy = center
    # A soft glow of faint rings around the disc.
    glow = [circle((cx, cy), r, rgba("#FFFBE6", a))
            for r, a in [(3.0, 0.05), (2.6, 0.07), (2.2, 0.1), (1.8, 0.14), (1.5, 0.2)]]
    return glow + [
        circle((cx, cy), 1.25, "#FFF3B0"),
        circle((cx - 0.22, cy + 0.22), 0.85, rgba("#FFFFFF", 0.3)),
    ]


def tufts(top, color, xs, size=0.32):
    out = []
    for x in xs:
        y = height_at(top, x) - 0.05
        out.append(polygon([(x - size * 0.6, y), (x - size * 0.25, y + size * 1.1),
                            (x, y), (x + size * 0.2, y + size * 1.4), (x + size * 0.55, y)],
                           color))
    return out


def stones(top, xs, color):
    return [ellipse((x, height_at(top, x) - 0.55 - 0.2 * (i % 2)), 0.28 + 0.08 * (i % 3), 0.16,
                    color, 14) for i, x in enumerate(xs)]


def tree(x, y, scale, crown, crown_light, trunk="#7A4E2A"):
    s = scale
    return [
        line((x, y - 0.2), (x, y + 1.3 * s), 0.28 * s, trunk),
        circle((x - 0.45 * s, y + 1.35 * s), 0.62 * s, crown),
        circle((x + 0.45 * s, y + 1.4 * s), 0.58 * s, crown),
        circle((x, y + 1.95 * s), 0.72 * s, crown),
        circle((x - 0.2 * s, y + 2.15 * s), 0.3 * s, crown_light),
    ]


def pine(x, y, scale, color, trunk="#6B4426"):
    s = scale
    return [
        line((x, y - 0.2), (x, y + 0.6 * s), 0.25 * s, trunk),
        polygon([(x - 0.9 * s, y + 0.4 * s), (x + 0.9 * s, y + 0.4 * s), (x, y + 1.9 * s)], color),
        polygon([(x - 0.7 * s, y + 1.2 * s), (x + 0.7 * s, y + 1.2 * s), (x, y + 2.6 * s)], color),
    ]


def ground_layers(ground_top, earth_top, ground, edge, earth, earth_dark):
    shapes = [filled(ground_top, ground), polyline(ground_top, 0.16, edge)]
    shapes.append(filled(earth_top, earth))
    shapes += stones(earth_top, [-21, -14.5, -6, 2.5, 9, 16.5, 23], earth_dark)
    return shapes


def layered(name, pieces):
    """A background node: one child per depth, drawn back to front."""
    children = [node(n, [shape_renderer(s, LAYER, order)]) for order, (n, s) in enumerate(pieces)]
    return node(name, children=children)


def meadow():
    far = ridge(-2.2, [(0.9, 0.21, 0.4), (0.45, 0.53, 1.7), (0.2, 1.07, 0.3)])
    near = ridge(-4.4, [(0.7, 0.17, 2.1), (0.35, 0.44, 0.2), (0.15, 0.9, 1.1)])
    ground_top = ridge(-8.3, [(0.18, 0.31, 0.5), (0.08, 0.9, 2.0)])
    earth_top = ridge(-9.05, [(0.1, 0.4, 1.3)])
    details = tufts(ground_top, "#3F8A3C", [-24, -19.5, -16, -11.2, -7.5, -2.4, 1.8, 6.2, 10.5,
                                            13.8, 18.4, 22.9])
    flowers = []
    for i, x in enumerate([-17.5, -9.3, -4.6, 4.3, 8.1, 15.2, 20.4]):
        y = height_at(ground_top, x) - 0.3
        flowers += [circle((x, y), 0.12, ["#FFFFFF", "#FFD23F", "#FF8FB1"][i % 3]),
                    circle((x, y), 0.05, "#FFB000")]
    return layered("meadow", [
        ("sky", sky(SKY_HORIZON, SKY_TOP)),
        ("sun", sun((-11.5, 6.2))),
        ("farHills", [filled(far, HILL_FAR)]),
        ("nearHills", [filled(near, HILL_NEAR)]),
        ("ground", ground_layers(ground_top, earth_top, GROUND, GROUND_EDGE, EARTH, EARTH_DARK)),
        ("details", details + flowers),
    ])


def forest():
    far = ridge(-2.6, [(0.6, 0.25, 1.2), (0.35, 0.6, 0.5)])
    near = ridge(-4.8, [(0.9, 0.14, 0.8), (0.3, 0.5, 2.4)])
    ground_top = ridge(-8.3, [(0.15, 0.27, 1.5), (0.07, 1.1, 0.3)])
    earth_top = ridge(-9.05, [(0.1, 0.33, 0.2)])
    far_trees = []
    for i, x in enumerate([-25, -22.6, -19.8, -15.5, -12.9, -8.1, -3.6, 0.4, 4.6, 8.8, 12.1,
                           16.4, 19.9, 23.5, 26.1]):
        far_trees += pine(x, height_at(far, x) - 0.25, 0.8 + 0.18 * ((i * 7) % 3), "#5FA864")
    near_trees = []
    for i, x in enumerate([-23.5, -17.2, -10.4, -4.9, 3.3, 9.7, 15.8, 21.6]):
        near_trees += tree(x, height_at(near, x) - 0.3, 1.0 + 0.15 * (i % 3), "#4E9E4F", "#63B464")
    details = tufts(ground_top, "#3F8A3C", [-22.5, -18, -13.3, -8.6, -3.1, 2.2, 7.4, 12.6,
                                            17.7, 22.4])
    return layered("forest", [
        ("sky", sky(SKY_HORIZON, SKY_TOP)),
        ("sun", sun((10.5, 6.4))),
        ("farHills", [filled(far, HILL_FAR)] + far_trees),
        ("nearHills", [filled(near, HILL_NEAR)] + near_trees),
        ("ground", ground_layers(ground_top, earth_top, GROUND, GROUND_EDGE, EARTH, EARTH_DARK)),
        ("details", details),
    ])


def mountains():
    peaks = [(-28, -2.5), (-23, 2.2), (-19.5, -0.5), (-15.2, 3.6), (-11, 0.2), (-6.5, 2.8),
             (-2.8, -0.3), (1.5, 4.2), (5.6, 0.6), (9.4, 3.1), (13.3, -0.2), (17.8, 3.8),
             (21.6, 0.4), (25, 2.6), (28, -1)]
    range_shape = [filled(peaks, "#A9C4DE")]
    for (xa, ya), (xp, yp), (xb, yb) in zip(peaks, peaks[1:], peaks[2:]):
        if yp > ya and yp > yb:
            # The far side of each peak is in shade: down to the middle of its right slope.
            range_shape.append(polygon([(xp, yp), (xb, yb), (xb, -6), (xp + (xb - xp) * 0.15, -6)],
                                       "#97B4D0"))
    snow = []
    for (xa, ya), (xp, yp), (xb, yb) in zip(peaks, peaks[1:], peaks[2:]):
        if yp > ya and yp > yb and yp > 2:
            d = 0.32
            snow.append(polygon([(xp + (xa - xp) * d, yp + (ya - yp) * d),
                                 (xp - (xp - xa) * d * 0.45, yp + (ya - yp) * d * 0.7),
                                 (xp, yp), (xp + (xb - xp) * d * 0.5, yp + (yb - yp) * d * 0.75),
                                 (xp + (xb - xp) * d, yp + (yb - yp) * d)], "#F4FAFF"))
    far = ridge(-3.6, [(0.7, 0.19, 0.9), (0.3, 0.55, 2.2)])
    near = ridge(-5.4, [(0.6, 0.22, 2.8), (0.25, 0.61, 0.6)])
    ground_top = ridge(-8.3, [(0.2, 0.23, 2.2), (0.06, 0.8, 1.0)])
    earth_top = ridge(-9.05, [(0.1, 0.5, 0.7)])
    lake = [ellipse((-15, -4.6), 4.2, 0.55, "#7FC4E8", 32), ellipse((-15.6, -4.5), 2.2, 0.18,
                                                                     rgba("#FFFFFF", 0.45), 20)]
    details = tufts(ground_top, "#3F8A3C", [-23, -17.4, -12, -6.2, -1.5, 4.1, 9.3, 14.6, 20.1])
    return layered("mountains", [
        ("sky", sky("#E2F4FF", "#63B6EC")),
        ("sun", sun((-3.5, 7.0))),
        ("range", range_shape + snow),
        ("farHills", [filled(far, HILL_FAR)] + lake),
        ("nearHills", [filled(near, HILL_NEAR)]),
        ("ground", ground_layers(ground_top, earth_top, GROUND, GROUND_EDGE, EARTH, EARTH_DARK)),
        ("details", details),
    ])


def dead_tree(x, y, s, color):
    return [
        line((x, y - 0.3), (x, y + 2.6 * s), 0.34 * s, color),
        line((x, y + 1.5 * s), (x - 0.9 * s, y + 2.4 * s), 0.2 * s, color),
        line((x - 0.9 * s, y + 2.4 * s), (x - 1.1 * s, y + 3.0 * s), 0.14 * s, color),
        line((x, y + 2.0 * s), (x + 1.0 * s, y + 2.9 * s), 0.18 * s, color),
        line((x + 0.55 * s, y + 2.45 * s), (x + 0.9 * s, y + 2.3 * s), 0.12 * s, color),
        line((x, y + 2.6 * s), (x - 0.2 * s, y + 3.3 * s), 0.12 * s, color),
    ]


def gravestone(x, y, s):
    return [
        rrect((x, y + 0.55 * s), (0.9 * s, 1.1 * s), 0.42 * s, "#5C5180"),
        rrect((x + 0.06 * s, y + 0.5 * s), (0.78 * s, 0.95 * s), 0.36 * s, "#6A5F90"),
        line((x + 0.06 * s, y + 0.75 * s), (x + 0.06 * s, y + 0.35 * s), 0.1 * s, "#4A416B"),
        line((x - 0.12 * s, y + 0.62 * s), (x + 0.24 * s, y + 0.62 * s), 0.1 * s, "#4A416B"),
    ]


def pumpkin(x, y, s):
    return [
        ellipse((x - 0.28 * s, y + 0.34 * s), 0.32 * s, 0.34 * s, "#E8640F", 18),
        ellipse((x + 0.28 * s, y + 0.34 * s), 0.32 * s, 0.34 * s, "#E8640F", 18),
        ellipse((x, y + 0.36 * s), 0.36 * s, 0.38 * s, "#FF7A1A", 18),
        line((x, y + 0.7 * s), (x + 0.08 * s, y + 0.95 * s), 0.12 * s, "#3E7B2F"),
        polygon([(x - 0.2 * s, y + 0.42 * s), (x - 0.08 * s, y + 0.42 * s),
                 (x - 0.14 * s, y + 0.55 * s)], "#FFD23F"),
        polygon([(x + 0.08 * s, y + 0.42 * s), (x + 0.2 * s, y + 0.42 * s),
                 (x + 0.14 * s, y + 0.55 * s)], "#FFD23F"),
        polygon([(x - 0.18 * s, y + 0.22 * s), (x + 0.18 * s, y + 0.22 * s),
                 (x + 0.1 * s, y + 0.14 * s), (x - 0.1 * s, y + 0.14 * s)], "#FFD23F"),
    ]


def halloween():
    stars = []
    for i in range(46):
        x = -27 + (i * 37.3) % 54
        y = 1.5 + ((i * 53.7) % 8.5)
        stars.append(circle((x, y), 0.04 + 0.03 * (i % 3), rgba("#FFF6D8", 0.55 + 0.15 * (i % 3))))
    mx, my = 9.5, 6.0
    moon = [circle((mx, my), r, rgba("#FFB347", a))
            for r, a in [(3.6, 0.04), (3.1, 0.06), (2.6, 0.08), (2.2, 0.12), (1.9, 0.16)]]
    moon += [
        circle((mx, my), 1.65, "#FF9F3A"),
        circle((mx - 0.5, my + 0.4), 0.32, "#F08A2A"),
        circle((mx + 0.55, my - 0.35), 0.22, "#F08A2A"),
        circle((mx + 0.1, my + 0.75), 0.15, "#F08A2A"),
        circle((mx - 0.45, my - 0.6), 0.18, "#F5952F"),
    ]
    bats = []
    for bx, by, s in [(6.2, 7.2, 0.5), (12.4, 5.4, 0.38), (-6.0, 6.8, 0.42)]:
        bats.append(polygon([(bx - 1.0 * s, by + 0.25 * s), (bx - 0.6 * s, by + 0.1 * s),
                             (bx - 0.3 * s, by + 0.3 * s), (bx, by), (bx + 0.3 * s, by + 0.3 * s),
                             (bx + 0.6 * s, by + 0.1 * s), (bx + 1.0 * s, by + 0.25 * s),
                             (bx + 0.5 * s, by - 0.3 * s), (bx, by - 0.15 * s),
                             (bx - 0.5 * s, by - 0.3 * s)], "#1A1030"))
    far = ridge(-2.4, [(0.9, 0.21, 0.4), (0.45, 0.53, 1.7), (0.2, 1.07, 0.3)])
    near = ridge(-4.6, [(0.7, 0.17, 2.1), (0.35, 0.44, 0.2)])
    ground_top = ridge(-8.3, [(0.18, 0.31, 0.5), (0.08, 0.9, 2.0)])
    earth_top = ridge(-9.05, [(0.1, 0.4, 1.3)])
    trees = dead_tree(-19, height_at(near, -19), 1.3, "#1E1434") + \
        dead_tree(17.5, height_at(near, 17.5), 1.1, "#1E1434") + \
        dead_tree(-4.5, height_at(far, -4.5), 0.8, "#2A1D45")
    graves = []
    for x, s in [(-14.2, 0.9), (-12.8, 0.7), (3.6, 0.8), (12.9, 0.95), (21.3, 0.75)]:
        graves += gravestone(x, height_at(near, x) - 0.35, s)
    pumpkins = []
    for x, s in [(-22.5, 0.9), (-16.3, 0.7), (-2.2, 0.8), (6.8, 0.75), (19.6, 0.95)]:
        pumpkins += pumpkin(x, height_at(ground_top, x) - 0.45, s)
    return layered("halloween", [
        ("sky", sky("#6A3F8F", "#2B1D4A") + stars),
        ("moon", moon + bats),
        ("farHills", [filled(far, "#4A3272")]),
        ("nearHills", [filled(near, "#35245A")] + trees + graves),
        ("ground", ground_layers(ground_top, earth_top, "#261A44", "#33245A", "#1B1230",
                                 "#120B22")),
        ("details", pumpkins),
    ])


def cloud(name, body, shade, big):
    k = 1.0 if big else 0.7
    puffs = [((-1.25, 0.0), 0.8), ((-0.35, 0.48), 1.05), ((0.8, 0.25), 0.92), ((1.65, -0.08), 0.62)]
    if not big:
        puffs = puffs[:3]
    base = rrect((0.15 * k, -0.38 * k), (3.9 * k if big else 3.0 * k, 0.95 * k), 0.47 * k, body)
    under = [circle((x * k, (y - 0.14) * k), r * k, shade) for (x, y), r in puffs]
    under.append(rrect((0.15 * k, -0.5 * k), (3.9 * k if big else 3.0 * k, 0.95 * k), 0.47 * k,
                       shade))
    top = [circle((x * k, y * k), r * k, body) for (x, y), r in puffs]
    return node(name, [shape_renderer(under + top + [base], LAYER, 2)])


BACKGROUNDS = {
    "templates/backgrounds/meadow.json": meadow,
    "templates/backgrounds/forest.json": forest,
    "templates/backgrounds/mountains.json": mountains,
    "templates/backgrounds/halloween.json": halloween,
}

# Clouds are the look's white clusters at 85% opacity, drawn opaque in the colour that 85% white
# makes over the sky, so overlapping puffs stay one even shape.
CLOUDS = {
    "templates/backgrounds/cloud_big.json": lambda: cloud("cloudBig", "#F4FAFE", "#DCEDF8", True),
    "templates/backgrounds/cloud_small.json": lambda: cloud("cloudSmall", "#F4FAFE", "#DCEDF8",
                                                            False),
    "templates/backgrounds/cloud_big_dusk.json": lambda: cloud("cloudBigDusk", "#5A4682",
                                                               "#46366A", True),
    "templates/backgrounds/cloud_small_dusk.json": lambda: cloud("cloudSmallDusk", "#5A4682",
                                                                 "#46366A", False),
}

# GameController.bg, cloud1 and cloud2, indexed alike: 0 to 2 by day, 3 the Halloween dusk.
BG_LIST = ["templates/backgrounds/meadow", "templates/backgrounds/forest",
           "templates/backgrounds/mountains", "templates/backgrounds/halloween"]
CLOUD1_LIST = ["templates/backgrounds/cloud_big"] * 3 + ["templates/backgrounds/cloud_big_dusk"]
CLOUD2_LIST = ["templates/backgrounds/cloud_small"] * 3 + ["templates/backgrounds/cloud_small_dusk"]


def write_all(out):
    from jsonfmt import write
    for name, make in BACKGROUNDS.items():
        write(out, name, make(), "A background picture, drawn from shapes (tools/backgrounds.py).")
    for name, make in CLOUDS.items():
        write(out, name, make(), "A drifting cloud (tools/backgrounds.py).")
