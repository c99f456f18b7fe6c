// Arrows in flight against fighters of the test rig, on the real frame clock with one 0.02 s
// physics step per frame: the path the bow's hint relies on, what each kind of touch does, the
// sweep that keeps fast arrows from stepping over thin limbs, the special arrows, the bomb, and
// the dropped item that flies to its button.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FighterRig.h"
#include "combat/Arrow.h"
#include "combat/ArrowComponents.h"
#include "combat/Helmet.h"
#include "combat/ItemEffect.h"
#include "combat/Shield.h"
#include "game/Mode.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/EngineComponents.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "CaseNames.h"

namespace kelvo::test {
namespace {

// Builds a small scene for each test, takes an arrow from the pool, launches it and advances the
// harness in fixed steps, then reads whether the arrow flies, sticks or is pooled and what its
// target lost. The fixture's helpers form a chain: Nock spawns and prepares the arrow, Launch
// gives it speed and damage, and Shoot does both with a gravity of its own. Most positions follow
// from speed times step, 30 x 0.02 = 0.6 units, so step counts and distances belong together.
// Changing the step, a speed or a starting point means working out the counts again.
constexpr float kStep = 0.02f;
constexpr int kFighterLayer = 8;
// Rows of the test rig's body parts (the fighter stands at y 0): the head row first.
constexpr float kHeadRow = 1.0f, kArmRow = 1.4f, kRightLegRow = 1.8f, kLeftLegRow = 2.2f;

// Extends the fighter rig with the arrow templates and with the effect templates that the manager
// holds for hits, fire, ice and explosions.
class ArrowTest : public FighterTest {
protected:
    TemplatePtr plainArrow, fireArrow, iceArrow, bombArrow;

    // The component types are registered before the first template is loaded, because templates
    // name their components by type.
    void SetUp() override {
        FighterTest::SetUp();
        RegisterEngineComponents();
        RegisterArrowComponents();
        // The screen edge test measures from this width: an arrow at x 19.8 is still kept, one at
        // 22.2 is not.
        gc->width = 18;
        gc->height = 10;
        plainArrow = LoadOk("templates/arrows/arrow");
        fireArrow = LoadOk("templates/arrows/fire_arrow");
        iceArrow = LoadOk("templates/arrows/ice_arrow");
        bombArrow = LoadOk("templates/arrows/bomb_arrow");
        manager->effectBloodBody = LoadOk("templates/effects/blood_body");
        manager->effectBloodHead = LoadOk("templates/effects/blood_head");
        manager->effectFireArrow = LoadOk("templates/effects/fire_arrow");
        manager->effectIceArrow = LoadOk("templates/effects/ice_arrow");
        manager->effectExplosionArrow = LoadOk("templates/effects/explosion");
    }

    // A bad template is reported with its name and first error, but the test goes on, since the
    // check is non-fatal and the template is returned either way.
    static TemplatePtr LoadOk(const std::string& name) {
        TemplatePtr t = Template::Load(name);
        EXPECT_TRUE(t->Ok()) << name << ": " << (t->Errors().empty() ? "" : t->Errors().front());
        return t;
    }

    // Advances the whole scene by n x 0.02 s, so 50 steps are one second.
    void Steps(int n) { harness.Step(n, kStep); }

    // A fighter of the rig on the physics layer the bomb looks for.
    TestFighter* Fighter(FighterOptions o, int id) {
        TestFighter* f = MakeFighter(o);
        // An arrow shot with this same id counts as the fighter's own, which the tests of shields
        // and platforms rely on.
        f->ID = id;
        for (auto& part : f->bodyPart) part->node->layer = kFighterLayer;
        return f;
    }

    // An arrow taken from the pool and nocked for fighter `id`, as the bow does, one frame
    // before it is launched.
    Arrow* Nock(const TemplatePtr& prefab, Vec2 at, OwnArrow side, int id) {
        Node* n = ObjectPool::Spawn(prefab, manager->poolTF.Get(), Vec3(at));
        EXPECT_NE(n, nullptr);
        Arrow* a = n->GetComponent<Arrow>();
        // Brings a used arrow back to its nocked state as well: a dropped one loses isFree and
        // becomes a kinematic body outside the simulation again.
        a->OnPreStart(id);
        a->ownArrow = side;
        // This step moves everything in the scene, including arrows already in flight. Tests that
        // need two arrows to start together therefore nock both before launching either.
        Steps(1);
        return a;
    }

    // Launches with velocity `v`; a leftward arrow is mirrored, as a left-facing archer's is.
    static void Launch(Arrow* a, Vec2 v, float damage = 1, float timeFreeze = 0) {
        // An arrow with no sideways speed, such as one shot straight down, stays unmirrored.
        if (v.x < 0) a->node->transform.localScale.x = -1;
        a->horizontalSpeed = v.x;
        a->verticalSpeed = v.y;
        a->OnStart(damage, 0, timeFreeze, 0);
    }

