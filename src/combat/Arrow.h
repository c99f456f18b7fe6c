#pragma once
// Arrow: one launched projectile. It flies on a ballistic path it integrates itself each physics
// step (the physics world only tells it what it touches), turns to face where it is going, and
// decides what a touch means: a hit on a fighter of the other side, a helmet that absorbs it, a
// shield that destroys it, the ground it sticks into, an arrow of the other side it knocks away,
// a gift it bursts, a boss's teleport zone it sets off. Fire, ice and bomb arrows add their effect
// on top. Arrows come from the shared pool and go back to it.
//
// Life of an arrow: pooled -> nocked on a bow (OnPreStart) -> flying (OnStart) -> stuck in what
// it hit, gone `timeReset` later, or back in the pool at once (shield, gift, off the screen).
//
// Each step the arrow also sweeps the stretch its head is about to cover, nearest first, so a fast
// arrow meets a thin arm it would otherwise step over, and meets things in the order it reaches
// them.
#include <cstdint>
#include <utility>
#include <vector>

#include "combat/OwnArrow.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"
#include "platform/physics/StepCast.h"

namespace kelvo {

class AudioSource;
class Collider2D;
class Drawable;
class ParticleSystem;
class Rigidbody2D;
class TrailRenderer;

class Arrow : public Component, private StepCast {
public:
    /// Side of the shooter.
    OwnArrow ownArrow = OwnArrow::Player;
    /// The shooter's fighter ID.
    int ID = 0;
    /// Moved by position each physics step; simulated only while launched.
    Handle<Rigidbody2D> rigid;
    /// Shown while flying.
    Handle<TrailRenderer> trailRenderer;
    /// Flames of a fire arrow, made on first use as a child of the arrow.
    Handle<Node> effectFireArrow;
    /// Frost of an ice arrow, made on first use as a child of the arrow.
    Handle<Node> effectIce;
    /// Blood of a body hit and of a head hit, made on first use as children of the arrow.
    Handle<ParticleSystem> effectBloodBody;
    Handle<ParticleSystem> effectBloodHead;
    /// The last bomb explosion.
    Handle<ParticleSystem> effectExplosion;
    /// Velocity, world units per second; set by the bow before launch.
    float verticalSpeed = 0;
    float horizontalSpeed = 0;
    /// Downward acceleration, world units per second squared.
    float gravity = 1;
    /// In flight; touches count only while set.
    bool isFly = false;
    /// Dropped by a dead owner.
    bool isFree = false;
    bool isIceArrow = false;
    bool isFireArrow = false;
    bool isBombArrow = false;

private:
    /// 0 until the first stopping touch of this flight, then 1.
    int countCollider = 0;

public:
    /// Damage handed to the fighter hit.
    float damage = 0;

private:
    /// Seconds since the arrow stopped, and how long a stopped arrow stays (template value).
    float curTime = 0;
    float timeReset = 3;
    /// Stopped and counting down to going back to the pool.
    bool isReset = false;

public:
    /// Handed over at launch; only `timeFreeze` is used.
    float timeFire = 0;
    float timeFreeze = 0;
    float damageFreeze = 0;
    /// Physics layers a bomb explosion looks for (bit i for layer i).
    uint32_t layerPlayerAndArrow = 0;

    /// Radius of a bomb's blast, world units.
    static constexpr float kExplosionRadius = 4;

    /// One physics step of flight: moves by the velocity, then gravity takes `gravity` x `dt`
    /// off the vertical speed. The bow's aiming hint steps its dots with this same function.
    static void StepFlight(Vec2& position, Vec2& velocity, float gravity, float dt);

    /// Readies a pooled arrow for a new flight of the fighter `ID`; the special flags are kept.
    void OnPreStart(int ID);
    /// Shows the flames of a fire arrow or the frost of an ice arrow at its head.
    void OnAddItem();
    /// Launches the arrow with the speeds already set: off the bow, simulated, trailing.
    void OnStart(float damage, float timeFire, float timeFreeze, float damageFreeze);
    /// Points the arrow along its velocity (leftward arrows are drawn mirrored, so + 180).
    void ApplyRotation();
    /// What touching `other` means; only counts while flying.
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    /// The bomb blast: hurts and pushes the first fighter found within kExplosionRadius.
    void AffectBombArrow();
    /// At the end of the frame pushes `body` by `velocity` (x 2.5 a torso, x 0.25 a helmet or an
    /// arrow, x 3 anything else). Held bodies do not move, so it shows on ragdolls only.
    Routine TransferEnemyImpact(Handle<Rigidbody2D> body, Vec2 velocity);
    /// At the end of the frame frees `body` of its constraints and pushes it by 0.75 x `velocity`.
    Routine TransferOutfitImpact(Handle<Rigidbody2D> body, Vec2 velocity);

    /// The arrow's velocity (horizontal, vertical).
    Vec2 Velocity() const { return {horizontalSpeed, verticalSpeed}; }
    /// Stopped in something and waiting to go back to the pool.
    bool IsStuck() const { return isReset; }

    static void ReadFields(FieldReader& r, Arrow& a);

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    /// What the arrow knows it is touching this flight, so one touch counts once however it is
    /// found (swept or reported by the physics world).
    struct Touch {
        Handle<Collider2D> collider;
        int step = 0;
        bool reported = false;
    };

    /// Runs the rules for `other`.
    void HandleContact(Collider2D* other);
    /// True for a fighter's body part it hits (step 1 of the rules); handles the hit.
    bool TryBodyHit(Collider2D* other);
    void HitHelmet(Collider2D* other);
    void HitShield(Collider2D* other);
    /// False when the arrow only leaves its own shooter's platform.
    bool HitGround(Collider2D* other);

    /// Notes a touch; false when `other` was already met.
    bool NoteTouch(Collider2D* other, bool reported);
    void ForgetOldTouches();
    /// Meets what the head passes between `from` and `to` this step, nearest first.
    void Sweep(Vec2 from, Vec2 to);
    /// The step's sweep, from where the flight was to where it has brought the arrow.
    bool CastInStep() override;
    /// Counts the time stuck, and goes back to the pool when it is up.
    void AgeWhileStuck();
    bool IsOwnCollider(const Collider2D* c) const;
    bool IsOffScreen() const;

    void StopArrow();
    void StickInto(Collider2D* other);
    void HideEffect();
    void ReturnToPool();
    /// World position of the arrow's head (its first child), or of the arrow.
    Vec2 HeadPosition() const;

    Handle<AudioSource> audioSource_;
    /// The sprites of the first two children (tip, feathers) with their drawing orders in the
    /// template, put back for each flight.
    std::vector<std::pair<Handle<Drawable>, int>> sprites_;
    std::vector<Handle<Node>> explosions_;
    std::vector<Touch> touches_;
    /// Where the flight has brought the arrow, kept exact step by step, and where it was at the
    /// start of this step.
    Vec2 flightPosition_;
    Vec2 sweepFrom_;
    /// The sweep of this step met something and ran its rules.
    bool ranRules_ = false;
    int step_ = 0;
};

}  // namespace kelvo
