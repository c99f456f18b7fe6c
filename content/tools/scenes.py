"""The game scene (managers, camera, background, clouds, canvas and the templates every match
uses) and the "fighters" sandbox scene.

The camera is orthographic with a size of 10: the field is 20 units high and 35.6 wide at 16:9
(44.4 at 20:9, 26.7 at 4:3), centred on the origin."""
import backgrounds
import bows
import outfits
import ui_leaderboard
import ui_match
import ui_menu
import ui_network
import ui_results
import ui_revive
import ui_stores
import ui_survival
import ui_rewards
import ui_halloween
from effects import rect
from shapes import node, rgba

CAMERA_SIZE = 10
CONTENT_ROOT = __import__("os").path.dirname(__import__("os").path.dirname(__import__("os").path.abspath(__file__)))
SKY = "#6EC1F0"


def camera():
    return node("Main Camera", [
        {"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": SKY},
        {"type": "ShakeCamera", "cam": "Main Camera", "smoothTimeX": 0.1, "smoothTimeY": 0.1},
    ], position=[0, 0, -10])


def background(index=0):
    return node("Background", template=backgrounds.BG_LIST[index])


# Two rows of clouds at different heights and speeds; the far row is smaller and slower.
CLOUDS = [
    ("cloud1", 1, (-14.0, 7.2), 1.25, 0.45), ("cloud2", 1, (3.0, 8.1), 1.05, 0.4),
    ("cloud3", 1, (17.5, 6.6), 1.35, 0.5), ("cloud4", 2, (-5.5, 5.4), 0.95, 0.28),
    ("cloud5", 2, (11.0, 4.6), 0.85, 0.25), ("cloud6", 2, (-21.0, 4.2), 0.9, 0.3),
]


def clouds(index=0):
    kids, entries = [], []
    for name, row, (x, y), scale, speed in CLOUDS:
        t = backgrounds.CLOUD1_LIST[index] if row == 1 else backgrounds.CLOUD2_LIST[index]
        kids.append(node(name, template=t, position=[x, y], scale=scale))
        entries.append({"cloud": "Clouds/" + name, "speed": speed})
    return node("Clouds", [{"type": "CloudController", "clouds": entries}], kids)


def game_controller():
    return node("GameController", [
        {"type": "GameController", "coThuongRate": 1,
         "bg": backgrounds.BG_LIST, "cloud1": backgrounds.CLOUD1_LIST,
         "cloud2": backgrounds.CLOUD2_LIST,
         "outfitOfPlayers": [make()["name"] for make in outfits.CATALOGUE]},
        {"type": "AudioSource"},
    ])


def barrier():
    """The stone slab that may stand between the sides. Its own behaviour comes with the boss
    rules; until then the scene keeps the slab hidden."""
    w, h = 0.9, 4.6
    shapes = [
        {"type": "roundedRect", "center": [0.08, -0.1], "size": [w, h], "cornerRadius": 0.18,
         "color": rgba("#000000", 0.18)},
        {"type": "roundedRect", "center": [0, 0], "size": [w, h], "cornerRadius": 0.18,
         "color": "#5E6470"},
        {"type": "roundedRect", "center": [0, 0.04], "size": [w - 0.12, h - 0.12],
         "cornerRadius": 0.14, "color": "#8A919C"},
    ]
    for y in (-1.5, -0.4, 0.7, 1.8):
        shapes.append({"type": "line", "from": [-w / 2 + 0.08, y], "to": [w / 2 - 0.08, y + 0.08],
                       "width": 0.05, "color": "#6A717C"})
    shapes.append({"type": "line", "from": [-0.2, 1.2], "to": [0.1, 0.3], "width": 0.04,
                   "color": "#6A717C"})
    return node("barrier", [
        {"type": "ShapeRenderer", "sortingLayer": "Platform", "orderInLayer": 1, "shapes": shapes},
        {"type": "BoxCollider2D", "size": [w, h]},
    ], position=[0, -1.5, 0], tag="Ground", layer=13, active=False)


def manager(content_root):
    return node("Manager", [
        {"type": "Manager", "startExpEnough": 3, "startHp": 15,
         "poolTF": "Manager/poolTF", "characterTF": "Manager/characterTF",
         "bows": bows.names(content_root), "outfitOfPlayers": outfits.names(),
         "enemyPrefab": "templates/fighters/enemy",
         "enemyPrefabSurvival": "templates/fighters/enemy_survival",
         "bossPrefab": "templates/fighters/boss",
         "bossSurvivalPrefab": "templates/fighters/boss_survival",
         "playerPrefab": "templates/fighters/player",
         "effectBloodBody": "templates/effects/blood_body",
         "effectBloodHead": "templates/effects/blood_head",
         "effectFireArrow": "templates/effects/fire_arrow",
         "effectIceArrow": "templates/effects/ice_arrow",
         "effectExplosionArrow": "templates/effects/explosion",
         "effectSmallFire": "templates/effects/small_fire",
         "effectBigFire": "templates/effects/big_fire",
         "effectTeleport": "Manager/effectTeleport",
         "barrier": "Manager/barrier", "audioGold": "Manager/audioGold",
         "bgTutorialItem": "Canvas/bgTutorialItem", "tutorialItem": "Canvas/tutorialItem",
         "tutorialItem1": "Canvas/tutorialItem/tutorialItem1",
         "tutorialItem2": "Canvas/tutorialItem/tutorialItem2"},
    ], [
        node("characterTF"),
        node("poolTF"),
        node("effectTeleport", template="templates/effects/teleport"),
        barrier(),
        node("audioGold", [{"type": "AudioSource", "clip": "coin", "volume": 0.7}]),
    ])


