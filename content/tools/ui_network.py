"""The network popups: the no-network popup (its own canvas, kept for the whole run, drawn over
everything) and the no-network picture the notice popup shows when a notice is about the network.

The picture is drawn from shapes: the three bands and the dot of a Wi-Fi fan in light grey, struck
through by a red bar, inside an orange ring that pulses while the popup is up."""
import math

from effects import rect
from shapes import node, rgba
from ui_menu import (ORANGE, ORANGE_EDGE, RED, RED_EDGE, backdrop, button, cross, label,
                     panel_box, round_button, shape, stretch)
from ui_kit import back_control, image

ROOT = "InternetChecking"
POPUP = ROOT + "/popup"
BOX = POPUP + "/box"
FAN = "#C9D3E6"


def band_points(r_out, r_in, spread=46, segments=12):
    """One band of the fan, in the unit square of its rect: the outer arc left to right, then
    the inner arc back; the fan's centre is at the bottom middle."""
    outer, inner = [], []
    for i in range(segments + 1):
        a = math.radians(90 + spread - 2 * spread * i / segments)
        outer.append((0.5 + r_out * math.cos(a), r_out * math.sin(a)))
        inner.append((0.5 + r_in * math.cos(a), r_in * math.sin(a)))
    return [[round(x, 4), round(y, 4)] for x, y in outer + inner[::-1]]


def no_network_picture(name, size=230, position=(0, 0), active=None):
    """The Wi-Fi fan struck through, in a pulsing ring ("pulse" is the effect)."""
    fan_w, fan_h = size * 0.78, size * 0.5
    bands = []
    for i, (ro, ri) in enumerate(((0.5, 0.4), (0.34, 0.24), (0.18, 0.08))):
        bands.append(node("band%d" % i, [
            rect([fan_w, fan_h * 2], position=[0, 0]),
            image(FAN, "Polygon", raycastTarget=False, polygon=band_points(ro, ri)),
        ]))
    # The bands fill the lower half of their rect, from the dot at its bottom middle: the rect's
    # middle sits a little above the picture's so the fan reads centred with its dot.
    fan = node("fan", [rect([fan_w, fan_h * 2], position=[0, fan_h * 0.5 - size * 0.02])], bands + [
        shape("dot", [size * 0.1, size * 0.1], FAN, (0, -fan_h + size * 0.06), kind="Circle"),
    ])
    slash_len = size * 0.78
    return node(name, [rect([size, size], position=list(position))], [
        node("pulse", [rect([size * 1.3, size * 1.3]),
                       image(rgba(ORANGE, 0.22), "Circle", raycastTarget=False,
                             outlineWidth=6, outlineColor=rgba(ORANGE, 0.7))]),
        shape("disc", [size, size], "#16213A", kind="Circle",
              outlineWidth=6, outlineColor=rgba("#FFFFFF", 0.16)),
        fan,
        shape("slashEdge", [22, slash_len + 8], "#1E2A44", (0, 0), corner=11, rotation=-45),
        shape("slash", [14, slash_len], RED, (0, 0), corner=7, rotation=-45),
    ], active=active)


def close_button(box_size):
    w, h = box_size
    return round_button("closeButton", 96, RED, RED_EDGE, cross(40, 11),
                        position=(w / 2 - 34, h / 2 - 34))


def internet_checking():
    size = [1040, 680]
    box = panel_box(size, [
        no_network_picture("picture", 220, (0, 170)),
        label("title", "No connection", 64, 900, 90, (0, 4), min_size=30),
        label("message", "The game cannot reach the internet. Check your network and try again.",
              36, 880, 120, (0, -98), "#DDE5F5", min_size=20, bold=False),
        button("retryButton", (400, 116), ORANGE, ORANGE_EDGE,
               [label("label", "Retry", 48, 360, 84, (0, 5), min_size=22)],
               position=(0, -238), corner=38),
        close_button(size),
    ])
    # Escape (a phone's back key) taps the close button while the popup is up.
    popup = node("popup", [stretch(), back_control(BOX + "/closeButton")], [backdrop(), box],
                 scale=0)
    return node(ROOT, [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingLayer": "UI",
         "orderInLayer": 50},
        rect([1920, 1080]),
        {"type": "InternetChecking", "popup": POPUP, "checkInternet": True,
         "retryButton": BOX + "/retryButton", "closeButton": BOX + "/closeButton",
         "vfxNoInternet": BOX + "/picture/pulse", "titleTxt": BOX + "/title",
         "messageTxt": BOX + "/message", "retryTxt": BOX + "/retryButton/label"},
    ], [popup])


def clock_and_network():
    """The trusted clock, the reminders and the online state. The loading screen makes the online
    state first when the game starts there; this copy then removes itself."""
    return [
        node("MyTime", [{"type": "MyTime", "isAllowGetTimeOnline": True, "requestTimeout": 5}]),
        node("NotificationManager", [{"type": "NotificationManager", "_testNoti": False}]),
        node("Connect Internet Manager", [{"type": "ConnectInternetManager"}]),
    ]


def popups_scene():
    """Sandbox: the two network popups over the menu's meadow, shown in turn."""
    import scenes
    from ui_menu import notice_popup
    canvas = node("Canvas", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingLayer": "UI"},
        rect([1920, 1080]),
    ], [notice_popup()])
    return {"nodes": [
        scenes.camera(),
        scenes.background(0),
        scenes.clouds(0),
        canvas,
        internet_checking(),
        node("PopupsSandbox", [{"type": "PopupsSandbox", "notice": "Canvas/notice"}]),
    ]}
