"""The stores of the canvas: the bow store, the outfit store, their popups and upgrade panels,
and the new weapon panel that announces a bow or an outfit won anywhere in the game.

Both stores share one layout: a window of pages on the left (six entries a page, page dots and
the random unlock button under it), the chosen item's preview, stats and upgrade button on the
right, the title and the back button along the top. Bow and arrow pictures are UI shapes, so the
window clips them as it slides."""
import json
import math
import os

import bows
import outfits
from effects import rect
from shapes import node, rgba
from ui_kit import back_control, image, text
from ui_menu import (GOLD, GOLD_RIM, GREEN, GREEN_EDGE, GREY, GREY_EDGE, NAVY, ORANGE, ORANGE_EDGE,
                     RED, RED_EDGE, TEAL, TEAL_EDGE, TRACK, backdrop, button, coin, cross, label,
                     panel_box, play_triangle, polygon, round_button, shape, stretch)

BOW = "Canvas/bowStorePanel"
OUTFIT = "Canvas/outfitPanel"
NEW = "Canvas/getNewWeaponPanel"
PAGE_W, PAGE_H = 1080, 660
ENTRY_W, ENTRY_H = 330, 300
VIEW_X = -360  # the window's centre
SIDE_X = 570   # the preview column's centre
BOW_PRICES = [300, 900, 1800, 3000, 4500, 0]
OUTFIT_PRICES = [0, 1200, 2800, 0]
# How far the store's figure walks in to its place (the figure component's walk).
FIGURE_WALK = 400
# The mission page: one outfit per mission type. Days stop at 5 (the daily gift's last day).
MISSIONS = [("PlayGameNDays", 3), ("ShootNArrow", 300), ("HeadshotNTime", 40),
            ("KillNEnemy", 60), ("KillNBoss", 10), ("EarnGold", 5000)]
LOCK, UNLOCK = "#27324D", "#3B5483"
LOCK_TXT, UNLOCK_TXT = "#8A93A8", "#FFFFFF"
LEVEL_COLOURS = ["#FFFFFF", "#7CFC8A", "#FFD23F"]
CELL_COLOURS = [rgba("#FFFFFF", 0.12), "#3DDC84", "#FFD23F", "#FF9F1C", "#E63946", "#C36BFF"]


# ---- Pictures --------------------------------------------------------------------------------

