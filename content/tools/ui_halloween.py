"""The Halloween mode: its match HUD (the clock and the pause), the notice that opens from the
menu, the pause panel, the end panel with the day's totals, the mode's runner, and the world
pieces it throws: the gifts that rise (pumpkins and candy pay, ghosts and bats do not) and the
heal and shield items a kill drops.

Panels are cards over a dimmed screen sized to hold at 4:3 (1440 reference units wide)."""
from backgrounds import pumpkin
from effects import particles, burst, rect
from shapes import circle, ellipse, line, node, polygon, rgba, rrect, shape_renderer
from ui_kit import back_control, image, text
from ui_results import backdrop, button, card, coin, label, play_badge, ribbon
from ui_results import GOLD, CAPTION, NAVY, GREEN, GREEN_EDGE, TEAL, TEAL_EDGE

MARGIN = 48
HUD = "Canvas/HalloweenHUD/"
END = "Canvas/HalloweenEndPanel/card/"
NOTICE = "Canvas/HalloweenNoticePanel/card/"
PAUSE = "Canvas/HalloweenPausePanel/card/"
PUMPKIN, PUMPKIN_EDGE = "#FF7A1A", "#B8500C"
DUSK, DUSK_DEEP = "#3B2463", "#24163F"
VIOLET, VIOLET_EDGE = "#8E5BD6", "#5E3A99"
LAYER_GIFT, LAYER_COIN = 14, 18
# Minutes of a match.
MATCH_MINUTES = 1


def deco(color, shape="RoundedRect", corner=16, **extra):
    return image(color, shape, corner, raycastTarget=False, **extra)


def words(n, word, upper=False):
    """Makes the text node `n` show `word` of the current language."""
    c = {"type": "LanguageLabel", "word": word}
    if upper:
        c["upperCase"] = True
    n["components"].append(c)
    return n


def find(n, name):
    for child in n.get("children", []):
        if child["name"] == name:
            return child
    raise KeyError(name)


def caption_words(b, word, upper=False):
    """A button's or ribbon's caption in the current language."""
    for name in ("label", "title"):
        try:
            words(find(b, name), word, upper)
            return b
        except KeyError:
            pass
    raise KeyError(word)


def plain(b):
    """A button the mode's runner wires itself (no result-panel handler)."""
    b["components"] = [c for c in b["components"] if c.get("type") != "ResultButton"]
    return b


# ---- Icons drawn with UI images (reference units) ----

def pumpkin_icon(size, position=(0, 0)):
    s = size
    x, y = position
    return node("pumpkin", [rect([s, s], position=[x, y])], [
        node("lobeL", [rect([s * 0.56, s * 0.7], position=[-s * 0.2, -s * 0.04]),
                       deco("#E8640F", "Circle")]),
        node("lobeR", [rect([s * 0.56, s * 0.7], position=[s * 0.2, -s * 0.04]),
                       deco("#E8640F", "Circle")]),
        node("middle", [rect([s * 0.62, s * 0.76], position=[0, -s * 0.02]),
                        deco(PUMPKIN, "Circle")]),
        node("stem", [rect([s * 0.12, s * 0.24], position=[s * 0.03, s * 0.4]),
                      deco("#3E7B2F", corner=4)]),
        node("eyeL", [rect([s * 0.16, s * 0.14], position=[-s * 0.13, s * 0.06]),
                      deco(GOLD, "Polygon", polygon=[[0, 0], [1, 0], [0.5, 1]])]),
        node("eyeR", [rect([s * 0.16, s * 0.14], position=[s * 0.13, s * 0.06]),
                      deco(GOLD, "Polygon", polygon=[[0, 0], [1, 0], [0.5, 1]])]),
        node("mouth", [rect([s * 0.36, s * 0.1], position=[0, -s * 0.14]),
                       deco(GOLD, "Polygon",
                            polygon=[[0, 1], [1, 1], [0.8, 0], [0.2, 0]])]),
    ])


