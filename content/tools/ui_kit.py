"""Small builders shared by the panels of the canvas: rounded images and outlined texts."""
from shapes import rgba  # noqa: F401  (re-exported for the panel modules)


def image(color, shape="RoundedRect", corner=16, **extra):
    c = {"type": "Image", "shape": shape, "color": color}
    if shape in ("RoundedRect", "Gradient"):
        c["cornerRadius"] = corner
    c.update(extra)
    return c


def text(value, size, color="#FFFFFF", bold=True, align="MiddleCenter", outline=True, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "color": color,
         "alignment": align, "raycastTarget": False}
    if outline:
        c.update({"effect": "Outline", "effectColor": "#0E1626", "effectSize": 0.1})
    c.update(extra)
    return c


def back_control(button_path):
    """The panel's back, close or "no thanks" control, by its path from the scene root: Escape
    (and a phone's back key) taps it while the panel is the top-most shown one that has one."""
    return {"type": "BackControl", "button": button_path}
