"""The stick-man fighters: one body rig (twelve held body parts, the rig nodes the bow poses, the
effect nodes), the plank platform, and the six fighter kinds built on them.

Space of the rig, for a fighter facing right: the body's origin is the hip; the feet stand 2.32
below it, the neck 1.5 above, the head's centre 0.62 above the neck. The fighter is about 5.3
units tall in a field 20 units high. Legs are two segments of 1.27, the length the idle
breathing solves the knees with. Enemies are the same rig mirrored by an x scale of -1."""
import math

from shapes import (arc, circle, line, node, polygon, rgba, ring, rrect, rrect_outline,
                    shape_renderer)

# Physics layers (content/settings/physics.json).
LAYER_UI, LAYER_FIGHTER, LAYER_HELMET, LAYER_SHIELD = 5, 8, 10, 11
LAYER_GROUND, LAYER_TELEPORT, LAYER_LOOSE, LAYER_RAGDOLL, LAYER_COIN = 13, 15, 16, 17, 18

CHARACTER = "Character"
BODY_COLOR = "#1B1B1B"
WHITE = "#FFFFFF"

LIMB = 0.3          # limb thickness
HEAD_R = 0.62       # head radius
LEG = 1.27          # each leg segment
ARM = 1.0           # each arm segment
NECK_Y = 1.5
TORSO_TOP = 1.45
SHOULDER = (0.05, 1.1)
HIP_BACK, HIP_FRONT = (-0.06, 0.0), (0.06, 0.0)
FOOT_BACK, FOOT_FRONT = (-0.68, -2.32), (0.72, -2.32)
FOOT_LEN = 0.36
PLATFORM_Y = -2.64
PLATFORM_SIZE = (3.6, 0.34)

# Drawing order of the parts inside "Character" (outfit pieces sit just above or below theirs).
# Arms draw over the head and its helmet: aiming up, the bow arm crosses in front of the face.
ORDER = {"L_Leg": 1, "R_Leg": 2, "Torso": 3, "Head": 6, "R_Arm": 8, "L_Arm": 8}

PART_NAMES = ["Head", "Torso", "R_ArmLower", "R_ArmUpper", "L_ArmLower", "L_ArmUpper",
              "R_LegUpper", "R_LegLower", "R_Foot", "L_LegUpper", "L_LegLower", "L_Foot"]

# Where each body part sits in the body template, from the body's root.
PART_PATHS = {
    "Head": "hips/headParent/Head",
    "Torso": "hips/Torso",
    "R_ArmLower": "hips/armToLineBowLowerParent/R_ArmLower",
    "R_ArmUpper": "hips/armToLineBowUpperParent/R_ArmUpper",
    "L_ArmLower": "hips/armToBowParent/armToBowLowerParent/L_ArmLower",
    "L_ArmUpper": "hips/armToBowParent/armToBowUpperParent/L_ArmUpper",
    "R_LegUpper": "hips/R_LegUpper",
    "R_LegLower": "R_LegLower",
    "R_Foot": "R_Foot",
    "L_LegUpper": "hips/L_LegUpper",
    "L_LegLower": "L_LegLower",
    "L_Foot": "L_Foot",
}


def knee(hip, foot, r=LEG, is_dir_right=False):
    """The knee the idle breathing puts there (the game's FindCircleIntersection)."""
    (x0, y0), (x1, y1) = hip, foot
    d = math.hypot(x1 - x0, y1 - y0)
    a = (r * r - r * r + d * d) / (2 * d)
    h = math.sqrt(r * r - a * a) if r * r > a * a else 0
    px, py = x0 + a * (x1 - x0) / d, y0 + a * (y1 - y0) / d
    if is_dir_right:
        return px + h * (y1 - y0) / d, py - h * (x1 - x0) / d
    return px - h * (y1 - y0) / d, py + h * (x1 - x0) / d