    // Gravity is replaced between nocking and launching. The default of 0 overrides the template's
    // value and gives a straight path, so a test can place an arrow by speed and step count alone.
    Arrow* Shoot(const TemplatePtr& prefab, Vec2 at, Vec2 v, OwnArrow side, int id,
                 float damage = 1, float gravity = 0) {
        Arrow* a = Nock(prefab, at, side, id);
        a->gravity = gravity;
        Launch(a, v, damage);
        return a;
    }

    // Relies on the order of children in the arrow templates: child 0 sits at the point, child 1
    // at the tail. Both are read as world positions, so they can be compared even when the arrow
    // hangs under a mirrored fighter.
    static Vec2 TipOf(const Arrow* a) { return a->node->GetChild(0)->transform.GetPosition().xy(); }
    static Vec2 NockOf(const Arrow* a) {
        return a->node->GetChild(1)->transform.GetPosition().xy();
    }
    // An arrow that sticks becomes a child of what it struck, so the parent's name tells the
    // target. The result is empty for an arrow in flight and for one without a parent.
    static std::string StuckIn(const Arrow* a) {
        return a->IsStuck() && a->node->Parent() ? a->node->Parent()->name : "";
    }

    // Gives null for a name that is not among the fighter's body parts. Callers use the result
    // directly, so the name has to match one of the rig's.
    static Node* Part(TestFighter* f, const char* name) {
        for (auto& part : f->bodyPart)
            if (part->node->name == name) return part->node;
        return nullptr;
    }

    // The node lies half a unit below `top` because the box is one unit high: a top of -1 puts its
    // centre at -1.5. The tag makes it ground for an arrow, while the name serves StuckIn.
    static Node* MakeGround(float top, const std::string& name = "Ground") {
        Node* ground = Node::Create(name);
        ground->tag = "Ground";
        ground->transform.localPosition = {0, top - 0.5f, 0};
        ground->AddComponent<BoxCollider2D>()->size = {60, 1};
        return ground;
    }

