#pragma once
// BowScript: the bow every fighter holds. It turns a pull (the finger's offset from where the draw
// began) into an aim angle and a force; poses the bow, the nocked arrow, the head and both arms
// while the string is pulled, and draws the string; launches one, two or three arrows, at once or
// one after another, plain or carrying fire, ice or a bomb; lays out the player's trajectory hint
// in the campaign; computes, for opponents, the shot that reaches the player (or misses it on
// purpose); and drops to the ground when its owner dies.
//
// Angles inside the bow are radians and count downwards: the bow hangs upside down at the
// shoulder, so a negative angle aims up and the rest pose, 55 degrees, holds the bow lowered in
// front. A pull pointing back and down shoots forward and up.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class Arrow;
class AudioSource;
class LineRenderer;
class LimbSpace;
class Rigidbody2D;
class StickMan;

class BowScript : public Component {
public:
    /// The bow's and its arrow's pictures in the store.
    TemplatePtr bowUI;
    TemplatePtr arrowUI;
    /// The bow's name in the skeletal-animation pictures.
    std::string idAnim;
    /// Draw steps since the last release; the draw sound plays when it is 0.
    int countKeoCung = 0;
    /// World point where the current draw began.
    Vec3 startPos{0, 0, 0};

private:
    /// The bow's own body, simulated only once the bow is dropped.
    Handle<Rigidbody2D> rigid;
    /// How far the string's nock is pulled from MinDrawAnchor (world units).
    Vec3 diffToLineBow{0, 0, 0};

public:
    /// The next touch starts a new draw.
    bool isInitial = false;
    /// Dropped by its dead owner.
    bool isRelease = false;
    /// Every new arrow gets this bow's extra arrows and special effect.
    bool isAddItem = false;
    /// The owner.
    Handle<StickMan> stickMan;
    /// Damage of each arrow.
    float damage = 0;
    /// Spacing, in physics steps, of the short hint's dots.
    int range = 12;

private:
    /// Radius of the circle the shaft turns on around `centre`: their x distance at set-up.
    float radiusBowRotate = 0;
    /// Kept for content; nothing reads it.
    float ratioForAngleRotateBow = 0;
    /// Largest aim angle above or below horizontal, degrees.
    float maxAngle = 0;
    /// The pivot of the bow.
    Handle<Node> centre;
    /// Arrow speed per unit of force.
    float ratioPerForce = 0;
    /// Force cap.
    float maxForce = 0;

public:
    /// One dot of the hint (tagged "HintFire").
    TemplatePtr hintFire;
    /// The bow body; nocked arrows hang under it.
    Handle<Node> BowShaft;
    /// The point the bow arm reaches for.
    Handle<Node> armFollow;
    /// The string's two ends.
    Handle<Node> TopAnchor;
    Handle<Node> BottomAnchor;
    /// The arrow's rest point and its fully drawn point.
    Handle<Node> MinDrawAnchor;
    Handle<Node> MaxDrawAnchor;
    /// The arrow this bow shoots.
    TemplatePtr Arrow;
    /// Kept for content; nothing reads it.
    float MaxRotationAngleRadians = 0.6f;
    /// The drawn string.
    Handle<LineRenderer> bowStringLineRenderer1;
    /// Kept for content; not drawn.
    Handle<LineRenderer> bowStringLineRenderer2;

private:
    /// Kept for content; the bow plays on its owner's voice.
    Handle<AudioSource> audioSource;

public:
    /// The string is being pulled.
    bool drawingBow = false;
    /// The nocked main arrow and the extra arrows.
    Handle<Node> currentArrow;
    Handle<Node> currentArrow1;
    Handle<Node> currentArrow2;

private:
    /// Kept for content; not used.
    float cooldownTimer = 0;

public:
    /// Computed aim angle, radians, in the convention of the opponents' draw.
    float angleAutoFire = 0;
    /// Computed force.
    float forceAutoFire = 0;

private:
    /// Spacing of the extra arrows on the string.
    float diffYToTrippleArrow = 0;
    /// Vertical speed added to or taken from the extra arrows.
    float diffAngleToTrippleArrow = 0;

public:
    /// The arrow pattern: three or two arrows, at once or one after another.
    bool isTrippleArrowTogether = false;
    bool isDoubleArrowTogether = false;
    bool isTrippleArrowDiscrete = false;
    bool isDoubleArrowDiscrete = false;
    /// The special arrow; at most one counts, tested in this order.
    bool isFireArrow = false;
    bool isIceArrow = false;
    bool isBombArrow = false;
    /// Handed to every arrow at launch.
    float timeDie = 0;
    float timeFreeze = 0;
    float damageFreeze = 0;
    /// The running post-shot routine.
    RoutineId fireArrowDicrete = 0;

private:
    /// The hint dots as this bow last laid them out, and the template they came from.
    std::vector<Handle<Node>> hintDots;
    const Template* hintDotsTemplate = nullptr;

public:
    static void ReadFields(FieldReader& r, BowScript& b);

