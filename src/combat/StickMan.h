#pragma once
// StickMan: every archer on the field, the player's and every opponent. A jointed figure of
// separate rigid body parts holding a bow; it owns its health, what hits, bombs, fire and ice do
// to it, the heal and shield items, the floating feedback of a hit, the health bar under it, its
// patrol, and its death, when the body goes limp and falls apart under physics.
//
// The kinds (player, enemy archers, bosses) derive from it and override the four virtual
// operations; the removal of a dead fighter (DestroyGameObject) is always the kind's own.
//
// Rig layout the rules rely on: the fighter's first child is its body (health bar, texts and
// coins are placed from it, the patrol moves it), the second the platform it stands on.
#include <string>
#include <vector>

#include "combat/StickManEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class AudioSource;
class BowScript;
class Image;
class ParticleSystem;
class Rigidbody2D;
class StickManAnimation;

class StickMan : public Component {
public:
    /// Fighter identity carried by every arrow it shoots; player 1 is 1, player 2 is 2.
    int ID = 0;
    /// A human-controlled fighter.
    bool isPlayer = false;
    /// Burning takes more from a boss, and a bomb shows it a damage number.
    bool isBoss = false;
    /// A touch is drawing this fighter's bow.
    bool isClick = false;
    DirectionFire dirFire = DirectionFire::Right;
    /// Set once the bow has been set up; the player and the enemy archers wait for it.
    bool isReady = false;
    /// Every body part; entry 1 is the torso. Held by constraints while the fighter lives.
    std::vector<Handle<Rigidbody2D>> bodyPart;
    /// The fighter's own voice channel.
    Handle<AudioSource> audioSource;
    Handle<StickManAnimation> stickManAnimation;
    /// Head pivot, turned with the aim.
    Handle<Node> headParent;
    /// The arm that holds the bow.
    Handle<Node> armToBowParent;
    /// The string-pulling arm: the lower segment pivots at the shoulder, the upper at the elbow.
    Handle<Node> armToLineBowUpperParent;
    Handle<Node> armToLineBowLowerParent;
    Handle<Node> armToBowUpperParent;
    Handle<Node> armToBowLowerParent;
    /// Where the bow is hung.
    Handle<Node> bowParent;
    /// The area the fighter may stand in: x range for spawning, y range bounds the patrol.
    Vec2 minXAndMinY{0, 0};
    Vec2 maxXAndMaxY{0, 0};
    /// Length of one string-arm segment, measured when the fighter is created.
    float r0 = 0;
    /// The fighter patrols up and down.
    bool isMove = false;
    /// Patrol speed, world units per second.
    float speed = 0;
    /// Dead; set once, never cleared.
    bool isDie = false;
    bool isShield = false;
    /// Full health.
    float hp = 0;
    float curHp = 0;
    bool isFreeze = false;
    /// Set while a boss makes its entrance: arrows pass through it and it does not patrol.
    bool isJump = false;
    Handle<BowScript> bow;
    /// The helmet piece of the outfit, if any.
    Handle<Node> helmet;

private:
    /// Current patrol direction, up or down.
    Vec3 dirMove{0, 1, 0};

public:
    /// True between shots; false from a release until the bow is ready again.
    bool canFire = false;
    Handle<Node> ice;
    /// Ice block shown while frozen.
    Handle<Node> effectFreeze;
    /// Burning flames, made on first use.
    Handle<ParticleSystem> effectSmallFire;
    /// Big flames when burned to death, made on first use.
    Handle<ParticleSystem> effectDeadFire;
    Handle<ParticleSystem> effectHeal;
    /// The shield bubble; its collider is tagged "Shield" and carries a Shield.
    Handle<Node> effectShield;
    /// The fill image of the health bar.
    Handle<Image> healthBar;
    TemplatePtr prefabHealthBar;
    TemplatePtr prefabHeadShotTxt;
    TemplatePtr prefabDamageGotTxt;
    TemplatePtr prefabCoinEffect;
    /// The last headshot banner shown.
    Handle<Node> headShottxt;
    Handle<Node> effectSmallFireParent;
    Handle<Node> effectDeadFireParent;

private:
    /// The running shield countdown.
    RoutineId effectItem = 0;

public:
    /// The running health-bar animation.
    RoutineId animHeathBar = 0;