    // Needed by the tests that compare clips. A second source on a child node is wired up as
    // otherSource, which is where the gift case looks for its sound.
    SoundAndAudioManager* MakeSoundManager() {
        Node* n = Node::Create("Sound");
        n->AddComponent<AudioSource>();
        Node* effects = Node::Create("Effects", n);
        auto* sound = n->AddComponent<SoundAndAudioManager>();
        sound->otherSource = effects->AddComponent<AudioSource>();
        return sound;
    }
};

// ---- flight ----

TEST_F(ArrowTest, StepFlightMovesFirstThenGravityTakesItsShare) {
    // After n steps: risen vy n dt - g n (n - 1) / 2 dt^2, the formula the computed aim uses.
    const float vy = 7, g = 20;
    Vec2 p{0, 0}, v{12, vy};
    for (int n = 1; n <= 59; ++n) {
        Arrow::StepFlight(p, v, g, kStep);
        if (n == 1 || n == 13 || n == 59) {
            // Gravity changes the speed after the move, so the first step rises the full 7 x 0.02
            // = 0.14. After 13 steps the rise is 1.82 - 0.624 = 1.196.
            const float rise = vy * n * kStep - g * float(n * (n - 1)) / 2 * kStep * kStep;
            EXPECT_NEAR(p.y, rise, 1e-4f) << "after " << n << " steps";
            EXPECT_NEAR(p.x, 12 * n * kStep, 1e-4f);
        }
    }
    EXPECT_FLOAT_EQ(v.x, 12) << "nothing slows it sideways";
    // The speed has felt gravity 59 times, 7 - 23.6 = -16.6, though the path has felt only the
    // first 58 of them.
    EXPECT_NEAR(v.y, vy - 59 * g * kStep, 1e-4f);
}

TEST_F(ArrowTest, LaunchedArrowIsWhereStepFlightPutsItAndFacesItsPath) {
    // Both are nocked before either is launched, so they run in step and the left one can be
    // checked as the mirror image of the right.
    Arrow* right = Nock(plainArrow, {-12, -2}, OwnArrow::Player, 1);
    Arrow* left = Nock(plainArrow, {12, -2}, OwnArrow::Enemy, 2);
    EXPECT_FLOAT_EQ(right->gravity, 55) << "the template's gravity";
    Launch(right, {14, 9});
    Launch(left, {-14, 9});
    Vec2 p = right->transform->GetPosition().xy(), v{14, 9};
    for (int n = 1; n <= 50; ++n) {
        Steps(1);
        // The expected path advances beside the real one with the same function and step.
        // Comparing after each step stops the test at the first step that differs, where a check
        // at the end would only show the sum.
        Arrow::StepFlight(p, v, right->gravity, kStep);
        const Vec2 at = right->transform->GetPosition().xy();
        ASSERT_NEAR(at.x, p.x, 1e-4f) << "step " << n;
        ASSERT_NEAR(at.y, p.y, 1e-4f) << "step " << n;
        EXPECT_NEAR(left->transform->GetPosition().x, -p.x, 1e-4f);
        // The angle belongs to the speed after this step's gravity, which is what StepFlight has
        // just left in `v`.
        EXPECT_NEAR(right->transform->GetRotation(), std::atan2(v.y, v.x) * Rad2Deg, 1e-3f);
        // Drawn mirrored, so pointing along its path means the other way round plus 180.
        EXPECT_NEAR(left->transform->GetRotation(), std::atan2(v.y, -v.x) * Rad2Deg + 180, 1e-3f);
    }
    // At 0.28 units a step the two meet at x 0 around step 43, and neither may stop the other.
    EXPECT_TRUE(right->isFly && left->isFly);
    EXPECT_LT(TipOf(left).x, NockOf(left).x) << "the mirrored arrow leads with its point";
}

// ---- body hits ----

struct BodyHitCase {
    const char* name;
    bool playerFighter;
    OwnArrow side;
    Mode mode;
    // Height of the level shot, which picks the body part it meets.
    float row;
    bool jumping;
    const char* stuckIn;  // "" when the arrow passes through
    // Out of 10, for a shot of damage 1.5: a head hit counts twice and costs 3.
    float healthLost;
};

// googletest finds this through the type's namespace and uses it in messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const BodyHitCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrowBodyHitTest : public ArrowTest, public ::testing::WithParamInterface<BodyHitCase> {};

TEST_P(ArrowBodyHitTest, SidesDecideWhatAnArrowSticksIntoAndHurts) {
    const BodyHitCase& c = GetParam();
    gc->modePlay = c.mode;
    TestFighter* target = Fighter({.at = {-6, 0}, .isPlayer = c.playerFighter, .hp = 10}, 3);
    target->isJump = c.jumping;
    // Id 9 differs from the target's 3, so a passing arrow is let through by its side or by the
    // jump, not as the target's own. A passing arrow covers 30 x 0.6 = 18 units in the steps
    // below, well beyond the fighter at -6.
    Arrow* a = Shoot(plainArrow, {0, c.row}, {-30, 0}, c.side, 9, 1.5f);
    Steps(30);

    EXPECT_EQ(StuckIn(a), c.stuckIn);
    EXPECT_FLOAT_EQ(target->hp - target->curHp, c.healthLost);
    // The rest needs a body part to look up, and Part would give null for the empty name, so a
    // passing arrow is checked here and the test ends.
    if (std::string(c.stuckIn).empty()) {
        EXPECT_TRUE(a->isFly);
        EXPECT_LT(a->transform->GetPosition().x, -8) << "flew on past the fighter";
        return;
    }
    // Stuck where it struck, not a step further on, still pointing the way it flew.
    const Bounds2D part = Part(target, c.stuckIn)->GetComponent<BoxCollider2D>()->GetBounds();
    EXPECT_TRUE(part.Contains(TipOf(a))) << TipOf(a).x << ", " << TipOf(a).y;
    // The tail trails to the right of the point, as it must on an arrow that came flying leftward.
    EXPECT_GT(NockOf(a).x, TipOf(a).x + 1.5f);
    EXPECT_NEAR(NockOf(a).y, TipOf(a).y, 1e-3f);
    for (Node* sprite : {a->node->GetChild(0), a->node->GetChild(1)})
        EXPECT_EQ(sprite->GetComponent<Drawable>()->orderInLayer, -1) << "drawn behind the body";
    EXPECT_FALSE(a->rigid->simulated);
    // It moves with the fighter.
    target->FirstChild()->transform.localPosition.y += 1;
    // The fighter's first child was lifted by one; the point follows only if the arrow really
    // hangs below it.
    EXPECT_NEAR(TipOf(a).y, c.row + 1, 1e-3f);
}

// The last two cases differ in the mode alone: the same shot at a player is harmless in Endless
// and costs 3 in PvP. The names become parts of test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sides, ArrowBodyHitTest,
    ::testing::Values(BodyHitCase{"PlayerArrowHeadShotTakesTwice", false, OwnArrow::Player,
                                  Mode::Endless, kHeadRow, false, "Head", 3},
                      BodyHitCase{"PlayerArrowBodyHitTakesOnce", false, OwnArrow::Player,
                                  Mode::Endless, kArmRow, false, "R_ArmUpper", 1.5f},
                      BodyHitCase{"EnemyArrowPassesAnEnemy", false, OwnArrow::Enemy, Mode::Endless,
                                  kHeadRow, false, "", 0},
                      BodyHitCase{"BossMakingItsEntranceLetsArrowsThrough", false, OwnArrow::Player,
                                  Mode::Endless, kHeadRow, true, "", 0},
                      BodyHitCase{"EnemyArrowHurtsThePlayer", true, OwnArrow::Enemy, Mode::Endless,
                                  kHeadRow, false, "Head", 3},
                      BodyHitCase{"PlayerArrowSticksHarmlesslyIntoAPlayer", true, OwnArrow::Player,
                                  Mode::Endless, kHeadRow, false, "Head", 0},
                      BodyHitCase{"TwoPlayersHurtEachOther", true, OwnArrow::Player, Mode::PvP,
                                  kHeadRow, false, "Head", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, EnemyArrowsPassThroughEveryEnemyBodyPart) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    std::vector<Arrow*> arrows;
    std::vector<Vec2> velocities;
    for (float row : {kHeadRow, kArmRow, kRightLegRow, kLeftLegRow})
        for (float speed : {-30.0f, -60.0f}) {
            // Shooter 4 is not the fighter with id 3, so these arrows pass because of their side
            // and not because they are its own.
            arrows.push_back(Nock(plainArrow, {0, row}, OwnArrow::Enemy, 4));
            arrows.back()->gravity = 0;
            velocities.push_back({speed, 0});
        }
    for (size_t i = 0; i < arrows.size(); ++i) Launch(arrows[i], velocities[i]);
    // Far enough for both speeds: the slow arrows reach x -9.6, the fast ones -19.2.
    Steps(16);
    for (Arrow* a : arrows) {
        EXPECT_TRUE(a->isFly);
        EXPECT_EQ(a->node->Parent(), nullptr);
        EXPECT_LT(a->transform->GetPosition().x, -8);
    }
    EXPECT_FLOAT_EQ(enemy->curHp, 10);
    for (auto& part : enemy->bodyPart) EXPECT_EQ(part->node->ChildCount(), 0);
}

TEST_F(ArrowTest, StuckArrowKeepsItsSlantInAMirroredFighter) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    // The mirroring is what makes this test worth having: hanging an arrow below a node with
    // negative scale can flip its angle, and an unmirrored fighter would not show that.
    ASSERT_LT(enemy->node->transform.localScale.x, 0);
    const Vec2 v{-30, -3};
    // The path drops 0.1 for each unit sideways, from y 1.6 at the start to 1.0 at x -6, which is
    // the head row.
    Arrow* a = Shoot(plainArrow, {0, 1.6f}, v, OwnArrow::Player, 1);
    Steps(14);
    ASSERT_EQ(StuckIn(a), "Head");
    const Vec2 along = (TipOf(a) - NockOf(a)).Normalized();
    EXPECT_NEAR(along.x, v.Normalized().x, 1e-3f);
    EXPECT_NEAR(along.y, v.Normalized().y, 1e-3f);
}

TEST_F(ArrowTest, FastArrowMeetsAThinBodyPartItWouldStepOver) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    // Four units a step: at every step's end the shaft is clear of the head row, which lies in
    // the gap between two of them. Only the sweep along the way can meet it.
    Arrow* a = Shoot(plainArrow, {3.8f, kHeadRow}, {-200, 0}, OwnArrow::Player, 1);
    // The steps end at x -0.2, -4.2 and -8.2, so the fighter at -6 is crossed within the third.
    Steps(4);
    EXPECT_EQ(StuckIn(a), "Head");
    EXPECT_FLOAT_EQ(enemy->curHp, 8);
}