    void Awake() override;

    /// Sets up a player's bow: the upgrade level of the player's bow adds 30% damage per level.
    void OnStart();
    /// Sets up an opponent's bow with the given arrow damage.
    void OnStart(float damage);

    /// Nocks a new arrow from the pool and equips it.
    void BeginBowDraw(bool isDrawlingBow);
    /// Takes the rest pose with the nocked arrow (hidden when `isDrawlingBow`); `addItem` adds the
    /// extra arrows and the special effect.
    void SetBeginFire(bool isDrawlingBow, bool addItem);
    /// Hangs this bow's extra arrows under the main one and gives all of them its special effect.
    void AddItemToArrow(bool isDrawlingBow);

    /// One step of the player's draw; pulls of 0.2 or less do nothing.
    void ContinueBowDraw(Vec3 diff, bool isAuto);
    /// One step of an opponent's draw: the pull is scaled by `force`; a force of 0 (or not a
    /// number) aims with the arrow at rest.
    void EnemyContinueBowDraw(Vec3 diff, bool isAuto, float force);
    /// Lets go: launches the arrows of this bow's pattern; a pull of 0.2 or less launches nothing.
    void FireArrow(Vec3 diff, bool isAuto);
    /// The owner died: 0.1 s later the bow and its waiting arrows fall free under physics.
    Routine ReleaseBow();
    /// The match is over: the nocked arrows that are not flying go.
    void OnEndGame();
    /// The idle pose for the bow angle `angle` (radians): bow, head and both arms.
    void OnStickManIdle(float angle);
    /// The same, as part of a larger pose of the fighter worked out in `space`.
    void OnStickManIdle(float angle, LimbSpace& space);

    /// The opponents' aim at the player: sets angleAutoFire and forceAutoFire. With `isShot` the
    /// level's chances make it a near miss or a random shot; without, it is exact.
    void CaculateAngleAndForceToTarget(bool isShot);
    /// The finger pull (world units, as ContinueBowDraw and FireArrow take it) that sends this
    /// bow's arrow from `from` onto `target` on the same timing the opponents' computed shots
    /// use, or in `steps` physics steps (a longer flight is a higher arc); a target out of reach
    /// gets the full pull, a too steep one the steepest angle.
    Vec3 PullToward(Vec2 from, Vec2 target, int steps = 0) const;
    /// The shot of PullToward in `steps` steps needs no more than the full pull and the
    /// steepest angle: it lands where asked.
    bool Reaches(Vec2 from, Vec2 target, int steps) const;
    /// The gravity this bow's arrows fly under, units per second per second.
    float ArrowGravity() const;

    /// Lays out the trajectory hint for the pull `diff` at the aim angle `angle`.
    void CaculateHintFire(Vec3 diff, float angle);
    /// Sends every hint dot back to the pool.
    void ClearHintFire();