def angle_of(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def rigidbody(mass, simulated=True):
    c = {"type": "Rigidbody2D", "mass": mass, "constraints": "FreezeAll"}
    if not simulated:
        c["simulated"] = False
    return c


def hinge(connected, anchor, limits=None):
    c = {"type": "HingeJoint2D", "connectedBody": connected, "anchor": list(anchor)}
    if limits:
        c["useLimits"] = True
        c["limits"] = list(limits)
    return c


def limb_shapes(length, along):
    end = (length, 0) if along == "x" else (0, length)
    return [line((0, 0), end, LIMB, WHITE)]


def body_part(name, tag, shapes, collider, solid, mass, order, position=(0, 0), rotation=0,
              simulated=True, joint=None, children=None):
    comps = [rigidbody(mass, simulated), collider, {"type": "BodyPart"},
             shape_renderer(shapes, CHARACTER, order, color=BODY_COLOR)]
    if joint:
        comps.append(joint)
    kids = [node("solid", [solid], layer=LAYER_RAGDOLL)] + (children or [])
    return node(name, comps, kids, position=list(position), rotation=round(rotation, 3) or None,
                tag=tag, layer=LAYER_FIGHTER)


def capsule(size, offset, horizontal=False):
    c = {"type": "CapsuleCollider2D", "isTrigger": True, "size": list(size), "offset": list(offset)}
    if horizontal:
        c["direction"] = "Horizontal"
    return c


def solid_box(size, offset):
    return {"type": "BoxCollider2D", "size": list(size), "offset": list(offset), "friction": 0.6}


def leg(side, tag, hip, foot):
    k = knee(hip, foot)
    upper_rot = angle_of(hip, k) + 90
    lower_rot = angle_of(foot, k) - 90
    order = ORDER[side + "_Leg"]
    upper = body_part(side + "_LegUpper", tag, [line((0, 0), (0, -LEG), LIMB, WHITE)],
                      capsule((0.42, LEG + 0.3), (0, -LEG / 2)),
                      solid_box((0.24, LEG - 0.1), (0, -LEG / 2)), 3, order, hip, upper_rot,
                      joint=hinge("hips/Torso", (0, 0), (-70, 70)))
    lower = body_part(side + "_LegLower", tag, [line((0, 0), (0, LEG), LIMB, WHITE)],
                      capsule((0.42, LEG + 0.3), (0, LEG / 2)),
                      solid_box((0.24, LEG - 0.1), (0, LEG / 2)), 3, order, foot, lower_rot,
                      joint=hinge("hips/" + side + "_LegUpper", (0, LEG), (-60, 60)))
    foot_part = body_part(side + "_Foot", tag, [line((0, 0), (FOOT_LEN, 0), LIMB, WHITE)],
                          capsule((FOOT_LEN + 0.32, 0.36), (FOOT_LEN / 2, 0), horizontal=True),
                          solid_box((FOOT_LEN + 0.1, 0.16), (FOOT_LEN / 2, 0)), 1.5, order, foot,
                          joint=hinge(side + "_LegLower", (0, 0), (-30, 30)))
    return upper, lower, foot_part


def arm_segment(name, tag, order, connected, limits, position=(0, 0), rotation=0):
    # Arms are not simulated while the fighter lives: the bow poses them every frame, and only
    # the ragdoll switches them on.
    return body_part(name, tag, limb_shapes(ARM, "x"),
                     capsule((ARM + 0.34, 0.38), (ARM / 2, 0), horizontal=True),
                     solid_box((ARM - 0.1, 0.2), (ARM / 2, 0)), 2, order, position, rotation,
                     simulated=False, joint=hinge(connected, (0, 0), limits))


def freeze_block():
    shapes = [
        rrect((0, 0.25), (2.5, 5.6), 0.5, rgba("#7FE7FF", 0.42)),
        rrect_outline((0, 0.25), (2.5, 5.6), 0.5, 0.08, rgba("#E6FBFF", 0.9)),
        polygon([(-0.95, 2.6), (-0.55, 2.6), (-0.95, 1.6)], rgba("#FFFFFF", 0.6)),
        polygon([(0.7, -1.6), (0.95, -1.2), (0.95, -2.2)], rgba("#FFFFFF", 0.45)),
        line((-0.6, 0.9), (-0.2, 0.3), 0.05, rgba("#FFFFFF", 0.7)),
        line((0.3, -0.4), (0.55, -0.9), 0.05, rgba("#FFFFFF", 0.7)),
    ]
    return node("effectFreeze", [shape_renderer(shapes, "Effect", 2)], active=False)


def shield_bubble():
    r = 3.0
    shapes = [
        circle((0, 0), r, rgba("#2E9BFF", 0.16)),
        ring((0, 0), r, 0.12, rgba("#7CC7FF", 0.85)),
        ring((0, 0), r - 0.3, 0.05, rgba("#CFEAFF", 0.45)),
        arc((0, 0), r - 0.55, 110, 160, 0.12, rgba("#FFFFFF", 0.7), 0.0),
    ]
    spark = node("spark", [{
        "type": "ParticleSystem", "sortingLayer": "Effect", "orderInLayer": 4,
        "playOnAwake": False, "duration": 0.3, "emissionRate": 0,
        "bursts": [{"time": 0, "count": 18}], "startLifetime": [0.2, 0.4],
        "startSpeed": [4, 8], "startSize": [0.08, 0.18], "spread": 70, "drag": 3,
        "startColor": "#FFFFFF", "endColor": rgba("#FFE066", 0), "endSizeScale": 0.3}])
    return node("effectShield", [
        shape_renderer(shapes, "Effect", 1),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": r},
        {"type": "Shield"},
    ], [spark], position=[0, 0.25], tag="Shield", layer=LAYER_SHIELD, active=False)


def heal_sparkle():
    return node("effectHeal", [{
        "type": "ParticleSystem", "sortingLayer": "Effect", "orderInLayer": 3,
        "playOnAwake": False, "duration": 0.6, "emissionRate": 0,
        "bursts": [{"time": 0, "count": 26}, {"time": 0.25, "count": 14}],
        "startLifetime": [0.7, 1.2], "startSpeed": [1.2, 2.6], "startSize": [0.16, 0.32],
        "direction": 90, "spread": 70, "emitRadius": 1.0, "drag": 0.6,
        "startColor": "#7CFF9A", "endColor": rgba("#FFFFFF", 0), "endSizeScale": 0.4,
        "shape": "Square", "startRotation": [0, 45], "worldSpace": False}],
        position=[0, 0.3])


def body(tag):
    """The body rig: its root is the fighter's first child, the node the patrol moves."""
    l_upper, l_lower, l_foot = leg("L", tag, HIP_BACK, FOOT_BACK)
    r_upper, r_lower, r_foot = leg("R", tag, HIP_FRONT, FOOT_FRONT)

    head = body_part("Head", tag, [circle((0, 0), HEAD_R, WHITE)],
                     {"type": "CircleCollider2D", "isTrigger": True, "radius": HEAD_R + 0.05},
                     {"type": "CircleCollider2D", "radius": HEAD_R - 0.1}, 4, ORDER["Head"],
                     (0, HEAD_R), joint=hinge("hips/Torso", (0, -HEAD_R), (-40, 40)))
    # Flames hang on the torso itself, so they go down with a burning ragdoll.
    torso = body_part("Torso", tag, [line((0, 0), (0, TORSO_TOP), LIMB + 0.02, WHITE)],
                      capsule((0.56, TORSO_TOP + 0.4), (0, TORSO_TOP / 2)),
                      solid_box((0.3, TORSO_TOP - 0.1), (0, TORSO_TOP / 2)), 8, ORDER["Torso"],
                      children=[node("fireSmall", position=[0, 0.9]),
                                node("fireDead", position=[0, 0.5])])

    # The bow arm reaches straight for the bow; at rest it hangs 55 degrees below forward.
    bow_arm = node("armToBowParent", children=[
        node("armToBowUpperParent", children=[
            arm_segment("L_ArmUpper", tag, ORDER["L_Arm"],
                        "hips/armToBowParent/armToBowLowerParent/L_ArmLower", (-100, 100))],
             position=[ARM, 0]),
        node("armToBowLowerParent", children=[
            arm_segment("L_ArmLower", tag, ORDER["L_Arm"], "hips/Torso", None)]),
    ], position=list(SHOULDER), rotation=-55)
    # The string arm: the shoulder segment pivots at the shoulder, the forearm at the elbow; the
    # bow poses both so the hand holds the string. This is only their pose before any bow.
    shoulder_turn, forearm_turn = -70, 35
    elbow = (SHOULDER[0] + ARM * math.cos(math.radians(shoulder_turn)),
             SHOULDER[1] + ARM * math.sin(math.radians(shoulder_turn)))
    string_lower = node("armToLineBowLowerParent", children=[
        arm_segment("R_ArmLower", tag, ORDER["R_Arm"], "hips/Torso", None)],
        position=list(SHOULDER), rotation=shoulder_turn)
    string_upper = node("armToLineBowUpperParent", children=[
        arm_segment("R_ArmUpper", tag, ORDER["R_Arm"],
                    "hips/armToLineBowLowerParent/R_ArmLower", (-150, 150))],
        position=[round(elbow[0], 4), round(elbow[1], 4)], rotation=forearm_turn)

    hips = node("hips", children=[
        torso,
        node("headParent", children=[head], position=[0, NECK_Y]),
        bow_arm, string_lower, string_upper,
        node("bowParent", position=list(SHOULDER)),
        l_upper, r_upper,
    ])
    return node("body", children=[
        hips, l_lower, l_foot, r_lower, r_foot,
        freeze_block(), shield_bubble(), heal_sparkle(),
    ])


def planks(width, height):
    """Two wooden boards side by side on a darker frame, with seams, nails and a soft shadow."""
    w, h = width, height
    shapes = [
        rrect((0.05, -0.12), (w, h), 0.12, rgba("#000000", 0.16)),
        rrect((0, 0), (w, h), 0.1, "#6E4523"),
    ]
    board_h = (h - 0.12) / 2
    for i, y in enumerate([h / 4 - 0.015, -h / 4 + 0.015]):
        shapes.append(rrect((0, y), (w - 0.1, board_h), 0.06, "#A06A3A" if i == 0 else "#97622F"))
        shapes.append(line((-w / 2 + 0.12, y + board_h * 0.28), (w / 2 - 0.12, y + board_h * 0.28),
                           0.045, "#B8804B"))
    for f, y in [(0.3, h / 4), (0.62, h / 4), (0.45, -h / 4), (0.8, -h / 4)]:
        x = -w / 2 + w * f
        shapes.append(line((x, y - board_h / 2 + 0.03), (x, y + board_h / 2 - 0.03), 0.05,
                           "#6E4523"))
    for x in (-w / 2 + 0.16, w / 2 - 0.16):
        for y in (h / 4, -h / 4):
            shapes.append(circle((x, y), 0.045, "#4A2E16"))
    return shapes


def platform():
    """The plank a fighter stands on: its second child. Arrows stick into it, never into their
    own shooter's."""
    return node("platform", [
        shape_renderer(planks(*PLATFORM_SIZE), "Platform", 0),
        {"type": "BoxCollider2D", "size": list(PLATFORM_SIZE), "friction": 0.8},
        {"type": "GroundController"},
    ], position=[0, PLATFORM_Y], tag="Ground", layer=LAYER_GROUND)


def teleport_zone():
    """The boss's teleport zone: shut until the boss opens it after a shot."""
    shapes = [
        circle((0, 0), 1.5, rgba("#8A2BE2", 0.22)),
        ring((0, 0), 1.5, 0.12, rgba("#C77DFF", 0.9)),
        ring((0, 0), 1.05, 0.08, rgba("#E0AAFF", 0.7)),
        arc((0, 0), 0.6, 20, 250, 0.1, rgba("#FFFFFF", 0.8), 0.0),
    ]
    return node("checkTeleport", [
        shape_renderer(shapes, "Effect", 1),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.5},
    ], position=[2.6, 0.8], tag="CheckTeleport", layer=LAYER_TELEPORT, active=False)


