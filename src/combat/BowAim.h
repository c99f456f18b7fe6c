#pragma once
// BowAim: the arithmetic of the computed aim. An opponent picks the number of physics steps its
// shot should take from the distance, solves the launch speeds that put the arrow on the target
// after exactly that many steps, and turns them into the angle and force its gradual draw works
// towards. Random shots and the chance of a near miss live here too.
#include "platform/Math.h"

namespace kelvo {

class BowAim {
public:
    /// What an opponent's draw works towards: the angle (radians, in the draw's own convention)
    /// and the force.
    struct Shot {
        float angleAutoFire = 0;
        float forceAutoFire = 0;
    };

    /// What decides where a computed shot goes.
    struct Situation {
        /// The campaign level.
        int level = 0;
        /// A wounded player in the first campaign levels: every shot goes well over or under.
        bool easyMisses = false;
        /// Arrows the bow shoots at a time: the more, the wider the easy misses.
        int arrowsPerShot = 1;
        /// The level's chances decide between a near miss and a random shot; otherwise the shot
        /// is exact.
        bool isShot = false;
    };
    /// A computed shot: at `target` (moved by a planned miss), or a random `shot`.
    struct Plan {
        bool random = false;
        Shot shot;
        Vec2 target;
    };

    /// Where a shot at `target` goes in `situation`; its draws come from the game's random
    /// source.
    static Plan PlanShot(Vec2 target, const Situation& situation);

    /// Physics steps a shot at a target `distance` units away takes: twice the whole part of the
    /// distance, and at least one.
    static int StepsFor(float distance);

    /// Launch velocity (horizontal, vertical) that carries an arrow from `origin` to `target` in
    /// `steps` physics steps of `dt` under `gravity`.
    static Vec2 LaunchVelocity(Vec2 origin, Vec2 target, int steps, float gravity, float dt);

    /// The draw that launches at `velocity`: an opponent draws along (1, tan angle) with this
    /// force and releases towards its enemy. `control` is the layout (1: mirrored).
    static Shot ToDraw(Vec2 velocity, float ratioPerForce, int control);

    /// A shot anywhere: the angle drawn from -55 to 30 degrees, the force r x cos(angle) with r
    /// from 2 to 5; `signedForce` makes the force negative half the time, else it is its size.
    static Shot RandomShot(bool signedForce);

    /// Chance that a computed shot at campaign `level` is a near miss rather than a random shot:
    /// 0.09 x 1.08^level, kept within [0.1, 0.7].
    static float NearMissChance(int level);

    /// Lowest and highest angle of a random shot, degrees.
    static constexpr float kRandomAngleLow = -55;
    static constexpr float kRandomAngleHigh = 30;
};

}  // namespace kelvo