    /// Poses the string-pulling arm so its hand holds the string.
    void CaculateArmToLineBow();
    /// Redraws the string: through the drawn nock while pulled, else straight.
    void RenderBowString();
    /// World point of the nocked arrow for a pull of `p`: fully drawn once |p| reaches 5.
    Vec3 GetArrowPositionForDraw(Vec3 p) const;

    /// The signed difference a1 - a2, wrapped into (-pi, pi].
    static float DifferenceBetweenAngles(float a1, float a2);

    /// Largest head turn with the aim, radians (25 degrees).
    static constexpr float kMaxHeadAngle = 0.43633232f;
    /// Pulls this long or shorter neither draw nor shoot.
    static constexpr float kMinPull = 0.2f;
    /// The rest pose of the bow, radians (55 degrees).
    static constexpr float kRestAngle = 0.9599311f;
    /// How far behind an arrow's position its nock sits, in the arrow's own units.
    static constexpr float kArrowNockBehind = 1.25f;

private:
    /// Set-up shared by players and opponents.
    void SetUpCommon();
    /// radiusBowRotate from where the shaft sits around the pivot.
    void MeasureRadius();
    /// The owner is a human player.
    bool IsPlayerBow() const;
    /// Campaign, player's bow: the hint is shown.
    bool ShowsHint() const;
    /// Aim angle of a pull: mirrored for a player shooting right, turned back into range for
    /// opponents, clamped to maxAngle.
    float AimAngle(Vec2 diff, bool isAuto) const;
    /// Draw steps 2 to 10 for the aim `aim`, with the arrow and the string at the pull `pull`
    /// (zero: at rest).
    void PoseDraw(Vec2 aim, bool isAuto, Vec2 pull);
    /// Turns the shaft to `theta` on its circle and the head with it.
    void PoseBowAndHead(float theta, LimbSpace& space);
    /// Points the bow arm at the bow's grip.
    void PoseBowArm(LimbSpace& space);
    /// CaculateArmToLineBow within a larger pose.
    void CaculateArmToLineBow(LimbSpace& space);
    /// The nocked arrow's world point for a pull of `p` between the world points of the string's
    /// rest and fully drawn anchors (GetArrowPositionForDraw).
    Vec3 ArrowPointOnTheString(Vec3 rest, Vec3 full, Vec3 p) const;
    /// Puts the pool's hint dots at the world points `at`, as many as there are points.
    void LayOutHintDots(Node* pool, const std::vector<Vec2>& at);
    /// Shows the main arrow and the extras that leave with it.
    void ShowArrowsOnTheString();
    void PlayOnOwner(bool release);
    /// Raises "ArrowShootedCount" by `count` for a player's bow.
    void CountShot(int count) const;
    /// Sets the speeds of the arrow at `arrow` and launches it; false when it is not there.
    bool Launch(const Handle<Node>& arrow, float horizontalSpeed, float verticalSpeed);
    /// Horizontal launch speed for force `force`: towards the side the owner shoots.
    float HorizontalSpeed(float force) const;
    /// An extra arrow for the main one, at local height `y`.
    Handle<Node> HangExtraArrow(float y, bool hidden);
    /// The arrow template's own horizontal scale.
    float ArrowTemplateScale() const;
    /// The gravity the nocked arrow (or else the arrow template) falls with.
    /// Where the arrow would leave the bow drawn for `shot` by an opponent now.
    Vec2 LaunchPointFor(float angleAutoFire, float forceAutoFire) const;
    /// The hand on the drawn string, before the 0.2 drop the arm takes.
    Vec2 StringNockPoint() const;
    /// The owner's next arrow: cleared handles, and a new arrow for a living player.
    void ReadyNextArrow();
    Routine PlainPostShot();
    Routine TwoDiscretePostShot(float theta, float force);
    Routine ThreeDiscretePostShot(float theta, float force);
};

}  // namespace kelvo