def fighter_paths():
    parts = ["body/" + PART_PATHS[n] for n in PART_NAMES]
    return parts


def stickman_fields(hp, speed, area_min, area_max, is_boss=False):
    parts = fighter_paths()
    return {
        "isBoss": is_boss,
        "bodyPart": parts,
        "audioSource": "",
        "stickManAnimation": "",
        "headParent": "body/hips/headParent",
        "armToBowParent": "body/hips/armToBowParent",
        "armToLineBowUpperParent": "body/hips/armToLineBowUpperParent",
        "armToLineBowLowerParent": "body/hips/armToLineBowLowerParent",
        "armToBowUpperParent": "body/hips/armToBowParent/armToBowUpperParent",
        "armToBowLowerParent": "body/hips/armToBowParent/armToBowLowerParent",
        "bowParent": "body/hips/bowParent",
        "minXAndMinY": list(area_min),
        "maxXAndMaxY": list(area_max),
        "speed": speed,
        "hp": hp,
        "effectFreeze": "body/effectFreeze",
        "effectShield": "body/effectShield",
        "effectHeal": "body/effectHeal",
        "effectSmallFireParent": "body/hips/Torso/fireSmall",
        "effectDeadFireParent": "body/hips/Torso/fireDead",
        "prefabHealthBar": "templates/ui/health_bar",
        "prefabHeadShotTxt": "templates/ui/headshot",
        "prefabDamageGotTxt": "templates/ui/damage_number",
        "prefabCoinEffect": "templates/effects/coin",
    }