    /// Reads the fighter's fields from content; each kind's reader calls it first.
    static void ReadFields(FieldReader& r, StickMan& s);

    void Awake() override;
    void Start() override;
    /// The per-frame step, called by each kind's own per-frame logic when that logic runs.
    void Update() override;

    /// An arrow hit. `bodyPartName` is the hit collider's name, the effects are the arrow's blood,
    /// `angle` the arrow's rotation in degrees. Only called on a living fighter.
    virtual void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                        ParticleSystem* effectHead, float angle);
    /// The kind's reward for a kill; the base does nothing.
    virtual void CaculateBonus(const std::string& bodyPartName);
    /// A bomb blast.
    virtual void GetBomb(float damage);
    /// Removes a dead fighter (a routine of the kind).
    virtual Routine DestroyGameObject() = 0;

    /// Starts burning; `timeDie` is the arrow's damage, all of which a boss loses over 2 s.
    void GetFireArrow(float timeDie);
    /// Freezes for `timeFreeze` seconds.
    void GetIceArrow(float timeFreeze);
    /// Uses a heal item; paid from stock or 100 coins unless it is a revive's free one.
    void GetHealItem(bool isRevive);
    /// Raises the shield for `timeWait` seconds, replacing what is left of a running one.
    void GetShieldItem(float timeWait, bool isRevive);

    /// Takes a health bar from the pool and hangs it under the fighter at full health.
    void SpawnHealthBar();
    /// Sets the bar's fill to the health left, at once or stepping down 0.1 every 0.02 s.
    void SetHealthBar(bool isRunAnim);
    /// Hangs `bar` 3 units below the fighter's body.
    void SetPostionHealthBar(Node* bar);
    /// Stops the bar's animation and sends the bar back to the pool.
    void RecycleHealthBar();

    /// The "headshot" banner over the fighter.
    void SpawnHeadShot();
    /// A damage number of 10 x `dame`, flying away from the shooting direction.
    void SpawnDamageGotTxt(Color color, float dame);
    /// `coinAdd` flying coins, one coin each.
    void SpawnCoinEffect(int coinAdd);

    /// Starts the bow's release routine: a dead fighter drops its bow.
    void ReleaseBow();
    /// Knocks the helmet off: re-hung under the fighter's root, free of its constraints and
    /// pushed with the velocity of the bow arm's hand. Nothing without a helmet.
    void DropHelmet();
    /// Turns the fighter into a ragdoll.
    void Active();
    /// Puts the solid shapes of the body parts (their "solid" children) in the world, or takes
    /// them out.
    void SetRagdollShapes(bool inWorld);
    /// One patrol step of `step` world units.
    void Move(float step);
    /// Starts DestroyGameObject.
    void Die();
    /// Kept for the kinds; does nothing.
    void ModifyFollowControl() {}

    /// The body node (first child), or the fighter itself when it has no child.
    Node* FirstChild() const;

private:
    Routine BurnRoutine(float timeDie);
    Routine FreezeRoutine(float timeFreeze);
    Routine ShieldCountdown(float timeWait);
    Routine HealthBarAnimation();
    /// Takes the item from stock or buys it; false when neither is possible.
    bool PayForItem(int& stock, const char* stockKey);
    /// A player's health cannot fall to 0 once the deciding opponent of the match is dead.
    void KeepPlayerAliveAfterTheEnd();
    void CountHeadShotForShooter() const;
};

/// Yellow of the damage number of a head hit.
inline constexpr Color kHeadShotColor{1, 0.92156863f, 0.015686275f, 1};

}  // namespace kelvo