TEST_F(ArrowTest, FastArrowMeetsAFighterWhereItStandsNowNotAtTheLastStep) {
    // Starts at y 12, far above the arrow's row, so the first two steps cannot hit it.
    TestFighter* boss = Fighter({.at = {-6, 12}, .isBoss = true, .hp = 10}, 3);
    Arrow* a = Shoot(plainArrow, {3.8f, kHeadRow}, {-200, 0}, OwnArrow::Player, 1);
    Steps(2);
    // Teleported into the arrow's way just before the step that crosses it.
    boss->node->transform.localPosition = {-6, 0, 0};
    // This step runs from x -4.2 to -8.2. A sweep using the colliders as the last step left them
    // would still find the boss at y 12 and miss.
    Steps(1);
    EXPECT_EQ(StuckIn(a), "Head");
    EXPECT_FLOAT_EQ(boss->curHp, 8);
}

TEST_F(ArrowTest, ArrowIntoADeadFighterSticksAndPushesTheRagdoll) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    // A blow of 20 against 10 health is certain to kill.
    enemy->GetHit(20, "Torso", nullptr, nullptr, 0);
    ASSERT_TRUE(enemy->isDie);
    // Read after the fatal blow, so the check below holds whether or not health stops at zero.
    const float left = enemy->curHp;
    // Shot from close by: with the nocking step only four steps, 0.08 s, pass, which leaves the
    // ragdoll little time to carry its arm out of the arrow's row.
    Arrow* a = Shoot(plainArrow, {-4.5f, kArmRow}, {-60, 0}, OwnArrow::Player, 1);
    Steps(3);
    EXPECT_EQ(StuckIn(a), "R_ArmUpper");
    EXPECT_FLOAT_EQ(enemy->curHp, left);
    EXPECT_LT(Part(enemy, "R_ArmUpper")->GetComponent<Rigidbody2D>()->GetVelocity().x, -10)
        << "three times the arrow's velocity as an impulse";
}