def companions():
    parts = fighter_paths()
    return [
        {"type": "AudioSource"},
        {"type": "AddOutfitStickMan",
         "spriteBody": [p for n, p in zip(PART_NAMES, parts) if n != "Torso"],
         "torsoSprite": "body/" + PART_PATHS["Torso"],
         "body": parts},
        {"type": "StickManAnimation", "torso": "body/hips",
         "L_LegLower": "body/L_LegLower", "L_LegUpper": "body/hips/L_LegUpper",
         "R_LegLower": "body/R_LegLower", "R_LegUpper": "body/hips/R_LegUpper",
         "speed": 0.25, "speedAngle": 0.15},
    ]


# ---- the field: rows and areas (world units; the camera shows y from -10 to 10) ----

ROW_Y = [-4.3, -0.8, 2.8]
# Rows stay inside x = 11 so that they are on screen at 4:3 (the right edge is then 13.3).
ENEMY_ROWS = [
    {"minXAndY": [4.5, ROW_Y[0]], "maxXAndY": [11, ROW_Y[0]]},
    {"minXAndY": [6, ROW_Y[1]], "maxXAndY": [11, ROW_Y[1]]},
    {"minXAndY": [5, ROW_Y[2]], "maxXAndY": [10.5, ROW_Y[2]]},
]
ENEMY_AREA = ((4, -4.8), (16, 3.2))     # the right bound is lowered to width - 2.5 at start
PLAYER_AREA = ((-13.5, -4.8), (-7, 3.2))
PLAYER_START = (-10.5, ROW_Y[0])
ENEMY_START = (8.5, ROW_Y[0])


