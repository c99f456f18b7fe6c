"""The game's icon: a drawn bow with a nocked arrow over an evening sky, in a rounded square.
The program draws it with its own renderer (the "icon" scene) at the desktop's icon sizes when
the game is built for installing; nothing here is a bitmap."""
from shapes import arc, circle, gradient, line, node, polygon, rrect, shape_renderer

# The icon fills a square 10 world units across (the icon scene's camera shows exactly that).
SKY_LOW, SKY_HIGH = "#FF9F1C", "#2E86DE"
WOOD, WOOD_DARK = "#B5651D", "#7A3E10"
GOLD = "#FFD23F"


def icon():
    back = [
        rrect((0, 0), (10, 10), 2.0, "#1E2A44"),
        gradient((0, 0.1), (9.4, 9.2), SKY_LOW, SKY_HIGH),
        circle((2.7, 3.0), 1.1, "#FFE9A8"),
        polygon([(-4.7, -4.6), (-4.7, -2.6), (-1.8, -1.3), (1.2, -2.8), (4.7, -1.6), (4.7, -4.6)],
                "#2F6B3A"),
    ]
    # The bow stands up on the left, drawn full; the arrow points up and to the right.
    bow = [
        arc((-4.2, 0), 4.4, -52, 52, 0.62, WOOD_DARK),
        arc((-4.2, 0), 4.4, -50, 50, 0.42, WOOD),
        line((-1.5, 3.45), (-3.1, 0), 0.12, "#F5F5F5"),
        line((-3.1, 0), (-1.5, -3.45), 0.12, "#F5F5F5"),
        circle((0.05, 0), 0.34, GOLD),
    ]
    # Nocked on the pulled string, pointing a little up, past the bow.
    arrow = [
        line((-3.1, 0), (3.2, 1.1), 0.26, "#F0E6D2"),
        polygon([(4.0, 1.24), (2.95, 1.62), (3.15, 0.5)], "#D9D9D9"),
        polygon([(-3.1, 0), (-2.3, 0.55), (-2.0, 0.2), (-2.75, -0.25)], "#E63946"),
        polygon([(-3.1, 0), (-3.35, 0.75), (-2.95, 0.85), (-2.6, 0.2)], "#E63946"),
    ]
    return node("Icon", [], [
        node("back", [shape_renderer(back, "Background", 0)]),
        node("bow", [shape_renderer(bow, "Character", 1)]),
        node("arrow", [shape_renderer(arrow, "Character", 2)]),
    ])


def write_all(out):
    from jsonfmt import write
    write(out, "templates/ui/icon.json", icon(),
          "The game's icon, drawn at the desktop's icon sizes by the icon scene (tools/icon.py).")