def crescent(thick=0.2, segments=16):
    outer, inner = [], []
    for i in range(segments + 1):
        a = -math.pi / 2 + math.pi * i / segments
        outer.append((0.3 + 0.6 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
        w = thick * (0.45 + 0.55 * math.cos(a))
        inner.append((0.3 + (0.6 - w) * math.cos(a), 0.5 + (0.5 - w * 0.3) * math.sin(a)))
    return outer + inner[::-1]


def bow_picture(bow):
    limb, edge, accent = bows.STYLE[bow["id"]][0]
    weight = bows.STYLE[bow["id"]][2]
    thick = {"slim": 0.16, "normal": 0.21, "heavy": 0.27}[weight]
    kids = [
        shape("string", [6, 196], "#F4F1E8", (-52, 0), corner=3),
        polygon("edge", [150, 212], edge, crescent(thick + 0.05), (4, 0)),
        polygon("limb", [142, 200], limb, crescent(thick), (4, 0)),
        shape("grip", [26, 46], "#3B2A1C", (46, 0), corner=8),
        shape("tipTop", [18, 18], accent, (-50, 96), kind="Circle"),
        shape("tipBottom", [18, 18], accent, (-50, -96), kind="Circle"),
    ]
    arrows = 3 if (bow.get("isTrippleArrowDiscrete") or bow.get("isTrippleArrowTogether")) else \
        2 if (bow.get("isDoubleArrowDiscrete") or bow.get("isDoubleArrowTogether")) else 1
    for i in range(arrows - 1):
        kids.append(shape("band%d" % i, [30, 8], accent, (46, 30 - 60 * i), corner=3))
    return node("bowPicture", [rect([220, 220]), image(rgba("#000000", 0), "Rect",
                                                         raycastTarget=False)],
                kids, rotation=0)


ARROW_KINDS = {"plain": ("#DDE3EA", "#E63946"), "fire": ("#FF7A1A", "#FFD23F"),
               "ice": ("#7FE7FF", "#C8F6FF"), "bomb": ("#333333", "#E63946")}


def arrow_picture(kind):
    tip, fletch = ARROW_KINDS[kind]
    kids = [shape("shaft", [150, 8], "#E8D9B0", (0, 0), corner=4),
            polygon("head", [30, 28], tip, [(0, 0), (1, 0.5), (0, 1)], (86, 0)),
            polygon("fletch", [34, 28], fletch, [(0, 0), (1, 0.35), (1, 0.65), (0, 1)], (-76, 0))]
    if kind == "fire":
        kids.append(shape("glow", [44, 44], rgba("#FF7A1A", 0.35), (90, 0), kind="Circle"))
    if kind == "ice":
        kids.append(shape("glow", [44, 44], rgba("#7FE7FF", 0.35), (90, 0), kind="Circle"))
    return node("arrowPicture", [rect([200, 40])], kids)


def arrow_kind(bow):
    return "fire" if bow.get("isFireArrow") else "ice" if bow.get("isIceArrow") else \
        "bomb" if bow.get("isBombArrow") else "plain"


def outfit_icon(index):
    """The outfit's head, as the store's picture: the head in the outfit's skin colour with its
    head pieces, drawn as UI shapes in a 200-unit square (one world unit is 90)."""
    look = outfits.CATALOGUE[index]()
    unit = 90
    kids = [node("head", [rect([2 * outfits.R * unit] * 2), image(look["skin"], "Circle",
                                                                  raycastTarget=False)])]
    n = 0
    for p in look["pieces"]:
        if p.part != "Head":
            continue
        for s in p.shapes:
            n += 1
            kids.extend(ui_shape(s, unit, "p%d" % n))
    return node("icon", [rect([200, 200])], kids)


def ui_shape(s, unit, name):
    t = s.get("type")
    col = s.get("color", "#FFFFFF")
    if t == "circle":
        (x, y), r = s["center"], s["radius"]
        return [node(name, [rect([2 * r * unit] * 2, position=[x * unit, y * unit]),
                            image(col, "Circle", raycastTarget=False)])]
    if t == "ellipse":
        (x, y) = s["center"]
        rx, ry = s.get("radii", s.get("size", [0.3, 0.3]))[:2]
        return [node(name, [rect([2 * rx * unit, 2 * ry * unit], position=[x * unit, y * unit]),
                            image(col, "Circle", raycastTarget=False)])]
    if t in ("polygon",):
        pts = s["points"]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        w, h = max(x1 - x0, 0.01), max(y1 - y0, 0.01)
        norm = [[round((px - x0) / w, 4), round((py - y0) / h, 4)] for px, py in pts]
        return [node(name, [rect([w * unit, h * unit], position=[(x0 + x1) / 2 * unit,
                                                                  (y0 + y1) / 2 * unit]),
                            image(col, "Polygon", raycastTarget=False, polygon=norm)])]
    if t in ("line", "polyline"):
        pts = [s["from"], s["to"]] if t == "line" else s["points"]
        out = []
        for i in range(len(pts) - 1):
            (ax, ay), (bx, by) = pts[i], pts[i + 1]
            length = math.hypot(bx - ax, by - ay) + s.get("width", 0.1)
            ang = math.degrees(math.atan2(by - ay, bx - ax))
            wd = s.get("width", 0.1) * unit
            out.append(node("%s_%d" % (name, i),
                            [rect([length * unit, wd], position=[(ax + bx) / 2 * unit,
                                                                  (ay + by) / 2 * unit]),
                             image(col, corner=wd / 2, raycastTarget=False)],
                            rotation=ang))
        return out
    if t == "roundedRect":
        (x, y), (w, h) = s["center"], s["size"]
        return [node(name, [rect([w * unit, h * unit], position=[x * unit, y * unit]),
                            image(col, corner=s.get("cornerRadius", 0.05) * unit,
                                  raycastTarget=False)])]
    return []


def pictures(content_root):
    out = []
    with open(os.path.join(content_root, "bows.json"), encoding="utf-8") as f:
        catalogue = json.load(f)["bows"]
    for b in catalogue:
        out.append(("templates/ui/bow_pictures/%02d.json" % b["id"], bow_picture(b)))
    for kind in ARROW_KINDS:
        out.append(("templates/ui/arrow_pictures/%s.json" % kind, arrow_picture(kind)))
    return catalogue, out


# ---- Shared pieces ---------------------------------------------------------------------------

def back_button():
    # Top right: the coin counter, shown over every screen, holds the top left corner.
    return button("backButton", (260, 96), TEAL, TEAL_EDGE, [
        polygon("arrow", [34, 40], "#FFFFFF", [(1, 0), (0, 0.5), (1, 1)], (-88, 5)),
        label("label", "Back", 40, 160, 70, (26, 5), min_size=20),
    ], anchor=(1, 1), position=(-178, -96), corner=34)


def title(words):
    return node("title", [rect([900, 110], [0.5, 1], [0.5, 1], [0, -96])],
                [node("text", [rect([900, 110]), text(words, 72, GOLD, effect="Outline",
                                                      effectColor="#5A3A06", effectSize=0.1,
                                                      resizeTextForBestFit=True,
                                                      resizeTextMinSize=36)])])


def stat_bar(name, caption, y, value=False):
    cells = [node("cell%d" % i, [rect([34, 30], position=[-110 + 38 * i, 0]),
                                 image(CELL_COLOURS[0], corner=6, raycastTarget=False)])
             for i in range(10)]
    kids = [label("caption", caption, 30, 170, 44, (-280, 0), align="MiddleLeft", min_size=16),
            node("cells", [rect([390, 40], position=[65, 0])], cells)]
    if value:
        kids.append(label("value", "0", 32, 100, 44, (305, 0), GOLD, min_size=16))
    return node(name, [rect([760, 50], position=[0, y])], kids)


def video_button(name, position):
    return button(name, (220, 100), GREEN, GREEN_EDGE, [
        play_triangle(40, "#FFFFFF", (-62, 5)),
        label("label", "+70", 38, 90, 60, (16, 5)),
        coin("coin", 34, (80, 5)),
    ], position=position, corner=34)


def upgrade_button(name, position, with_coin=False, size=(380, 116)):
    kids = [label("label", "UPGRADE", 38, 300, 52, (0, 22), min_size=18),
            label("amount", "0/3", 32, 260, 44, (0, -20), GOLD, min_size=16)]
    if with_coin:
        # The coin sits left of the price; the price's label then reads from the coin on.
        kids[1] = label("amount", "0", 32, 220, 44, (100, -20), GOLD, min_size=16,
                        align="MiddleLeft")
        kids.append(coin("coin", 32, (-30, -20)))
    return button(name, size, ORANGE, ORANGE_EDGE, kids, position=position, corner=36)


def window(kind, pages, entries_by_page, prices, extra=()):
    """The window of pages: its content slides, the marker and the bubble ride on it."""
    content_kids = []
    for p, entries in enumerate(entries_by_page):
        content_kids.append(node("page%d" % p, [rect([PAGE_W, PAGE_H], [0, 0.5], [0, 0.5],
                                                     [PAGE_W * p, 0], pivot=[0, 0.5])], entries))
    content_kids.append(node("randomSpin", [
        rect([ENTRY_W + 16, ENTRY_H + 16], [0, 0.5], [0, 0.5], [0, 0]),
        image(rgba("#FFFFFF", 0), corner=30, outlineWidth=10, outlineColor=GOLD,
              raycastTarget=False)], active=False))
    content_kids.append(node("infoObj", [
        rect([420, 150], [0, 0.5], [0, 0.5], [0, 0], pivot=[0.5, 0]),
        image(rgba(TRACK, 0.95), corner=24, outlineWidth=3, outlineColor=GOLD)], [
        node("text", [rect([300, 130], position=[-50, 0]),
                      text("", 26, resizeTextForBestFit=True, resizeTextMinSize=14)]),
        node("info", [rect([84, 84], position=[150, 0]), image(TEAL, "Circle")],
             [label("i", "i", 50, 84, 84, (0, 2))]),
    ], active=False))
    content = node("content", [rect([PAGE_W * pages, PAGE_H], [0, 0.5], [0, 0.5], [0, 0],
                                    pivot=[0, 0.5])], content_kids)
    dots = [node("dot%d" % i, [rect([26, 26], position=[(i - (pages - 1) / 2) * 44, 0]),
                               image("#FFFFFF", "Circle", raycastTarget=False)])
            for i in range(pages)]
    base = "Canvas/%s/window" % kind
    scroll = {"type": "SuperScrollUI", "isOutfit": kind == "outfitPanel",
              "contentScroll": base + "/content", "sizeX": PAGE_W,
              "scrollHorizontal": ["Canvas/%s/dots/dot%d" % (kind, i) for i in range(pages)],
              "isContent": GOLD, "notContent": rgba("#FFFFFF", 0.3), "valueAccessory": prices,
              "unlock": "Canvas/%s/unlock" % kind, "valueUnlock": "Canvas/%s/unlock/price" % kind,
              "randomSpin": base + "/content/randomSpin", "infoObj": base + "/content/infoObj"}
    win = node("window", [rect([PAGE_W, PAGE_H], position=[VIEW_X, 10]),
                          image(rgba(TRACK, 0.55), corner=30), {"type": "RectMask2D"}, scroll],
               [content])
    unlock = button("unlock", (460, 110), ORANGE, ORANGE_EDGE, [
        label("label", "UNLOCK RANDOM", 34, 420, 50, (0, 20), min_size=16),
        coin("coin", 34, (-40, -22)),
        label("price", "0", 34, 160, 44, (65, -22), GOLD, min_size=16, align="MiddleLeft"),
    ], position=(VIEW_X, -440), corner=36)
    dotbar = node("dots", [rect([400, 40], position=[VIEW_X, -350])], dots)
    return [win, dotbar, unlock, *extra]


def info_popup(name, children, owner):
    box = panel_box([860, 620], children + [
        round_button("closeButton", 90, RED, RED_EDGE, cross(), position=(400, 280))])
    return node(name, [stretch(), back_control("%s/%s/box/closeButton" % (owner, name))],
                [backdrop(), box], active=False)


# ---- Bow store -------------------------------------------------------------------------------

def entry_grid(i):
    col, row = i % 3, i // 3
    return [30 + ENTRY_W / 2 + col * (ENTRY_W + 20), 165 - row * (ENTRY_H + 30)]


def bow_entry(b, slot, page, special=None):
    base = "%s/window/content/page%d/bow%02d" % (BOW, page, b["id"])
    kids = [
        node("picture", [rect([220, 220], position=[0, 26]), {"type": "CanvasGroup"}],
             template="templates/ui/bow_pictures/%02d" % b["id"]),
        label("name", b["name"], 30, 300, 44, (0, -104), min_size=14),
        label("level", "+0", 30, 90, 40, (-110, 120), align="MiddleLeft", min_size=14),
        label("pieces", "0/3", 28, 140, 40, (90, 120), GOLD, align="MiddleRight", min_size=14),
        node("pick", [rect([10, 10], position=[0, 150])]),
    ]
    if special:
        kids.append(node("ribbon", [rect([200, 40], position=[0, -62]),
                                    image(RED, corner=12, raycastTarget=False)],
                         [label("text", special, 24, 190, 36, (0, 0), min_size=12)]))
        kids.append(node("mask", [rect([ENTRY_W, ENTRY_H]), image(rgba("#0E1626", 0.75),
                                                                  corner=28)],
                         [shape("lock", [60, 70], "#8A93A8", (0, 10), corner=12)], active=False))
    pos = entry_grid(slot)
    path = None
    comp = {"type": "BowUI", "ID": b["id"], "IDAnim": b["idAnim"], "nameBow": b["name"],
            "shopSlotImg": base, "nameBowTxt": base + "/name", "levelBowTxt": base + "/level",
            "pieceBowTxt": base + "/pieces", "pick": base + "/pick", "character":
                "templates/ui/bow_pictures/%02d" % b["id"],
            "lockColor": LOCK, "unLockColor": UNLOCK, "lockColorTxt": LOCK_TXT,
            "unLockColorTxt": UNLOCK_TXT, "damage": int(b["damage"] * 10),
            "isBonusRow": b["id"] in (30, 31), "isNoel": b["id"] in (32, 33),
            "isDailyMission": b["id"] == 34}
    if special:
        comp["mask"] = base + "/mask"
    del path
    return node("bow%02d" % b["id"], [
        rect([ENTRY_W, ENTRY_H], [0, 0.5], [0, 0.5], pos),
        image(LOCK, corner=28, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.12)),
        comp], kids)


def bow_preview():
    return node("preview", [rect([700, 300], position=[SIDE_X, 238]),
                            image(rgba(TRACK, 0.55), corner=30)], [
        node("bowHolder", [rect([10, 10], position=[-120, 0])]),
        node("arrowHolder", [rect([10, 10], position=[-120, 0])]),
        label("name", "", 44, 360, 60, (160, 90), GOLD, min_size=20),
    ] + [{"name": "anim", "components": [rect([10, 10]), {
        "type": "BowUIAnim", "bowHolder": "Canvas/bowStorePanel/preview/bowHolder",
        "arrowHolder": "Canvas/bowStorePanel/preview/arrowHolder", "timeMove": 2.0,
        "timeFire": 0.7, "flight": 480}]}])


def bow_store(catalogue):
    by_id = {b["id"]: b for b in catalogue}
    pages = []
    for p in range(5):
        pages.append([bow_entry(by_id[6 * p + i], i, p) for i in range(6)])
    specials = [(30, "BONUS"), (31, "BONUS"), (32, "SEASON"), (33, "SEASON"), (34, "WEEKLY")]
    pages.append([bow_entry(by_id[i], s, 5, special) for s, (i, special) in enumerate(specials)])
    arrows = node("arrows", [rect([300, 50], position=[60, 0])],
                  [node("a%d" % i, [rect([60, 30], position=[-120 + 60 * i, 0])],
                        [node("pic", [rect([60, 12]), image("#E8D9B0", corner=6,
                                                            raycastTarget=False)]),
                         polygon("head", [16, 16], "#DDE3EA", [(0, 0), (1, 0.5), (0, 1)],
                                 (30, 0))]) for i in range(5)])
    rng = node("range", [rect([760, 50], position=[0, -110])], [
        label("caption", "Arrows", 30, 170, 44, (-280, 0), align="MiddleLeft", min_size=16),
        arrows, label("value", "1", 32, 100, 44, (305, 0), GOLD, min_size=16)])
    stats = node("stats", [rect([760, 280], position=[SIDE_X, -40])], [
        stat_bar("damage", "Damage", 60, value=True), stat_bar("hp", "Health", -25), rng])
    side = [bow_preview(), stats,
            upgrade_button("upgradeButton", (SIDE_X - 150, -330)),
            video_button("watchAds", (SIDE_X + 220, -330))]
    popup = info_popup("infoChar", [
        label("name", "", 54, 700, 80, (0, 230), GOLD, min_size=24),
        node("character", [rect([10, 10], position=[0, 40])]),
        upgrade_button("upgradeButton", (0, -200))], BOW)
    upgrade_panel = node("upgradePanel", [stretch(), back_control(BOW + "/upgradePanel/box/okButton")],
                         [backdrop(), panel_box([900, 640], [
        label("title", "BOW UPGRADED!", 60, 800, 90, (0, 240), GOLD, min_size=26),
        label("name", "", 48, 760, 70, (0, 160), min_size=22),
        node("bowHolder", [rect([10, 10], position=[-60, 20])]),
        node("arrowHolder", [rect([10, 10], position=[-40, 20])]),
        label("caption", "Damage per arrow", 34, 520, 50, (-60, -120), min_size=16),
        label("value", "+0", 44, 200, 60, (250, -120), GREEN, min_size=20),
        button("okButton", (300, 110), ORANGE, ORANGE_EDGE,
               [label("label", "OK", 44, 260, 80, (0, 5))], position=(0, -230), corner=36),
    ])], active=False)
    kids = [node("bg", [stretch(), image(rgba("#0E1626", 0.92), "Rect")]),
            title("BOW STORE"), back_button(),
            *window("bowStorePanel", 6, pages, BOW_PRICES), *side, popup, upgrade_panel]
    return node("bowStorePanel", [stretch(), back_control(BOW + "/backButton")], kids,
                active=False)


# ---- Outfit store ----------------------------------------------------------------------------

def outfit_entry(index, slot, page, mission=None, special=None):
    look = outfits.CATALOGUE[index]()
    oid = index + 1
    base = "%s/window/content/page%d/outfit%02d" % (OUTFIT, page, oid)
    kids = [
        node("character", [rect([200, 200], position=[0, 30])], [outfit_icon(index)]),
        label("name", look["name"], 30, 300, 44, (0, -104), min_size=14),
        label("level", "+0", 30, 90, 40, (-110, 120), align="MiddleLeft", min_size=14),
        node("pick", [rect([10, 10], position=[0, 150])]),
    ]
    comp = {"type": "AccessoryUI", "ID": oid, "IDAnim": str(oid) if index < 19 else "noel_santa",
            "nameOutfit": look["name"], "shopSlotImg": base, "nameOutfitTxt": base + "/name",
            "levelOutfitTxt": base + "/level", "pick": base + "/pick",
            "character": base + "/character",
            "lockColor": LOCK, "unLockColor": UNLOCK, "isBonusRow": index == 18,
            "isNoel": index == 19, "missionToAchiveOutFit": "None"}
    if mission:
        kind, target = mission
        comp.update({"missionToAchiveOutFit": kind, "countMission": target,
                     "mission": base + "/holder/text",
                     "progressBar": base + "/holder/track/fill"})
        kids.append(node("holder", [rect([280, 60], position=[0, -62])], [
            node("track", [rect([260, 20], position=[0, -12]), image(TRACK, corner=10,
                                                                    raycastTarget=False)],
                 [node("fill", [stretch((4, 4)), image(GOLD, corner=7, raycastTarget=False,
                                                       imageType="Filled",
                                                       fillMethod="Horizontal",
                                                       fillAmount=0)])]),
            label("text", "0/0", 26, 260, 34, (0, 14), min_size=12),
        ]))
    if special:
        kids.append(node("ribbon", [rect([200, 40], position=[0, -62]),
                                    image(RED, corner=12, raycastTarget=False)],
                         [label("text", special, 24, 190, 36, (0, 0), min_size=12)]))
        kids.append(node("mask", [rect([ENTRY_W, ENTRY_H]), image(rgba("#0E1626", 0.75),
                                                                  corner=28)], active=False))
        comp["mask"] = base + "/mask"
    return node("outfit%02d" % oid, [
        rect([ENTRY_W, ENTRY_H], [0, 0.5], [0, 0.5], entry_grid(slot)),
        image(LOCK, corner=28, outlineWidth=3, outlineColor=rgba("#FFFFFF", 0.12)),
        comp], kids)


def figure(name, position, scale):
    return node(name, [
        rect([4, 4], position=list(position)),
        {"type": "SkeletonAnimation", "skeletonDataName": "stickman", "sortingLayer": "UI",
         "orderInLayer": 5, "initialAnimation": "idle01", "initialLoop": True},
        {"type": "SkeletonGraphicAnimtion"},
    ], scale=[scale, scale, 1])


def outfit_store():
    pages = [[outfit_entry(i, i, 0, mission=MISSIONS[i]) for i in range(6)],
             [outfit_entry(6 + i, i, 1) for i in range(6)],
             [outfit_entry(12 + i, i, 2) for i in range(6)],
             [outfit_entry(18, 0, 3, special="BONUS"), outfit_entry(19, 1, 3, special="SEASON")]]
    preview = node("preview", [rect([700, 330], position=[SIDE_X, 223]),
                               image(rgba(TRACK, 0.55), corner=30)], [
        shape("plinth", [300, 26], rgba("#FFFFFF", 0.15), (-170, -120), kind="Circle"),
        # The figure walks in from 400 units left of the plinth, where it then idles.
        node("figureHolder", [rect([4, 4], position=[-170, -120])],
             [figure("animOutfit", (-FIGURE_WALK, 0), 55)]),
        label("name", "", 44, 360, 60, (160, 90), GOLD, min_size=20),
    ])
    stats = node("stats", [rect([760, 200], position=[SIDE_X, -50])], [
        stat_bar("hp", "Health", 40), stat_bar("damage", "Damage", -45)])
    side = [preview, stats,
            upgrade_button("upgradeButton", (SIDE_X - 150, -330), with_coin=True),
            video_button("watchAds", (SIDE_X + 220, -330))]
    popup = info_popup("infoChar", [
        label("title", "Missions", 54, 700, 80, (0, 230), GOLD, min_size=24),
        node("mission", [rect([720, 160], position=[0, 60])],
             [node("text", [rect([720, 160]), text("", 44, resizeTextForBestFit=True,
                                                   resizeTextMinSize=20)])]),
        node("bar", [rect([600, 36], position=[0, -80]), image(TRACK, corner=18,
                                                              raycastTarget=False)],
             [node("fill", [stretch((6, 6)), image(GOLD, corner=14, raycastTarget=False,
                                                   imageType="Filled", fillMethod="Horizontal",
                                                   fillAmount=0)])]),
        label("progress", "", 40, 400, 60, (0, -150), min_size=18)], OUTFIT)
    kids = [node("bg", [stretch(), image(rgba("#0E1626", 0.92), "Rect")]),
            title("OUTFITS"), back_button(),
            *window("outfitPanel", 4, pages, OUTFIT_PRICES), *side, popup]
    return node("outfitPanel", [stretch(), back_control(OUTFIT + "/backButton")], kids,
                active=False)


# ---- New weapon panel ------------------------------------------------------------------------

def new_weapon_panel():
    # Rays of light from the panel's centre, turning slowly; they reach out past the box.
    rays = node("effect", [rect([1500, 1500], position=[0, 60]),
                           {"type": "UIUpdate", "speed": 30}],
                [node("ray%d" % i, [rect([260, 820], pivot=[0.5, 0]),
                                    image(rgba(GOLD, 0.1), "Polygon", raycastTarget=False,
                                          polygon=[[0.5, 0], [1, 1], [0, 1]])],
                      rotation=i * 45)
                 for i in range(8)])
    box = panel_box([1000, 760], [
        label("title", "NEW BOW!", 66, 900, 100, (0, 300), GOLD, min_size=30),
        node("newBowPanel", [rect([400, 300], position=[0, 70])],
             [node("holder", [rect([10, 10], position=[0, 0]), {"type": "CanvasGroup"}])],
             active=False),
        figure("animGetNewWeapon", (0, -90), 60),
        label("name", "", 50, 800, 80, (0, -150), min_size=24),
        button("noThanks", (320, 110), GREY, GREY_EDGE,
               [label("label", "No thanks", 40, 290, 80, (0, 5), min_size=18)],
               position=(-200, -280), corner=36),
        button("equip", (320, 110), ORANGE, ORANGE_EDGE,
               [label("label", "Equip", 44, 290, 80, (0, 5), min_size=18)],
               position=(200, -280), corner=36),
    ])
    return node("getNewWeaponPanel", [stretch(), back_control(NEW + "/box/noThanks")],
                [backdrop(), rays, box], active=False)


# ---- What the scene takes --------------------------------------------------------------------

def panels(content_root):
    catalogue, _ = pictures(content_root)
    return [bow_store(catalogue), outfit_store(), new_weapon_panel()]


def overlays():
    return []


def manager_fields(content_root):
    catalogue, _ = pictures(content_root)
    b, o, n = BOW, OUTFIT, NEW
    bow_paths = []
    for bow in catalogue:
        page = bow["id"] // 6 if bow["id"] < 30 else 5
        bow_paths.append("%s/window/content/page%d/bow%02d" % (b, page, bow["id"]))
    outfit_paths = []
    for i in range(20):
        page = i // 6 if i < 18 else 3
        outfit_paths.append("%s/window/content/page%d/outfit%02d" % (o, page, i + 1))
    cells = lambda base: ["%s/cells/cell%d" % (base, i) for i in range(10)]
    return {
        "bowUI": bow_paths, "outfitUI": outfit_paths,
        "bowUIPictures": ["templates/ui/bow_pictures/%02d" % bw["id"] for bw in catalogue],
        "arrowUIPictures": ["templates/ui/arrow_pictures/%s" % arrow_kind(bw) for bw in catalogue],
        "colorLevelUpgrade": LEVEL_COLOURS, "colorLevelHp": CELL_COLOURS,
        "enoughUpgrade": ORANGE, "notCanUpgrade": GREY, "useColorOutfitPanel": TEAL,
        "bowStorePanel": b, "superScrollBowStore": b + "/window",
        "backBtnBowStore": b + "/backButton", "watchAdsBowStore": b + "/watchAds",
        "watchAdsBtnBowStore": b + "/watchAds", "upgradeBtnBowStore": b + "/upgradeButton",
        "upgradeTxtBowStore": b + "/upgradeButton/label",
        "pieceTxtBowStore": b + "/upgradeButton/amount",
        "nameBowSelectedTxt": b + "/preview/name",
        "damageTxtBowStore": b + "/stats/damage/value", "rangeTxtBowStore": b + "/stats/range/value",
        "damageCaptionBowStore": b + "/stats/damage/caption",
        "hpCaptionBowStore": b + "/stats/hp/caption",
        "rangeCaptionBowStore": b + "/stats/range/caption",
        "titleBowStore": b + "/title/text", "unlockTxtBowStore": b + "/unlock/label",
        "progressDamageBowStore": cells(b + "/stats/damage"),
        "progressHpBowStore": cells(b + "/stats/hp"),
        "amountArrowBowStore": ["%s/stats/range/arrows/a%d" % (b, i) for i in range(5)],
        "bowUIHolderBowStore": b + "/preview/bowHolder",
        "arrowUIHolderBowStore": b + "/preview/arrowHolder",
        "bowUIAnim": b + "/preview/anim",
        "infoObjBowStorePanel": b + "/window/content/infoObj",
        "infoTxtBowStorePanel": b + "/window/content/infoObj/text",
        "infoCharBowStorePanel": b + "/infoChar", "nameInfoBowTxt": b + "/infoChar/box/name",
        "characterHolderBowStore": b + "/infoChar/box/character",
        "pieceTxtInfoBowStore": b + "/infoChar/box/upgradeButton/amount",
        "upgradeBtnInfoBowStore": b + "/infoChar/box/upgradeButton",
        "upgradeTxtInfoBowStore": b + "/infoChar/box/upgradeButton/label",
        "closeBtnInfoBowStore": b + "/infoChar/box/closeButton",
        "upgradePanelBowStore": b + "/upgradePanel",
        "nameUpgradePanelTxt": b + "/upgradePanel/box/name",
        "damageAddedUpgradePanelTxt": b + "/upgradePanel/box/value",
        "captionUpgradePanelTxt": b + "/upgradePanel/box/caption",
        "bowUIHolderUpgradePanel": b + "/upgradePanel/box/bowHolder",
        "arrowUIHolderUpgradePanel": b + "/upgradePanel/box/arrowHolder",
        "closeBtnUpgradePanel": b + "/upgradePanel/box/okButton",
        "getNewWeaponPanel": n, "newBowPanel": n + "/box/newBowPanel",
        "effectGetNewWeapon": n + "/effect", "nameGetNewWeaponTxt": n + "/box/name",
        "titleGetNewWeaponTxt": n + "/box/title",
        "characterHolderGetNewWeapon": n + "/box/newBowPanel/holder",
        "animGetNewWeapon": n + "/box/animGetNewWeapon",
        "equipBtnGetNewWeapon": n + "/box/equip", "noThankBtnGetNewWeapon": n + "/box/noThanks",
        "equipTxtGetNewWeapon": n + "/box/equip/label",
        "noThankTxtGetNewWeapon": n + "/box/noThanks/label",
        "outfitPanel": o, "contentOutfitPanel": o + "/window/content",
        "superScrollOutfitStore": o + "/window", "backBtnOutfitStore": o + "/backButton",
        "infoObjOutfitPanel": o + "/window/content/infoObj",
        "infoTxtOutfitPanel": o + "/window/content/infoObj/text",
        "infoCharOutfitPanel": o + "/infoChar",
        "closeBtnInfoOutfitPanel": o + "/infoChar/box/closeButton",
        "missionInfoCharOutfitPanel": o + "/infoChar/box/mission/text",
        "progressInfoCharOutfitPanel": o + "/infoChar/box/bar/fill",
        "progressTxtInfoOutfitPanel": o + "/infoChar/box/progress",
        "outfitSelectedTxtOutfitPanel": o + "/preview/name",
        "titleOutfitStore": o + "/title/text", "unlockTxtOutfitStore": o + "/unlock/label",
        "hpCaptionOutfitStore": o + "/stats/hp/caption",
        "damageCaptionOutfitStore": o + "/stats/damage/caption",
        "progressDamageOutfitStore": cells(o + "/stats/damage"),
        "progressHpOutfitStore": cells(o + "/stats/hp"),
        "upgradeBtnOutfitStore": o + "/upgradeButton",
        "goldEnoughUpgradeOutfitStore": o + "/upgradeButton/amount",
        "watchAdsOutfitPanel": o + "/watchAds", "watchAdsBtnOutfitPanel": o + "/watchAds",
        "animOutfit": o + "/preview/figureHolder/animOutfit",
    }


def write_all(out):
    from jsonfmt import write
    _, pics = pictures(out)
    for name, t in pics:
        write(out, name, t, "A picture of the stores (tools/ui_stores.py).")