def fighter(name, kind, tag, body_template, kind_fields, stick_fields, position, facing_left,
            extra_children=None):
    comp = {"type": kind, "dirFire": "Left" if facing_left else "Right"}
    comp.update(stick_fields)
    comp.update(kind_fields)
    children = [node("body", template=body_template), node("platform",
                                                           template="templates/fighters/parts/platform")]
    children += extra_children or []
    return node(name, [comp] + companions(), children, position=[position[0], position[1], 0],
                scale=[-1, 1, 1] if facing_left else None)


ARCHER = {"accelAngle": 150, "accelForce": 6}
BOSS = {"accelAngle": 190, "accelForce": 8}


def templates():
    p_body = "templates/fighters/parts/body_player"
    e_body = "templates/fighters/parts/body_enemy"
    out = {}
    out["templates/fighters/player.json"] = fighter(
        "Player", "PlayerController", "Player", p_body, {},
        stickman_fields(6, 2.2, *PLAYER_AREA), PLAYER_START, False)
    out["templates/fighters/enemy.json"] = fighter(
        "Enemy", "EnemyController", "Enemy", e_body, dict(postionEnemys=ENEMY_ROWS, **ARCHER),
        stickman_fields(6, 2.2, *ENEMY_AREA), ENEMY_START, True)
    out["templates/fighters/enemy_survival.json"] = fighter(
        "EnemySurvival", "EnemySurvivalController", "Enemy", e_body,
        dict(postionEnemys=ENEMY_ROWS, **ARCHER), stickman_fields(6, 2.2, *ENEMY_AREA),
        ENEMY_START, True)
    out["templates/fighters/boss.json"] = fighter(
        "Boss", "BossController", "Enemy", e_body,
        dict(postionEnemys=ENEMY_ROWS, checkTeleport="checkTeleport", **BOSS),
        stickman_fields(15, 2.2, *ENEMY_AREA, is_boss=True), ENEMY_START, True,
        [teleport_zone()])
    out["templates/fighters/boss_survival.json"] = fighter(
        "BossSurvival", "BossSurvivalController", "Enemy", e_body,
        dict(checkTeleport="checkTeleport", timeWaitSpawn=5, **BOSS),
        stickman_fields(15, 2.2, *ENEMY_AREA, is_boss=True), ENEMY_START, True,
        [teleport_zone()])
    out["templates/fighters/boss_halloween.json"] = fighter(
        "BossHalloween", "BossHalloweenController", "Enemy", e_body,
        dict(postionEnemys=ENEMY_ROWS, **BOSS),
        stickman_fields(20, 2.2, *ENEMY_AREA, is_boss=True), ENEMY_START, True)
    return out


def write_all(out):
    from jsonfmt import write
    write(out, "templates/fighters/parts/body_player.json", body("Player"),
          "The player's stick-man body rig (tools/fighters.py).")
    write(out, "templates/fighters/parts/body_enemy.json", body("Enemy"),
          "An opponent's stick-man body rig (tools/fighters.py).")
    write(out, "templates/fighters/parts/platform.json", platform(),
          "The plank platform a fighter stands on (tools/fighters.py).")
    for name, t in templates().items():
        write(out, name, t, "A fighter template (tools/fighters.py).")