// ---- helmets and shields ----

TEST_F(ArrowTest, HelmetAbsorbsArrowsUntilOneKnocksItOff) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    Node* helmetNode = Node::Create("Helmet", Part(enemy, "Head"));
    helmetNode->tag = "Helmet";
    auto* body = helmetNode->AddComponent<Rigidbody2D>();
    // Holds the helmet on the head; the knock has to lift these constraints, as checked at the
    // end.
    body->constraints = RigidbodyConstraints2D::FreezeAll;
    auto* box = helmetNode->AddComponent<BoxCollider2D>();
    box->size = {0.6f, 0.6f};
    box->isTrigger = true;
    auto* helmet = helmetNode->AddComponent<Helmet>();
    helmet->countBlockArrow = 2;
    helmet->stickMan = enemy;

    // The count falls from 2 to 1 to 0 with the first two arrows, and the third, finding it used
    // up, knocks the helmet off. The wearer's health must stay whole through all three.
    for (int shot = 1; shot <= 3; ++shot) {
        Arrow* a = Shoot(plainArrow, {-2, kHeadRow}, {-30, 0}, OwnArrow::Player, 1);
        Steps(12);
        EXPECT_EQ(StuckIn(a), "Helmet") << "arrow " << shot;
        EXPECT_FLOAT_EQ(enemy->curHp, 10) << "arrow " << shot;
        if (shot < 3) {
            EXPECT_EQ(helmet->countBlockArrow, 2 - shot);
            EXPECT_EQ(helmetNode->Parent(), Part(enemy, "Head"));
        }
    }
    EXPECT_EQ(helmetNode->Parent(), enemy->node) << "off the head, no longer following it";
    EXPECT_EQ(body->constraints, RigidbodyConstraints2D::None);
    EXPECT_LT(body->GetVelocity().x, -5) << "knocked away the way the arrow flew";
    // Three rounds of 13 steps last 0.78 s, well short of the three seconds after which a stuck
    // arrow leaves, so the first is still there to be counted.
    EXPECT_EQ(helmetNode->ChildCount(), 3) << "with all three arrows in it";
}

TEST_F(ArrowTest, ShieldDestroysTheOtherSidesArrowsAndLetsItsOwnersPass) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    Node* bubble = Node::Create("ShieldBubble", enemy->node);
    bubble->tag = "Shield";
    // The bubble covers y 0.1 to 3.1 and x -7.8 to -4.8.
    bubble->transform.SetPosition(Vec2{-6.3f, 1.6f});
    auto* circle = bubble->AddComponent<CircleCollider2D>();
    circle->radius = 1.5f;
    circle->isTrigger = true;
    bubble->AddComponent<Shield>();
    Node* sparkNode = Node::Create("spark", bubble);
    auto* spark = sparkNode->AddComponent<ParticleSystem>();
    // Keeps the spark silent until a hit, so that IsPlaying below proves the shield started it.
    spark->playOnAwake = false;

    Arrow* foe = Shoot(plainArrow, {0, 1.6f}, {-30, 0}, OwnArrow::Player, 1);
    // At y 2.9 it crosses the top of the bubble but passes above the body rows, the highest of
    // which is 2.2. Its id and side are the shield owner's.
    Arrow* own = Shoot(plainArrow, {0, 2.9f}, {-30, 0}, OwnArrow::Enemy, enemy->ID);
    Steps(14);
    EXPECT_TRUE(ObjectPool::IsPooled(foe->node)) << "gone at once";
    EXPECT_FALSE(foe->isFly);
    EXPECT_TRUE(spark->IsPlaying());
    EXPECT_FLOAT_EQ(enemy->curHp, 10);
    EXPECT_TRUE(own->isFly);
    Steps(10);
    EXPECT_LT(own->transform->GetPosition().x, -8) << "out through its owner's shield";
}

// ---- fire, ice and bombs ----

TEST_F(ArrowTest, FireArrowBurnsABossForItsDamageAgain) {
    TestFighter* boss = Fighter({.at = {-6, 0}, .isBoss = true, .hp = 10}, 3);
    // Not done with Shoot, because OnAddItem has to come between nocking and launching: it lights
    // the flames at the arrow's point.
    Arrow* a = Nock(fireArrow, {0, kArmRow}, OwnArrow::Player, 1);
    a->OnAddItem();
    ASSERT_TRUE(a->effectFireArrow);
    EXPECT_TRUE(a->effectFireArrow->ActiveSelf());
    EXPECT_NEAR(Vec2::Distance(a->effectFireArrow->transform.GetPosition().xy(), TipOf(a)), 0,
                1e-4f);
    a->gravity = 0;
    Launch(a, {-30, 0}, 2);
    Steps(12);
    ASSERT_EQ(StuckIn(a), "R_ArmUpper");
    EXPECT_NEAR(boss->curHp, 8, 0.1f) << "the arrow's damage at once; the burn has just begun";
    EXPECT_FALSE(a->effectFireArrow->ActiveSelf()) << "the flames go out in the target";
    Steps(110);
    // The hit takes 2 and the burn another 2, so 10 ends at 6, with the burn over within these 2.2
    // s.
    EXPECT_NEAR(boss->curHp, 6, 1e-3f);
}