def heal_icon(size, position):
    return node("heal", [rect([size, size], position=list(position)),
                         deco("#FFFFFF", "Circle", outlineWidth=4, outlineColor="#C62828")], [
        node("v", [rect([size * 0.2, size * 0.58]), deco("#E53935", corner=4)]),
        node("h", [rect([size * 0.58, size * 0.2]), deco("#E53935", corner=4)]),
    ])


def shield_icon(size, position):
    return node("shield", [rect([size, size], position=list(position)),
                           deco("#FFFFFF", "Circle", outlineWidth=4, outlineColor="#1565C0")], [
        node("face", [rect([size * 0.5, size * 0.6], position=[0, 1]),
                      deco("#2E9BFF", "Polygon",
                           polygon=[[0.5, 0], [0.05, 0.35], [0.05, 0.9], [0.5, 1], [0.95, 0.9],
                                    [0.95, 0.35]])]),
    ])


def tick(name):
    return node(name, [rect([56, 56]), deco(GREEN, "Circle", outlineWidth=4,
                                           outlineColor="#FFFFFF")],
                [node("mark", [rect([30, 16], position=[0, 4]),
                               deco("#FFFFFF", "Polygon",
                                    polygon=[[0, 0.5], [0.3, 0], [1, 0.9], [0.85, 1],
                                             [0.3, 0.35], [0.12, 0.65]])])], active=False)


# ---- Match HUD ----

def hud():
    bar = node("top", [
        rect([520, 136], [0.5, 1], [0.5, 1], [0, -36], pivot=[0.5, 1]),
        deco(rgba(DUSK, 0.92), corner=34, outlineWidth=3, outlineColor=rgba(PUMPKIN, 0.55)),
    ], [
        pumpkin_icon(80, (-170, -66)),
        node("clock", [rect([300, 80], [0.5, 1], [0.5, 1], [40, -44]), text("01 00", 62, GOLD)]),
        words(label("caption", "Shoot them all!", 30, [460, 40], (0, -40), "#F3E6FF"),
              "halloweenShoot"),
    ])
    # The caption sits under the clock, inside the bar.
    bar["children"][2]["components"][0] = rect([460, 40], [0.5, 1], [0.5, 1], [0, -106])
    bars = [node("bar%d" % i, [rect([16, 54], position=[x, 5]), deco("#FFFFFF", corner=6)])
            for i, x in enumerate((-14, 14))]
    pause = plain(button("pauseButton", "", [120, 120], [0, 0], VIOLET, VIOLET_EDGE, icon=bars))
    pause["components"][0] = rect([120, 120], [1, 1], [1, 1], [-MARGIN - 60, -MARGIN - 60])
    return node("HalloweenHUD", [rect([0, 0], [0, 0], [1, 1]),
                                 back_control(HUD + "pauseButton")], [bar, pause], active=False)


# ---- Notice (from the menu) ----

def notice_panel():
    close = plain(button("closeButton", "", [100, 100], [500, 300], "#C0392B", "#8E2A20", icon=[
        node("a", [rect([54, 14], position=[0, 5]), deco("#FFFFFF", corner=7)], rotation=45),
        node("b", [rect([54, 14], position=[0, 5]), deco("#FFFFFF", corner=7)], rotation=-45)]))
    rows = []
    for i, (icon, caption, word) in enumerate([
            (pumpkin_icon(70, (0, 0)), "Up to 1000 coins a day", "halloweenGoldCap"),
            (heal_icon(64, (0, 0)), "Up to 10 heal items a day", "halloweenHealCap"),
            (shield_icon(64, (0, 0)), "Up to 10 shields a day", "halloweenShieldCap")]):
        y = 70 - i * 86
        icon["components"][0] = rect([70, 70], position=[-300, y])
        rows.append(icon)
        rows.append(words(label("row%d" % i, caption, 38, [560, 60], (60, y),
                                align="MiddleLeft"), word))
    c = card([1080, 680], [0, -10], [
        caption_words(ribbon(720, PUMPKIN, PUMPKIN_EDGE, "title", "HALLOWEEN", [0, 320]),
                      "modeHalloween", True),
        words(label("message", "Archers and the pumpkin boss come out at dusk. Shoot them and the "
              "gifts before the clock runs out!", 38, [940, 120], (0, 190), "#F3E6FF",
                    wrap=True), "halloweenNotice"),
        *rows,
        caption_words(plain(button("playButton", "", [420, 140], [0, -250], GREEN, GREEN_EDGE,
                                   "PLAY", caption_size=60)), "play", True),
        close,
    ], color=DUSK)
    return node("HalloweenNoticePanel", [rect([0, 0], [0, 0], [1, 1]),
                                         back_control(NOTICE + "closeButton")],
                [backdrop(), c], active=False)