def sound_manager():
    return node("SoundAndAudioManager", [
        {"type": "SoundAndAudioManager", "audioSourceBG": "SoundAndAudioManager",
         "otherSource": "SoundAndAudioManager/otherSource", "headshot": "headshotHit",
         "dead": "voiceDeath1", "trungnguoi": "fleshHit", "fireGrowSmall": "flame",
         "ice": "iceCrack", "heal": "healShimmer", "useShield": "shieldUp"},
        {"type": "AudioSource", "loop": True, "volume": 0.6},
    ], [node("otherSource", [{"type": "AudioSource"}])])


def language_manager():
    """The language table and every label the current language is written into."""
    fields = {"type": "LanguageManager", "dataLanguage": "settings/languages.json"}
    fields.update(ui_match.language_labels())
    fields.update(ui_menu.language_labels())
    fields.update(ui_results.language_labels())
    fields.update(ui_revive.language_labels())
    fields.update(ui_survival.language_labels())
    return node("LanguageManager", [fields])


def ui_manager(open_menu=True):
    fields = {"type": "UIManager", "canvas": "Canvas", "openMenuOnStart": open_menu,
              "fieldLabels": "Canvas/fieldLabels",
              "EffectGoldGiftPanel": "Canvas/EffectGoldGiftPanel",
              "goldAddEffectGoldGift": "Canvas/EffectGoldGiftPanel/box/amount",
              "effectGoldGoldGift": "Canvas/EffectGoldGiftPanel/sparkles",
              "healthBarBossSurvival": "Canvas/SurvivalHUD/top/bossBar/fill"}
    fields.update(ui_match.manager_fields())
    fields.update(ui_menu.manager_fields())
    fields.update(ui_results.manager_fields())
    fields.update(ui_revive.manager_fields())
    fields.update(ui_stores.manager_fields(CONTENT_ROOT))
    fields.update(ui_rewards.manager_fields())
    return node("UIManager", [fields])


def canvas():
    return node("Canvas", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "minimumWidth": 1920,
         "sortingLayer": "UI"},
        rect([1920, 1080]),
    ], [
        # The fighters' health bars and flying labels, beneath every panel.
        node("fieldLabels", [rect([0, 0], [0, 0], [1, 1])])] +
        ui_match.panels() + ui_survival.hud_panels() + ui_halloween.hud_panels() + ui_results.panels() + ui_revive.panels() +
        ui_menu.panels() + ui_leaderboard.panels() + ui_stores.panels(CONTENT_ROOT) +
        ui_survival.panels() + ui_rewards.panels() + ui_halloween.panels() + ui_match.overlays() + [
        # The coin reward announcement, drawn over everything else on the canvas.
        node("EffectGoldGiftPanel", template="templates/ui/gold_gift_panel")])


def game_scene(content_root):
    return {"nodes": [
        camera(),
        game_controller(),
        manager(content_root),
        node("UpgradeManager", [{"type": "UpgradeManager", "outfitCount": len(outfits.CATALOGUE)}]),
        ui_manager(),
        sound_manager(),
        language_manager(),
        ui_results.daily_bonus_manager(),
        # The leaderboard's door: it survives scene loads and hands the board's outcomes to the game.
        node("BridgeLeaderBoard", [{"type": "BridgeLeaderBoard", "timeRefreshLeaderBoard": 600}]),
        ui_survival.mode_manager(),
        ui_survival.survival_ui(),
        ui_halloween.mode_manager("Canvas/mainPanel/halloweenButton"),
        node("CreateEdge", [{"type": "CreateEdge", "colDepth": 4, "zPosition": 0}]),
        background(0),
        clouds(0),
        canvas(),
        ui_network.internet_checking(),
        *ui_network.clock_and_network(),
    ]}


def fighters_scene(content_root):
    """Two fighters facing each other on the meadow: the player's one is dressed by the scene's
    builder in the outfit it was asked for."""
    player = node("Player", template="templates/fighters/player", position=[-7, -4.3, 0])
    enemy = node("Enemy", template="templates/fighters/enemy", position=[7, -4.3, 0])
    return {"nodes": [
        camera(),
        game_controller(),
        manager(content_root),
        ui_manager(open_menu=False),
        sound_manager(),
        background(0),
        clouds(0),
        canvas(),
        node("Fighters", children=[player, enemy]),
    ]}


def write_all(out):
    from jsonfmt import write
    ui_rewards.write_all(out)
    write(out, "scenes/game.json", game_scene(out), "The game scene (tools/scenes.py).")
    write(out, "scenes/fighters.json", fighters_scene(out),
          "Sandbox: two fighters facing each other (tools/scenes.py).")
    write(out, "scenes/popups.json", ui_network.popups_scene(),
          "Sandbox: the network popups in turn (tools/ui_network.py).")