TEST_F(ArrowTest, IceArrowFreezesForItsTime) {
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    Arrow* a = Nock(iceArrow, {0, kArmRow}, OwnArrow::Player, 1);
    a->OnAddItem();
    ASSERT_TRUE(a->effectIce);
    a->gravity = 0;
    // The last argument is the freeze time of one second, which is 50 steps.
    Launch(a, {-30, 0}, 1, 1.0f);
    Steps(12);
    ASSERT_EQ(StuckIn(a), "R_ArmUpper");
    EXPECT_TRUE(enemy->isFreeze);
    EXPECT_FALSE(a->effectIce->ActiveSelf());
    // The hit came somewhere within the 12 steps before, so 52 more outlast the 50 of the freeze
    // whichever step it was.
    Steps(52);
    EXPECT_FALSE(enemy->isFreeze);
}

struct BombCase {
    float groundX;
    float healthLost;
};

void PrintTo(const BombCase& c, std::ostream* os) {
    *os << "ground hit at x " << c.groundX;
}

class ArrowBombTest : public ArrowTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(ArrowBombTest, BlastHurtsTheFirstFighterWithinFourUnits) {
    SoundAndAudioManager* sound = MakeSoundManager();
    TestFighter* enemy = Fighter({.at = {-6, 0}, .hp = 10}, 3);
    MakeGround(-1);
    // Falls 0.5 a step, so even its middle would cover the 5 units to the ground in ten steps; 15
    // leave time for the blast.
    Arrow* a = Shoot(bombArrow, {GetParam().groundX, 4}, {0, -25}, OwnArrow::Player, 1, 2);
    Steps(15);
    ASSERT_EQ(StuckIn(a), "Ground");
    ASSERT_TRUE(a->effectExplosion) << "the blast shows whatever it finds";
    EXPECT_TRUE(a->effectExplosion->IsPlaying());
    EXPECT_EQ(a->effectExplosion->node->Parent(), a->node);
    AudioSource* voice = a->node->GetComponent<AudioSource>();
    EXPECT_EQ(voice->clip, sound->arrowExplosion);
    EXPECT_TRUE(voice->IsPlaying());
    // Just the shot's damage of 2: a larger loss would mean that several body parts of one fighter
    // had each been counted.
    EXPECT_FLOAT_EQ(enemy->hp - enemy->curHp, GetParam().healthLost);
}

// The second bomb lands 4.5 units further from the fighter, out of the blast's reach, yet the
// explosion and its sound are still expected.
INSTANTIATE_TEST_SUITE_P(Reach, ArrowBombTest,
                         ::testing::Values(BombCase{-2.5f, 2},  // 3.5 from the nearest part
                                           BombCase{2.0f, 0}),
                         kelvo::test::ByPrintedCase());

// ---- the ground, gifts, zones and other arrows ----

enum class Outcome { Stuck, Pooled, FliesOn };

