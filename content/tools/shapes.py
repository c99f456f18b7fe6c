"""Small builders for content nodes, components and the shapes of a ShapeRenderer."""
import math


def rgba(hex_color, alpha=None):
    """'#RRGGBB' with an optional opacity 0..1 -> '#RRGGBBAA'."""
    if alpha is None:
        return hex_color
    return hex_color + "%02X" % int(round(alpha * 255))


def v(x, y):
    return [round(x, 4), round(y, 4)]


def line(a, b, width, color, name=None, round_caps=True):
    s = {"type": "line", "from": v(*a), "to": v(*b), "width": width, "color": color}
    if not round_caps:
        s["roundCaps"] = False
    if name:
        s["name"] = name
    return s


def polyline(points, width, color, closed=False, name=None):
    s = {"type": "polyline", "points": [v(*p) for p in points], "width": width, "color": color}
    if closed:
        s["closed"] = True
    if name:
        s["name"] = name
    return s


def circle(center, radius, color, name=None):
    s = {"type": "circle", "center": v(*center), "radius": radius, "color": color}
    if name:
        s["name"] = name
    return s


def ring(center, radius, width, color):
    return {"type": "ring", "center": v(*center), "radius": radius, "width": width, "color": color}


def arc(center, radius, start, end, width, color, end_width=None):
    s = {"type": "arc", "center": v(*center), "radius": radius, "start": start, "end": end,
         "width": width, "color": color}
    if end_width is not None:
        s["endWidth"] = end_width
    return s


def polygon(points, color, name=None):
    s = {"type": "polygon", "points": [v(*p) for p in points], "color": color}
    if name:
        s["name"] = name
    return s


def rrect(center, size, corner, color):
    return {"type": "roundedRect", "center": v(*center), "size": v(*size), "cornerRadius": corner,
            "color": color}


def rrect_outline(center, size, corner, width, color):
    return {"type": "roundedRectOutline", "center": v(*center), "size": v(*size),
            "cornerRadius": corner, "width": width, "color": color}


def gradient(center, size, bottom, top):
    return {"type": "gradientRect", "center": v(*center), "size": v(*size), "color": bottom,
            "color2": top}


def ellipse(center, rx, ry, color, segments=28, rotation=0.0):
    cx, cy = center
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    pts = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return polygon(pts, color)


def shape_renderer(shape_list, layer, order=0, color=None, alpha=None):
    c = {"type": "ShapeRenderer", "sortingLayer": layer, "orderInLayer": order,
         "shapes": shape_list}
    if color is not None:
        c["color"] = color
    if alpha is not None:
        c["alpha"] = alpha
    return c


def node(name, components=None, children=None, position=None, rotation=None, scale=None,
         tag=None, layer=None, active=None, template=None):
    n = {}
    if template:
        n["template"] = template
    n["name"] = name
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = [round(x, 4) for x in position]
    if rotation:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def rotate(p, degrees):
    a = math.radians(degrees)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))