# ---- Pause ----

def pause_panel():
    c = card([820, 560], [0, 0], [
        caption_words(ribbon(560, PUMPKIN, PUMPKIN_EDGE, "title", "PAUSED", [0, 260]), "paused",
                      True),
        caption_words(plain(button("resumeButton", "", [520, 140], [0, 40], GREEN, GREEN_EDGE,
                                   "Resume", caption_size=52)), "resume"),
        caption_words(plain(button("menuButton", "", [520, 130], [0, -140], VIOLET, VIOLET_EDGE,
                                   "Menu")), "menu"),
    ], color=DUSK)
    return node("HalloweenPausePanel", [rect([0, 0], [0, 0], [1, 1]),
                                        back_control(PAUSE + "resumeButton")], [backdrop(), c],
                active=False)


# ---- End panel ----

def total_row(name, icon, caption, word, y):
    return node(name, [rect([760, 104], position=[0, y]),
                       deco(rgba(DUSK_DEEP, 0.95), corner=30, outlineWidth=3,
                            outlineColor=rgba("#FFFFFF", 0.1))], [
        icon,
        words(label("caption", caption, 34, [260, 60], (-120, 0), CAPTION, align="MiddleLeft"),
              word),
        label("value", "0/1000", 46, [300, 70], (170, 0), "#FFFFFF"),
        node("done", [rect([56, 56], position=[330, 0])], [tick("tick")]),
    ])


def end_panel():
    gold_icon = coin(70, [-310, 0], "icon")
    heal = heal_icon(70, (-310, 0))
    shield = shield_icon(70, (-310, 0))
    video = plain(button("watchAds", "", [400, 124], [-230, -280], GREEN, GREEN_EDGE, icon=[
        play_badge([-138, 5]),
        label("amount", "+70", 56, [160, 90], (20, 6)),
        coin(64, [130, 5]),
    ]))
    c = card([1120, 800], [0, -20], [
        caption_words(ribbon(760, PUMPKIN, PUMPKIN_EDGE, "title", "HALLOWEEN", [0, 380]),
                      "modeHalloween", True),
        words(label("subtitle", "Collected today", 40, [800, 60], (0, 250), GOLD),
              "collectedToday"),
        total_row("gold", gold_icon, "Coins", "coins", 140),
        total_row("heal", heal, "Heal", "heal", 20),
        total_row("shield", shield, "Shield", "shield", -100),
        video,
        caption_words(plain(button("replayButton", "", [300, 132], [180, -280], PUMPKIN,
                                   PUMPKIN_EDGE, "Replay", caption_size=46)), "replay"),
        plain(button("homeButton", "", [150, 132], [440, -280], VIOLET, VIOLET_EDGE, icon=[
            node("roof", [rect([74, 44], position=[0, 24]),
                          deco("#FFFFFF", "Polygon", polygon=[[0, 0], [1, 0], [0.5, 1]])]),
            node("walls", [rect([50, 40], position=[0, -10]), deco("#FFFFFF", corner=4)])])),
    ], color=DUSK)
    return node("HalloweenEndPanel", [rect([0, 0], [0, 0], [1, 1]),
                                      back_control(END + "homeButton")], [backdrop(), c],
                active=False)