struct TagCase {
    const char* name;
    const char* tag;
    OwnArrow side;
    bool shootersOwn;  // a platform of the arrow's own shooter
    Outcome outcome;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrowTagTest : public ArrowTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ArrowTagTest, WhatTheArrowDoesWithThingsThatAreNotFighters) {
    const TagCase& c = GetParam();
    SoundAndAudioManager* sound = MakeSoundManager();
    // Stands at x 14, behind the arrow's start, so it gives the arrow an owner without getting in
    // its way.
    TestFighter* shooter = Fighter({.at = {14, 0}, .hp = 10}, 5);
    Node* thing = Node::Create("Thing");
    thing->tag = c.tag;
    thing->transform.localPosition = {-4, 0, 0};
    auto* box = thing->AddComponent<BoxCollider2D>();
    box->size = {0.5f, 3};
    // Ties the platform to the shooter, whose id the arrow carries; this alone separates the
    // second case from the first.
    if (c.shootersOwn) thing->AddComponent<GroundController>()->stickMan = shooter;
    Arrow* a = Shoot(plainArrow, {0, 0}, {-30, 0}, c.side, shooter->ID);
    // Twenty steps of 0.6 would take the arrow to x -12, past the thing at -4.
    Steps(20);
    switch (c.outcome) {
        case Outcome::Stuck:
            EXPECT_EQ(StuckIn(a), "Thing");
            EXPECT_EQ(a->node->GetComponent<AudioSource>()->clip, sound->trungGo);
            break;
        case Outcome::Pooled:
            EXPECT_TRUE(ObjectPool::IsPooled(a->node));
            // Looked for on the shared source, since the arrow with its own source is already back
            // in the pool.
            EXPECT_EQ(sound->otherSource->clip, sound->openBox);
            break;
        case Outcome::FliesOn:
            EXPECT_TRUE(a->isFly);
            EXPECT_LT(a->transform->GetPosition().x, -5);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, ArrowTagTest,
                         ::testing::Values(TagCase{"GroundTakesAnyArrow", "Ground", OwnArrow::Enemy,
                                                   false, Outcome::Stuck},
                                           TagCase{"OwnPlatformLetsItsArrowsThrough", "Ground",
                                                   OwnArrow::Enemy, true, Outcome::FliesOn},
                                           TagCase{"PlayerArrowBurstsAGift", "Gift",
                                                   OwnArrow::Player, false, Outcome::Pooled},
                                           TagCase{"EnemyArrowIgnoresGifts", "Gift",
                                                   OwnArrow::Enemy, false, Outcome::FliesOn},
                                           TagCase{"TeleportZoneLetsTheArrowOn", "CheckTeleport",
                                                   OwnArrow::Player, false, Outcome::FliesOn}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, ArrowKnocksAsideADroppedArrowOfTheOtherSide) {
    Arrow* dropped = Nock(plainArrow, {-4, 0}, OwnArrow::Enemy, 3);
    // Puts the arrow by hand into the state of one that was dropped: free, dynamic and simulated
    // so that it can be touched, but without gravity so that it stays in the other's path.
    dropped->isFree = true;
    dropped->rigid->bodyType = RigidbodyType2D::Dynamic;
    dropped->rigid->gravityScale = 0;
    dropped->rigid->simulated = true;
    // Moves 0.4 a step and passes x -4 within the 12 steps. The push is -15 on a mass of 0.2, a
    // speed of -75; a touch counted both by contact and by sweep would give -150.
    Arrow* a = Shoot(plainArrow, {0, 0}, {-20, 0}, OwnArrow::Player, 1);
    Steps(12);
    EXPECT_TRUE(a->isFly) << "it flies on";
    // One push of 0.75 x its velocity on a body of 0.2, however the touch was found.
    EXPECT_NEAR(dropped->rigid->GetVelocity().x, -20 * 0.75f / 0.2f, 0.01f);

    dropped->OnPreStart(3);  // nocked again by a new archer
    // Without this reset physics would go on moving the arrow while an archer holds it.
    EXPECT_FALSE(dropped->isFree);
    EXPECT_FALSE(dropped->rigid->simulated);
    EXPECT_EQ(dropped->rigid->bodyType, RigidbodyType2D::Kinematic);
}

// ---- leaving ----

TEST_F(ArrowTest, StuckArrowFadesAndGoesBackToThePoolThenFliesAfresh) {
    MakeGround(-1);
    Arrow* a = Shoot(plainArrow, {0, 3}, {0, -25}, OwnArrow::Player, 1);
    Steps(10);
    ASSERT_EQ(StuckIn(a), "Ground");
    Steps(135);  // 2.7 s after sticking, give or take a step
    EXPECT_FALSE(ObjectPool::IsPooled(a->node));
    auto* tip = a->node->GetChild(0)->GetComponent<ShapeRenderer>();
    // These ten steps, 0.2 s, end within the fade; the next ten carry the arrow past its three
    // seconds.
    Steps(10);
    EXPECT_LT(tip->alpha, 1) << "fading out";
    Steps(10);
    EXPECT_TRUE(ObjectPool::IsPooled(a->node)) << "three seconds after it stuck";

    // Taken for the other side and another id, so anything left from the first flight would show.
    Arrow* again = Nock(plainArrow, {0, 3}, OwnArrow::Enemy, 2);
    EXPECT_EQ(again, a) << "the pool hands the same arrow out again";
    // Sticking in a body lowers the drawing order to -1 and fading lowers the alpha; if either
    // stayed, the reused arrow would be drawn behind things or too faintly.
    EXPECT_EQ(tip->orderInLayer, 12);
    EXPECT_FLOAT_EQ(tip->alpha, 1);
    EXPECT_FALSE(again->IsStuck());
    EXPECT_EQ(again->ID, 2);
}

TEST_F(ArrowTest, ArrowOffTheScreenGoesBackToThePool) {
    Arrow* a = Shoot(plainArrow, {15, 0}, {30, 0}, OwnArrow::Player, 1);
    Steps(8);  // x 19.8: within 3 of the edge at 18
    EXPECT_FALSE(ObjectPool::IsPooled(a->node));
    // Now at x 22.2, beyond 18 + 3 = 21.
    Steps(4);
    EXPECT_TRUE(ObjectPool::IsPooled(a->node));
    EXPECT_FALSE(a->isFly);
}

// ---- the look ----

bool Near(uint32_t argb, Color want, int tolerance = 24) {
    // Unpacks red, green and blue from the packed pixel and ignores its alpha. The tolerance
    // applies to each channel: a wanted 230 accepts 206 to 254.
    const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
    return std::abs(r - int(want.r * 255)) <= tolerance &&
           std::abs(g - int(want.g * 255)) <= tolerance &&
           std::abs(b - int(want.b * 255)) <= tolerance;
}

TEST_F(ArrowTest, EachKindOfArrowShowsItsHeadAndFletching) {
    // Has to exist before the step that draws, since the frame is read back from it afterwards.
    auto renderer = std::make_unique<Renderer>(800, 400);
    Node* eye = Node::Create("Main Camera");
    eye->transform.localPosition = {0, 0, -10};
    Camera* cam = eye->AddComponent<Camera>();
    // Half the view's height: 4 units fill 400 pixels, so one unit is 100 pixels and the sample
    // points below lie just 4 to 12 pixels off the arrow's axis.
    cam->orthographicSize = 2;
    struct Kind {
        TemplatePtr prefab;
        Color head, feathers;
    };
    const Kind kinds[] = {{plainArrow, Color::Hex(0x8D99A6), Color::Hex(0xE63946)},
                          {fireArrow, Color::Hex(0xFF7A1A), Color::Hex(0xFF9F1C)},
                          {iceArrow, Color::Hex(0x7FE7FF), Color::Hex(0xBFF4FF)},
                          {bombArrow, Color::Hex(0x2B2B2B), Color::Hex(0x3A3A3A)}};
    std::vector<Vec2> at;
    for (int i = 0; i < 4; ++i) {
        // Rows at y 1.5, 0.5, -0.5 and -1.5, one unit apart and inside the view of -2 to 2.
        at.push_back({0.2f, 1.5f - float(i)});
        ObjectPool::Spawn(kinds[i].prefab, nullptr, Vec3(at.back()));
    }
    harness.Step(1, Harness::kFrame, true);
    // Writes a picture for a person to look at when the variable names a directory; the checks
    // don't depend on it.
    if (const char* dir = std::getenv("KELVO_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        renderer->Screenshot((std::filesystem::path(dir) / "arrows.png").string());
    }
    const Renderer::Image img = renderer->ReadFrame();
    auto pixelAt = [&](Vec2 world) {
        const Vec2 s = cam->WorldToScreenPoint(world, {800, 400});
        // Screen points count y from the bottom, image rows from the top, so the row is flipped: y
        // 0 becomes row 399.
        return img.At(int(s.x), 399 - int(s.y));
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The lower barb of the head (or the bomb below its band), and the lower feather.
        const Vec2 head = i == 3 ? Vec2{0.85f - 0.2f, -0.12f} : Vec2{0.85f - 0.22f, -0.04f};
        EXPECT_TRUE(Near(pixelAt(at[i] + head), kinds[i].head));
        EXPECT_TRUE(Near(pixelAt(at[i] + Vec2{-1.25f + 0.3f, -0.05f}), kinds[i].feathers));
    }
}

// ---- dropped items ----

TEST_F(ArrowTest, DroppedShieldTumblesThenFliesToItsButtonAndAddsOne) {
    Node* button = Node::Create("ShieldButton", ui->canvas.Get());
    button->transform.localPosition = {9, 8, 0};
    // Set before the spawn, because the item already has its target when Spawn returns.
    ui->shieldTxtModeCampainPanel = button->AddComponent<Text>();
    TemplatePtr prefab = Template::FromJson(nlohmann::json::parse(R"({
        "name": "ShieldItem", "components": [{"type": "Rigidbody2D"},
                                             {"type": "ItemEffect", "typeItemEffect": "Shield"}]})"));
    ASSERT_TRUE(prefab->Ok()) << prefab->Errors().front();
    // The test compares with the stock found here, so it doesn't depend on the starting amount.
    const int stock = gc->shield;
    Node* item = ObjectPool::Spawn(prefab, manager->poolTF.Get(), Vec3(-6, 2, 0));
    auto* effect = item->GetComponent<ItemEffect>();
    EXPECT_EQ(effect->targetItem.Get(), button);
    effect->OnStartInGame();

    Steps(90);  // 1.8 s of tumbling
    EXPECT_TRUE(effect->rigid->simulated);
    EXPECT_LT(item->transform.GetPosition().y, 0) << "falling";
    Steps(20);
    EXPECT_FALSE(effect->rigid->simulated);
    // The item has stopped tumbling but not arrived, and the shield must not count before it does.
    EXPECT_EQ(gc->shield, stock);
    Steps(20);  // 0.25 s still, 0.2 s in flight
    // On arrival the count in memory, the saved one and the button's text have to agree, and the
    // item returns to the pool.
    EXPECT_EQ(gc->shield, stock + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Shield), stock + 1);
    EXPECT_EQ(button->GetComponent<Text>()->text, std::to_string(stock + 1));
    EXPECT_TRUE(ObjectPool::IsPooled(item));
}

}  // namespace
}  // namespace kelvo::test