def hud_panels():
    """Drawn with the match screens, under the result panels (the daily gift opens over the end
    panel)."""
    return [hud(), end_panel()]


def panels():
    """Drawn over the menu."""
    return [notice_panel(), pause_panel()]


def mode_manager(menu_button):
    return node("ModeHalloweenManager", [
        {"type": "ModeHalloweenManager", "poolGift": "ModeHalloweenManager/poolGift",
         "minX": "ModeHalloweenManager/minX", "maxX": "ModeHalloweenManager/maxX",
         "gifts": ["templates/effects/gift_pumpkin", "templates/effects/gift_candy",
                   "templates/effects/gift_ghost", "templates/effects/gift_bat"],
         "timeModeHalloween": MATCH_MINUTES,
         "timeModeSurvivalTxt": HUD + "top/clock",
         "panelHalloween": "Canvas/HalloweenHUD", "panelEndHalloween": "Canvas/HalloweenEndPanel",
         "panelNoticeHalloween": "Canvas/HalloweenNoticePanel",
         "panelPauseHalloween": "Canvas/HalloweenPausePanel",
         "campaignTop": "Canvas/HUD/top", "watchAds": END + "watchAds",
         "goldTxt": END + "gold/value", "healTxt": END + "heal/value",
         "shieldTxt": END + "shield/value",
         "completeGoldTxt": END + "gold/done/tick", "completeHealTxt": END + "heal/done/tick",
         "completeShieldTxt": END + "shield/done/tick",
         "prefabHealItemEffect": "templates/effects/item_heal",
         "prefabShieldItemEffect": "templates/effects/item_shield",
         "prefabBossHalloween": "templates/fighters/boss_halloween",
         # A spot is taken when a fighter's body stands within the circle.
         "layerOverlap": 1 << 8,
         "menuButton": menu_button, "playButton": NOTICE + "playButton",
         "closeNoticeButton": NOTICE + "closeButton", "pauseButton": HUD + "pauseButton",
         "resumeButton": PAUSE + "resumeButton", "pauseMenuButton": PAUSE + "menuButton",
         "watchAdsButton": END + "watchAds", "replayButton": END + "replayButton",
         "homeButton": END + "homeButton"},
    ], [
        node("poolGift"),
        # Gifts rise over the opponents' half, from below the field to above the screen.
        node("minX", position=[-2, -11, 0]),
        node("maxX", position=[11, 11.5, 0]),
    ])


# ---- World pieces ----

def gift_node(name, shapes, bonus, burst_template, size=1.1):
    return node(name, [
        shape_renderer(shapes, "Effect", 2),
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [size, size]},
        {"type": "GiftNoel", "typeGift": "Bonus" if bonus else "NotBonus",
         "coinEffect": "templates/effects/coin", "effectExplosion": burst_template},
    ], tag="Gift", layer=LAYER_GIFT)


def gift_pumpkin():
    shapes = pumpkin(0, -0.62, 1.7)
    return gift_node("gift_pumpkin", shapes, True, "templates/effects/gift_burst_orange", 1.2)


def gift_candy():
    stripes = [line((-0.26 + 0.16 * i, -0.3), (-0.1 + 0.16 * i, 0.3), 0.07, "#FFFFFF")
               for i in range(4)]
    shapes = [
        polygon([(-0.36, 0), (-0.72, 0.3), (-0.72, -0.3)], "#C2185B"),
        polygon([(0.36, 0), (0.72, 0.3), (0.72, -0.3)], "#C2185B"),
        circle((0, 0), 0.38, "#EC407A"),
    ] + stripes + [circle((-0.12, 0.14), 0.08, rgba("#FFFFFF", 0.6))]
    return gift_node("gift_candy", shapes, True, "templates/effects/gift_burst")


def gift_ghost():
    body = [(-0.42, -0.5), (-0.28, -0.36), (-0.14, -0.5), (0, -0.36), (0.14, -0.5),
            (0.28, -0.36), (0.42, -0.5), (0.42, 0.1), (-0.42, 0.1)]
    shapes = [
        polygon(body, "#F1ECFF"),
        circle((0, 0.1), 0.42, "#F1ECFF"),
        ellipse((-0.14, 0.14), 0.07, 0.11, "#2B1D4A", 12),
        ellipse((0.14, 0.14), 0.07, 0.11, "#2B1D4A", 12),
        ellipse((0, -0.08), 0.08, 0.06, "#2B1D4A", 12),
    ]
    return gift_node("gift_ghost", shapes, False, "templates/effects/gift_burst_ghost")


def gift_bat():
    s = 0.75
    wing = [(-1.0 * s, 0.25 * s), (-0.6 * s, 0.1 * s), (-0.3 * s, 0.3 * s), (0, 0),
            (0.3 * s, 0.3 * s), (0.6 * s, 0.1 * s), (1.0 * s, 0.25 * s), (0.5 * s, -0.3 * s),
            (0, -0.15 * s), (-0.5 * s, -0.3 * s)]
    shapes = [polygon(wing, "#1A1030"), circle((0, 0.02), 0.2, "#1A1030"),
              circle((-0.07, 0.05), 0.04, "#FF5252"), circle((0.07, 0.05), 0.04, "#FF5252")]
    return gift_node("gift_bat", shapes, False, "templates/effects/gift_burst_ghost", 1.0)


def colored_burst(name, start, end):
    return node(name, [
        particles(6, playOnAwake=True, duration=0.5, emissionRate=0, bursts=[burst(26)],
                  startLifetime=[0.45, 0.9], startSpeed=[3, 8], startSize=[0.14, 0.3],
                  spread=360, gravity=[0, -9], drag=0.8, startColor=start,
                  endColor=rgba(end, 0), shape="Square", startRotation=[0, 90],
                  endSizeScale=0.4, maxParticles=40),
        {"type": "ParticleCallBack"},
    ])


def item(name, kind, shapes):
    return node(name, [
        shape_renderer(shapes, "WorldUI", 3),
        {"type": "Rigidbody2D", "mass": 0.15, "gravityScale": 1.2, "angularDrag": 0.5},
        {"type": "CircleCollider2D", "radius": 0.42, "bounciness": 0.4, "friction": 0.3},
        {"type": "ItemEffect", "typeItemEffect": kind},
    ], layer=LAYER_COIN)


def item_heal():
    return item("item_heal", "Heal", [
        circle((0, 0), 0.5, "#C62828"), circle((0, 0), 0.44, "#FFFFFF"),
        rrect((0, 0), (0.18, 0.56), 0.05, "#E53935"), rrect((0, 0), (0.56, 0.18), 0.05, "#E53935"),
    ])


def item_shield():
    face = [(0, -0.36), (-0.3, -0.12), (-0.3, 0.26), (0, 0.34), (0.3, 0.26), (0.3, -0.12)]
    return item("item_shield", "Shield", [
        circle((0, 0), 0.5, "#1565C0"), circle((0, 0), 0.44, "#FFFFFF"),
        polygon(face, "#2E9BFF"), line((-0.08, 0.2), (-0.08, -0.1), 0.07, rgba("#FFFFFF", 0.6)),
    ])


def write_all(out):
    from jsonfmt import write
    pieces = {
        "gift_pumpkin": gift_pumpkin(), "gift_candy": gift_candy(), "gift_ghost": gift_ghost(),
        "gift_bat": gift_bat(),
        "gift_burst_orange": colored_burst("gift_burst_orange", "#FFB347", "#E8640F"),
        "gift_burst_ghost": colored_burst("gift_burst_ghost", "#F1ECFF", "#8E5BD6"),
        "item_heal": item_heal(), "item_shield": item_shield(),
    }
    for name, piece in pieces.items():
        write(out, "templates/effects/%s.json" % name, piece,
              "A piece of the Halloween mode (tools/ui_halloween.py).")
