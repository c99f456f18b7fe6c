// The bow: pulls turned into angle and force, the arrows each pattern launches and when, the
// player's next arrow, the shot counter, the trajectory hint that lies on the arrow's own flight,
// the opponents' computed aim and its misses, and the bow a dead archer drops.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "FighterRig.h"
#include "combat/Arrow.h"
#include "combat/BowAim.h"
#include "combat/BowScript.h"
#include "game/BowCatalogue.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Time.h"
#include "platform/content/Content.h"
#include "platform/render/LineRenderer.h"

namespace kelvo::test {
namespace {

constexpr float kGravity = 30;
constexpr float kRatioPerForce = 6;
// The expected speeds below are built on this cap, so it has to match the maxForce of the test
// bow. A pull 8 long counts as 5 and launches at 5 * 6 = 30.
constexpr float kMaxForce = 5;
constexpr float kMaxAngle = 60;
constexpr float kSpread = 2;      // diffAngleToTrippleArrow
constexpr float kSpacing = 0.3f;  // diffYToTrippleArrow

// Together patterns launch all their arrows at the release; Discrete ones launch one at the
// release and the others a tenth of a second apart.
enum class Pattern { One, TwoTogether, ThreeTogether, TwoDiscrete, ThreeDiscrete };

// Gives the bow field that switches a pattern on. A single arrow has no flag, so it returns null
// and MakeArcher leaves the description as it is.
const char* FlagOf(Pattern p) {
    switch (p) {
        case Pattern::TwoTogether:
            return "isDoubleArrowTogether";
        case Pattern::ThreeTogether:
            return "isTrippleArrowTogether";
        case Pattern::TwoDiscrete:
            return "isDoubleArrowDiscrete";
        case Pattern::ThreeDiscrete:
            return "isTrippleArrowDiscrete";
        default:
            return nullptr;
    }
}

// When catalogueBow is set, MakeArcher loads that template and the edited test description goes
// unused, so pattern and special then have no effect on the bow.
struct ArcherOptions {
    Vec2 at{-8, -3};
    bool isPlayer = true;
    DirectionFire dirFire = DirectionFire::Right;
    Pattern pattern = Pattern::One;
    const char* special = nullptr;       // "isFireArrow", ...
    const char* catalogueBow = nullptr;  // a bow of the game's content instead of the test bow
};

// Records where each watched arrow is after every physics step.
class FlightRecorder : public EngineSystem {
public:
    // arrows and paths run in parallel: paths[i] belongs to arrows[i]. The handles let an arrow be
    // destroyed while it is watched; its path then simply stops growing.
    std::vector<Handle<Node>> arrows;
    std::vector<std::vector<Vec2>> paths;
    // Being registered for exactly its own lifetime, a recorder declared inside a test or a loop
    // body records only until that scope ends.
    FlightRecorder() { Engine::Get().AddSystem(this); }
    ~FlightRecorder() override { Engine::Get().RemoveSystem(this); }
    void Watch(const Handle<Node>& arrow) {
        arrows.push_back(arrow);
        paths.emplace_back();
    }
    // Adds one entry per physics step, so for an arrow watched before its release, entry n - 1 is
    // its place after n steps. The hint and aim tests index the paths that way.
    void AfterPhysicsStep() override {
        for (size_t i = 0; i < arrows.size(); ++i)
            if (Node* n = arrows[i].Get()) paths[i].push_back(n->transform.GetPosition().xy());
    }
};

class BowTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        RegisterEngineComponents();
    }

    // A fighter of the test rig with the nodes a bow poses, holding a freshly set-up bow.
    BowScript* MakeArcher(const ArcherOptions& o = {}) {
        TestFighter* f = MakeFighter({.at = o.at, .isPlayer = o.isPlayer, .dirFire = o.dirFire});
        // Arrows carry the ID of their shooter: the opponents' test expects to find this 5 on each
        // launched arrow.
        f->ID = o.isPlayer ? 1 : 5;
        Node* body = f->FirstChild();
        Node* head = Node::Create("headParent", body);
        head->transform.localPosition = {0, 3.2f, 0};
        Node* arm = Node::Create("bowArm", body);
        arm->transform.localPosition = {0, 2.6f, 0};
        // Each of the two arm segments gets a piece with a fully frozen body, so physics cannot
        // move or turn the arm during a test.
        for (const char* segment : {"upper", "lower"}) {
            Node* s = Node::Create(segment, arm);
            Node* piece = Node::Create("piece", s);
            piece->AddComponent<Rigidbody2D>()->constraints = RigidbodyConstraints2D::FreezeAll;
        }
        Node* hang = Node::Create("bowParent", body);
        hang->transform.localPosition = {0, 2.6f, 0};
        f->headParent = head;
        f->armToBowParent = arm;
        f->bowParent = hang;

        nlohmann::json desc = TestBowDesc();
        // The flags are written into the first component of the description, which therefore has
        // to be the bow script. isAddItem goes on as soon as the bow has a pattern or a special
        // arrow, and stays untouched for a plain bow.
        if (const char* flag = FlagOf(o.pattern)) desc["components"][0][flag] = true;
        if (o.special) {
            desc["components"][0][o.special] = true;
            desc["components"][0]["isAddItem"] = true;
        } else if (o.pattern != Pattern::One) {
            desc["components"][0]["isAddItem"] = true;
        }
        TemplatePtr t = o.catalogueBow ? Template::Load(o.catalogueBow) : Template::FromJson(desc);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return a bow.
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
        Node* bowNode = t->Instantiate(hang);
        auto* bow = bowNode->GetComponent<BowScript>();
        bow->stickMan = f;
        f->bow = bow;
        // The player's bow works its damage out from the saved upgrade level, while an opponent's
        // bow takes the number it is handed. The 3 passed here is the damage the opponents' tests
        // expect on the bow and on its arrows.
        if (o.isPlayer)
            bow->OnStart();
        else
            bow->OnStart(3);
        harness.Step();  // the nocked arrows start
        return bow;
    }

    // Null when the node is gone or carries no arrow. Tests that use the result directly rely on
    // the arrow still being alive.
    static Arrow* ArrowAt(const Handle<Node>& n) { return n ? n->GetComponent<Arrow>() : nullptr; }
    // Collects the filled arrow slots in the fixed order currentArrow, currentArrow1,
    // currentArrow2. The order matters: launch times and hint dots are matched to arrows by their
    // index in this list, and its size tells how many arrows the bow holds.
    static std::vector<Handle<Node>> Nocked(const BowScript* bow) {
        std::vector<Handle<Node>> out;
        for (const Handle<Node>* h : {&bow->currentArrow, &bow->currentArrow1, &bow->currentArrow2})
            if (*h) out.push_back(*h);
        return out;
    }
    // Returns the visible dots in the order of the pool's children. BowHintTest depends on that
    // order to tell which arrow and which step a dot belongs to.
    std::vector<Vec2> HintDots() const {
        std::vector<Vec2> dots;
        for (auto& child : manager->poolTF->Children())
            if (child->CompareTag("HintFire") && child->ActiveSelf())
                dots.push_back(child->transform.GetPosition().xy());
        return dots;
    }
    // Counts arrows in flight across the whole scene, whoever shot them, by adding each isFly as 0
    // or 1.
    static int Flying() {
        int n = 0;
        for (Arrow* a : Engine::Get().FindAll<Arrow>()) n += a->isFly;
        return n;
    }
};

// ---- pulls ----

TEST_F(BowTest, PullsOfPointTwoOrLessNeitherDrawNorShoot) {
    BowScript* bow = MakeArcher();
    auto* line = bow->bowStringLineRenderer1.Get();
    bow->drawingBow = true;
    // Exactly 0.2 is still too short and 0.21 further down is enough, so the two halves of the
    // test pin the threshold from both sides.
    bow->ContinueBowDraw({-0.2f, 0, 0}, false);
    EXPECT_EQ(bow->countKeoCung, 0);
    EXPECT_EQ(line->positionCount(), 2) << "the string stays straight";
    EXPECT_TRUE(HintDots().empty());
    bow->FireArrow({-0.2f, 0, 0}, false);
    EXPECT_EQ(Flying(), 0);
    EXPECT_TRUE(bow->isInitial) << "the next touch starts a fresh draw";
    EXPECT_TRUE(bow->stickMan->canFire);
    ASSERT_TRUE(bow->currentArrow) << "the arrow stays nocked";

    // The short pull has left isInitial set, as just checked. Clearing it puts the bow back in the
    // middle of a draw before the longer pull.
    bow->isInitial = false;
    bow->drawingBow = true;
    bow->ContinueBowDraw({-0.21f, 0, 0}, false);
    EXPECT_EQ(bow->countKeoCung, 1);
    EXPECT_EQ(line->positionCount(), 3) << "the string runs through the drawn nock";
    EXPECT_EQ(HintDots().size(), 30u) << "the long hint";
    bow->FireArrow({-0.21f, 0, 0}, false);
    EXPECT_EQ(Flying(), 1);
    EXPECT_FALSE(bow->stickMan->canFire);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(HintDots().empty()) << "the hint goes with the shot";
}

// The horizontal speed is the whole force times 6, not its cosine share, and the vertical speed is
// that times the tangent of the angle. Pull {-2, 1} has length 2.236 and slope -0.5, which gives
// 13.42 forward and 6.71 down.
struct PullCase {
    const char* name;
    DirectionFire dir;
    Vec2 pull;
    float vx, vy;  // expected launch speeds
};

class BowPullTest : public BowTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(BowPullTest, PullSetsTheLaunchSpeeds) {
    const PullCase& c = GetParam();
    BowScript* bow =
        MakeArcher({.at = {c.dir == DirectionFire::Right ? -8.0f : 8.0f, -3}, .dirFire = c.dir});
    // Taken before the shot, because the bow's own field moves on to the next arrow once this one
    // has left.
    Handle<Node> arrow = bow->currentArrow;
    bow->drawingBow = true;
    bow->ContinueBowDraw(Vec3(c.pull, 0), false);
    bow->FireArrow(Vec3(c.pull, 0), false);
    ASSERT_TRUE(ArrowAt(arrow)->isFly);
    EXPECT_NEAR(ArrowAt(arrow)->horizontalSpeed, c.vx, 1e-4);
    EXPECT_NEAR(ArrowAt(arrow)->verticalSpeed, c.vy, 1e-4);
}

// Tangent of the steepest angle, about 1.732. Pull {-0.5, -3} has a slope of 6, roughly 80
// degrees, so it is held at 60: force 3.041 gives 18.25 forward and 31.61 up.
const float kT60 = std::tan(kMaxAngle * Deg2Rad);
const float kRoot2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Pulls, BowPullTest,
    ::testing::Values(
        // Back and down shoots forward and up: -135 degrees mirrored to -45.
        PullCase{"BackAndDown", DirectionFire::Right, {-1, -1}, kRoot2 * 6, kRoot2 * 6},
        PullCase{"BackAndUpShootsDown",
                 DirectionFire::Right,
                 {-2, 1},
                 2.236068f * 6,
                 -0.5f * 2.236068f * 6},
        // The force stops at maxForce; the angle at maxAngle, up or down.
        PullCase{"LongPullStopsAtMaxForce", DirectionFire::Right, {-8, 0}, kMaxForce * 6, 0},
        PullCase{"SteepUpIsClamped",
                 DirectionFire::Right,
                 {-0.5f, -3},
                 3.0413813f * 6,
                 kT60 * 3.0413813f * 6},
        PullCase{"SteepDownIsClamped",
                 DirectionFire::Right,
                 {-0.5f, 3},
                 3.0413813f * 6,
                 -kT60 * 3.0413813f * 6},
        PullCase{"LeftShooterPullsRight", DirectionFire::Left, {1, -1}, -kRoot2 * 6, kRoot2 * 6},
        PullCase{"LeftShooterSteepIsClamped",
                 DirectionFire::Left,
                 {0.5f, -3},
                 -3.0413813f * 6,
                 kT60 * 3.0413813f * 6}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- patterns and the next arrow ----

struct PatternCase {
    const char* name;
    Pattern pattern;
    // One entry per arrow, in the order Nocked returns them. Its length is also the number of
    // arrows the bow must have nocked.
    std::vector<float> launches;  // seconds after the release
    // This is a tenth of a second after the last launch: three discrete arrows leave at 0, 0.1 and
    // 0.2, so the player can fire again at 0.3.
    float ready;                  // the player's next arrow
};

class BowPatternTest : public BowTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(BowPatternTest, LaunchesItsArrowsOnTimeAndNocksTheNextOne) {
    const PatternCase& c = GetParam();
    manager->effectFireArrow = flamePrefab;
    BowScript* bow = MakeArcher({.pattern = c.pattern, .special = "isFireArrow"});
    std::vector<Handle<Node>> arrows = Nocked(bow);
    ASSERT_EQ(arrows.size(), c.launches.size());
    for (const Handle<Node>& a : arrows) EXPECT_TRUE(ArrowAt(a)->isFireArrow) << "every arrow";
    StickMan* owner = bow->stickMan.Get();
    // Set by hand so that the check after the loop proves the shot cycle cleared it, rather than
    // finding it false from the start.
    owner->isClick = true;
    bow->drawingBow = true;
    bow->ContinueBowDraw({-2, -1, 0}, false);
    bow->FireArrow({-2, -1, 0}, false);

    // -1 stands for not seen yet. An arrow that never launches keeps it and fails the lower bound
    // below, and so does a bow that never becomes ready.
    std::vector<float> launchedAt(arrows.size(), -1);
    float readyAt = -1;
    const double released = Time::time;
    // Each pass looks before it steps, so the first one sees the state right after the release at
    // t = 0 and catches arrows launched inside FireArrow itself. The 40 frames have to outlast the
    // latest ready time of 0.3 seconds.
    for (int frame = 0; frame < 40; ++frame) {
        const float t = float(Time::time - released);
        for (size_t i = 0; i < arrows.size(); ++i)
            if (launchedAt[i] < 0 && ArrowAt(arrows[i])->isFly) launchedAt[i] = t;
        if (readyAt < 0 && owner->canFire) readyAt = t;
        harness.Step();
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_GE(launchedAt[i], c.launches[i] - 1e-4) << "arrow " << i;
        // A delayed launch happens in the first frame at or after its time, so it may be late by
        // less than one frame, and the small margin absorbs rounding.
        EXPECT_LT(launchedAt[i], c.launches[i] + Harness::kFrame + 1e-4) << "arrow " << i;
    }
    EXPECT_GE(readyAt, c.ready - 1e-4);
    EXPECT_LT(readyAt, c.ready + Harness::kFrame + 1e-4);
    EXPECT_FALSE(owner->isClick);
    EXPECT_TRUE(bow->isInitial);
    ASSERT_TRUE(bow->currentArrow) << "a new arrow is nocked";
    EXPECT_FALSE(ArrowAt(bow->currentArrow)->isFly);
    // The counter goes up by arrows, not by releases: one pull of a three-arrow bow adds 3.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ArrowShootedCount), int(arrows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, BowPatternTest,
    ::testing::Values(PatternCase{"One", Pattern::One, {0}, 0.1f},
                      PatternCase{"TwoTogether", Pattern::TwoTogether, {0, 0}, 0.1f},
                      PatternCase{"ThreeTogether", Pattern::ThreeTogether, {0, 0, 0}, 0.1f},
                      PatternCase{"TwoDiscrete", Pattern::TwoDiscrete, {0, 0.1f}, 0.2f},
                      PatternCase{"ThreeDiscrete", Pattern::ThreeDiscrete, {0, 0.1f, 0.2f}, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BowTest, OpponentsShotsAreNotCountedAndGetNoArrowFromTheBow) {
    BowScript* bow = MakeArcher({.at = {8, -3},
                                 .isPlayer = false,
                                 .dirFire = DirectionFire::Left,
                                 .pattern = Pattern::ThreeTogether});
    // The draw takes direction and force apart, here slope 0.5 and force 3. The release takes them
    // multiplied together, hence {3, 1.5}.
    bow->EnemyContinueBowDraw({1, 0.5f, 0}, true, 3);
    bow->FireArrow({3, 1.5f, 0}, true);
    EXPECT_EQ(Flying(), 3);
    // Longer than any wait of the player's bows, so a late count or a new arrow from the bow would
    // have shown up by now.
    harness.StepSeconds(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ArrowShootedCount), 0);
    EXPECT_TRUE(bow->stickMan->canFire);
    EXPECT_FALSE(bow->currentArrow) << "opponents nock their next arrow themselves";
    for (Arrow* a : Engine::Get().FindAll<Arrow>()) {
        EXPECT_EQ(a->ownArrow, OwnArrow::Enemy);
        EXPECT_EQ(a->ID, 5);
        EXPECT_FLOAT_EQ(a->damage, 3);
        EXPECT_FLOAT_EQ(a->timeFreeze, 1.5f);
    }
}

TEST_F(BowTest, UpgradeLevelsAddThirtyPercentOfThePlayersDamageEach) {
    gc->currentBow = 2;
    // Only the entry at index 2, the current bow, is raised, so reading another bow's level would
    // give the plain damage. Two levels on a base of 2 make 2 * (1 + 2 * 0.3) = 3.2.
    PrefsArray::SetIntArray(SaveKeys::BowLevel, {0, 0, 2, 0});
    BowScript* player = MakeArcher();
    EXPECT_FLOAT_EQ(player->damage, 2 * 1.6f);
    EXPECT_TRUE(player->stickMan->isReady);
    EXPECT_TRUE(player->isInitial);
    BowScript* enemy =
        MakeArcher({.at = {8, -3}, .isPlayer = false, .dirFire = DirectionFire::Left});
    EXPECT_FLOAT_EQ(enemy->damage, 3) << "opponents shoot the damage they are given";
}

// ---- the hint ----

struct HintCase {
    const char* name;
    Pattern pattern;
    bool shortHint;
    // Physics steps after the release at which the dots lie. They must be in ascending order,
    // because the test flies the arrows until the last entry is reached.
    std::vector<int> steps;
    const char* catalogueBow = nullptr;
};

class BowHintTest : public BowTest, public ::testing::WithParamInterface<HintCase> {};

// Takes the dots from a draw, then shoots with the very same pull and compares each dot with the
// recorded flight. The dots have to be read before the shot, which clears them.
TEST_P(BowHintTest, EveryDotIsWhereItsArrowIsAfterThatManySteps) {
    const HintCase& c = GetParam();
    gc->isSpawnSuperHintFire = c.shortHint ? 1 : 0;
    BowScript* bow = MakeArcher({.pattern = c.pattern, .catalogueBow = c.catalogueBow});
    const std::vector<Handle<Node>> arrows = Nocked(bow);
    const Vec3 pull{-3.2f, -2.1f, 0};
    bow->drawingBow = true;
    bow->ContinueBowDraw(pull, false);
    const std::vector<Vec2> dots = HintDots();
    ASSERT_EQ(dots.size(), c.steps.size() * arrows.size());

    FlightRecorder recorder;
    // Watching starts before the release, so that the first recorded position is the one after the
    // first step of flight.
    for (const Handle<Node>& a : arrows) recorder.Watch(a);
    bow->FireArrow(pull, false);
    while (recorder.paths[0].size() < size_t(c.steps.back())) harness.Step();
    for (size_t k = 0; k < c.steps.size(); ++k)
        for (size_t i = 0; i < arrows.size(); ++i) {
            // Dots are grouped by step, with one dot per arrow inside each group. With two arrows,
            // dot 5 is k = 2 and i = 1: the second arrow after 5 steps.
            const Vec2 dot = dots[k * arrows.size() + i];
            const Vec2 at = recorder.paths[i][size_t(c.steps[k] - 1)];
            EXPECT_NEAR(at.x, dot.x, 1e-4) << "arrow " << i << ", step " << c.steps[k];
            EXPECT_NEAR(at.y, dot.y, 1e-4) << "arrow " << i << ", step " << c.steps[k];
        }
    // The arrows of a spread really do spread.
    if (arrows.size() > 1) {
        // The last two dots belong to the same step and to neighbouring arrows. Without this
        // check, arrows lying on top of each other would pass everything above.
        EXPECT_GT(Vec2::Distance(dots.back(), dots[dots.size() - 2]), 1);
    }
}

// The odd steps 1, 3, ... 59, which makes the 30 dots per arrow of the long hint.
std::vector<int> LongHintSteps() {
    std::vector<int> s;
    for (int n = 1; n <= 59; n += 2) s.push_back(n);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Hints, BowHintTest,
    ::testing::Values(HintCase{"OneArrow", Pattern::One, false, LongHintSteps()},
                      HintCase{"TwoTogether", Pattern::TwoTogether, false, LongHintSteps()},
                      HintCase{"ThreeTogether", Pattern::ThreeTogether, false, LongHintSteps()},
                      HintCase{"ShortHint", Pattern::One, true, {1, 13, 25, 37, 49}},
                      // The game's own three-arrow bow and arrows.
                      HintCase{"TridentBow", Pattern::ThreeTogether, false, LongHintSteps(),
                               "templates/bows/17_trident_bow"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each draw step lays the hint out again. The dots already out are moved rather than sent through
// the pool, but every dot, its place among the pool's children and the dots left waiting must be
// just what sending them back and taking them out again gives.
TEST_F(BowTest, EachDrawStepLaysTheHintOutAsTheRoundTripThroughThePoolWould) {
    BowScript* bow = MakeArcher({.pattern = Pattern::TwoTogether});
    bow->drawingBow = true;
    // Returns the nodes themselves, in child order and whether active or not, because this test
    // checks which dot ends up in which place and not only where it lies.
    auto dotsOut = [&] {
        std::vector<Node*> dots;
        for (auto& child : manager->poolTF->Children())
            if (child->CompareTag("HintFire")) dots.push_back(child.get());
        return dots;
    };
    // Packs each dot into two vectors, first its position, then its rotation with its x and y
    // scale, so that whole layouts can be compared in one go.
    auto localPoses = [&](const std::vector<Node*>& dots) {
        std::vector<Vec3> poses;
        for (const Node* d : dots) {
            poses.push_back(d->transform.localPosition);
            poses.push_back(
                {d->transform.localRotation, d->transform.localScale.x, d->transform.localScale.y});
        }
        return poses;
    };
    // Spawned before any dot, so it is the pool's first child. A layout that shuffled children
    // other than its own dots would move it.
    const Node* coin = ObjectPool::Spawn(coinPrefab, manager->poolTF.Get());
    // Shifting and turning the pool makes local and world poses differ, so a layout that confuses
    // the two cannot pass.
    manager->poolTF->transform.localPosition = {0.5f, -0.25f, 0.1f};
    manager->poolTF->transform.localRotation = 10;
    bow->ContinueBowDraw({-3.2f, -2.1f, 0}, false);
    bow->ContinueBowDraw({-3.0f, -2.2f, 0}, false);  // the first round trip
    const std::vector<Node*> before = dotsOut();
    ASSERT_EQ(before.size(), 60u);

    // The long hint keeps all 60 dots, 30 steps for two arrows. The short one then needs only 5 *
    // 2 = 10, which covers a layout that has dots left over.
    for (const bool shortHint : {false, true}) {
        gc->isSpawnSuperHintFire = shortHint ? 1 : 0;
        const Vec3 pull{-2.7f, -1.6f, 0};
        const std::vector<Node*> was = dotsOut();
        for (Node* d : was) {
            // Knocked about since: a layout puts every dot right again.
            d->transform.localScale = {3, 3, 1};
            d->transform.localRotation = 99;
        }
        // Taken after the dots are disturbed and right before the layout. An unchanged version
        // means that no node was moved in the tree; the short hint is exempt because 50 dots have
        // to leave.
        const uint64_t tree = Node::TreeVersion();
        bow->ContinueBowDraw(pull, false);
        const std::vector<Node*> laidOut = dotsOut();
        ASSERT_EQ(laidOut.size(), shortHint ? 10u : 60u);
        // The last dot out comes back first, as the pool hands its waiting copies out.
        for (size_t j = 0; j < laidOut.size(); ++j)
            EXPECT_EQ(laidOut[j], was[was.size() - 1 - j]) << "dot " << j;
        EXPECT_EQ(manager->poolTF->GetChild(0), coin)
            << "the pool's other children keep their places";
        if (!shortHint) {
            EXPECT_EQ(Node::TreeVersion(), tree) << "no dot went through the pool";
        }
        const std::vector<Vec3> poses = localPoses(laidOut);
        // Read before the hint is cleared, so the comparison below shows that both ways leave the
        // same number of copies waiting in the pool.
        const int waiting = ObjectPool::PooledCount(bow->hintFire);

        // The same step through the pool, as every dot went before.
        bow->ClearHintFire();
        bow->ContinueBowDraw(pull, false);
        EXPECT_EQ(localPoses(dotsOut()), poses);
        EXPECT_EQ(ObjectPool::PooledCount(bow->hintFire), waiting);
    }
}

TEST_F(BowTest, NoHintOutsideTheCampaign) {
    gc->modePlay = Mode::Survival;
    BowScript* bow = MakeArcher();
    bow->drawingBow = true;
    // This pull is about 2.24 long, well above the 0.2 threshold, so only the mode can be what
    // keeps the dots away.
    bow->ContinueBowDraw({-2, -1, 0}, false);
    EXPECT_TRUE(HintDots().empty());
}

// ---- the computed aim ----

class BowAimTest : public BowTest, public ::testing::WithParamInterface<int> {
protected:
    // The opponent draws along its aim with its force, then lets go, as the enemy archers do.
    static Handle<Node> Shoot(BowScript* bow) {
        const float a = bow->angleAutoFire;
        const float f = bow->forceAutoFire;
        // The draw gets the bare direction and the force separately, the release gets the
        // direction scaled by the force. The force may be negative, which turns the released pull
        // around.
        bow->EnemyContinueBowDraw({1, std::tan(a), 0}, true, f);
        // Kept before the release: an opponent's bow holds no arrow afterwards, so the slot could
        // no longer lead to the one in flight.
        Handle<Node> arrow = bow->currentArrow;
        bow->FireArrow({f, f * std::tan(a), 0}, true);
        return arrow;
    }
    // The point that the aim is measured against lies 2 units below the player's second body part,
    // not on the part itself.
    static Vec2 TargetOf(const StickMan* player) {
        return player->bodyPart[1]->node->transform.GetPosition().xy() - Vec2{0, 2};
    }
    static Vec2 ArmOf(const BowScript* bow) {
        return bow->stickMan->armToBowParent->transform.GetPosition().xy();
    }
};

TEST_P(BowAimTest, AnExactShotReachesTheTargetPointInItsSteps) {
    gc->control = GetParam();
    // With control 1 the whole scene is mirrored: x positions change sign and both fighters face
    // the other way, so the same three target spots are tried from either side.
    const bool mirrored = gc->control == 1;
    // Raised and lowered targets, near and far.
    for (Vec2 playerAt : {Vec2{-9, -3}, Vec2{-14, 1}, Vec2{-6, -4}}) {
        TestFighter* player =
            MakeFighter({.at = {mirrored ? -playerAt.x : playerAt.x, playerAt.y},
                         .isPlayer = true,
                         .dirFire = mirrored ? DirectionFire::Left : DirectionFire::Right});
        manager->player1 = player;
        BowScript* bow =
            MakeArcher({.at = {mirrored ? -8.0f : 8.0f, 2},
                        .isPlayer = false,
                        .dirFire = mirrored ? DirectionFire::Right : DirectionFire::Left});
        // false asks for an exact shot; the tests of missed and random shots pass true.
        bow->CaculateAngleAndForceToTarget(false);
        const Vec2 target = TargetOf(player);
        // The number of steps follows from the distance between arm and target alone. The arrow is
        // checked at that one step, since it may fly on past the point afterwards.
        const int steps = BowAim::StepsFor(Vec2::Distance(target, ArmOf(bow)));
        FlightRecorder recorder;
        recorder.Watch(Shoot(bow));
        while (recorder.paths[0].size() < size_t(steps)) harness.Step();
        const Vec2 at = recorder.paths[0][size_t(steps - 1)];
        EXPECT_NEAR(at.x, target.x, 0.02f) << "player at " << playerAt.x << ", " << playerAt.y;
        EXPECT_NEAR(at.y, target.y, 0.02f) << "player at " << playerAt.x << ", " << playerAt.y;
        // Both fighters go before the next spot is tried, so that each round starts with one
        // player and one archer.
        Destroy(player->node);
        Destroy(bow->stickMan->node);
        harness.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BowAimTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and each has to be different.
                             return std::string(info.param == 0 ? "ControlLeft" : "ControlRight");
                         });

TEST_F(BowAimTest, WoundedBeginnersAreAlwaysMissedByFiveUnitsOrMore) {
    gc->level = 3;
    TestFighter* player =
        MakeFighter({.at = {-9, -3}, .isPlayer = true, .dirFire = DirectionFire::Right});
    // One point below full health is enough to count as wounded.
    player->curHp = player->hp - 1;
    manager->player1 = player;
    for (Pattern pattern : {Pattern::One, Pattern::TwoTogether, Pattern::ThreeDiscrete}) {
        BowScript* bow = MakeArcher(
            {.at = {8, 2}, .isPlayer = false, .dirFire = DirectionFire::Left, .pattern = pattern});
        const Vec2 target = TargetOf(player);
        const int steps = BowAim::StepsFor(Vec2::Distance(target, ArmOf(bow)));
        // Misses vary from shot to shot, so each pattern gets several tries. Only the arrow in the
        // first slot is followed, also for bows that launch more.
        for (int shot = 0; shot < 6; ++shot) {
            bow->CaculateAngleAndForceToTarget(true);
            FlightRecorder recorder;
            recorder.Watch(Shoot(bow));
            while (recorder.paths[0].size() < size_t(steps)) harness.Step();
            // A shot clamped at the bow's steepest angle falls short of its high point, but
            // never back onto the player.
            EXPECT_GE(std::fabs(recorder.paths[0][size_t(steps - 1)].y - target.y), 5)
                << "shot " << shot;
            // Nocks the arrow for the next round. The bow gives opponents none after a shot, and
            // Shoot needs one in the first slot.
            bow->BeginBowDraw(false);
            harness.Step();
        }
        Destroy(bow->stickMan->node);
        harness.Step();
    }
}

TEST_F(BowAimTest, WithoutAPlayerShotsGoAnywhereWithinTheirRange) {
    BowScript* bow = MakeArcher({.at = {8, 2}, .isPlayer = false, .dirFire = DirectionFire::Left});
    bool negative = false;
    for (int i = 0; i < 40; ++i) {
        bow->CaculateAngleAndForceToTarget(true);
        const float a = bow->angleAutoFire * Rad2Deg;
        EXPECT_GE(a, -55 - 1e-3);
        EXPECT_LE(a, 30 + 1e-3);
        // forceAutoFire holds only the horizontal share of the pull, so dividing by the cosine
        // brings back its full length. A length of 4 at -55 degrees is stored as about 2.29.
        const float r = std::fabs(bow->forceAutoFire / std::cos(bow->angleAutoFire));
        EXPECT_GE(r, 2 - 1e-3);
        EXPECT_LE(r, 5 + 1e-3);
        // With an even chance for either sign, 40 shots without one negative force are practically
        // impossible, so this check does not make the test flaky.
        negative = negative || bow->forceAutoFire < 0;
    }
    EXPECT_TRUE(negative) << "half of them with a negative force";
}

// ---- a dead archer's bow ----

TEST_F(BowTest, ADeadArchersBowAndWaitingArrowsFallFree) {
    BowScript* bow = MakeArcher({.pattern = Pattern::TwoDiscrete});
    const std::vector<Handle<Node>> arrows = Nocked(bow);
    StickMan* owner = bow->stickMan.Get();
    // The hit has to kill outright, since only death makes the archer let go; the assert below
    // stops the test if it does not.
    owner->GetHit(100, "Torso", nullptr, nullptr, 0);
    ASSERT_TRUE(owner->isDie);
    EXPECT_FALSE(bow->isRelease) << "it lets go a tenth of a second later";
    harness.StepSeconds(0.15f);
    EXPECT_TRUE(bow->isRelease);
    EXPECT_FALSE(bow->drawingBow);
    auto* body = bow->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->simulated);
    // It started under the hanging node inside the body and now sits directly under the fighter's
    // root, so the arm's pose no longer carries it.
    EXPECT_EQ(bow->node->Parent(), owner->node) << "it no longer follows the arm";
    for (const Handle<Node>& a : arrows) {
        Arrow* arrow = ArrowAt(a);
        EXPECT_TRUE(arrow->isFree);
        EXPECT_FALSE(arrow->isFly);
        EXPECT_EQ(arrow->rigid->bodyType, RigidbodyType2D::Dynamic);
        EXPECT_TRUE(arrow->rigid->simulated);
    }
    // Nothing of it flies any more.
    bow->FireArrow({-2, -1, 0}, false);
    // Long enough for the second arrow of this discrete bow, due 0.1 seconds after a release, to
    // show itself if the shot had been accepted.
    harness.StepSeconds(0.3f);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(BowTest, TheEndOfAMatchTakesTheArrowsStillOnTheBow) {
    BowScript* bow = MakeArcher({.pattern = Pattern::ThreeDiscrete});
    Handle<Node> flying = bow->currentArrow;
    const std::vector<Handle<Node>> waiting = {bow->currentArrow1, bow->currentArrow2};
    // Only the first arrow leaves at once. The others are due 0.1 and 0.2 seconds later, so the
    // match ends while they are still on the bow.
    bow->FireArrow({-2, -1, 0}, false);
    bow->OnEndGame();
    // The step lets the removal take effect before the handles are checked.
    harness.Step();
    EXPECT_TRUE(flying) << "a flying arrow flies on";
    for (const Handle<Node>& a : waiting) EXPECT_FALSE(a);
}

// ---- the catalogue ----

TEST_F(BowTest, EveryCatalogueBowShootsWhatTheCatalogueSays) {
    const std::vector<BowInfo> catalogue = BowCatalogue::Load();
    ASSERT_EQ(catalogue.size(), 35u);
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(Content::Root() / "templates" / "bows"))
        files.push_back(entry.path().filename().string());
    // Directory iteration has no guaranteed order, and a bow's id is its place in the sorted list.
    // The sort compares text, so the numbers that lead the file names need equal width, or 10
    // would come before 2.
    std::sort(files.begin(), files.end());
    // Together with the catalogue's size check this keeps catalogue[id] in range for every file.
    ASSERT_EQ(files.size(), 35u);
    for (size_t id = 0; id < files.size(); ++id) {
        TemplatePtr t = Template::Load("templates/bows/" + files[id]);
        // The message is built only when the check fails, so the first error is not asked for on a
        // template without errors.
        ASSERT_TRUE(t->Ok()) << files[id] << ": " << t->Errors().front();
        Node* copy = t->Instantiate();
        const BowScript* bow = copy->GetComponent<BowScript>();
        const BowInfo& info = catalogue[id];
        SCOPED_TRACE(files[id]);
        EXPECT_FLOAT_EQ(bow->damage, info.damage);
        EXPECT_EQ(bow->idAnim, info.idAnim);
        EXPECT_EQ(bow->isDoubleArrowDiscrete, info.isDoubleArrowDiscrete);
        EXPECT_EQ(bow->isDoubleArrowTogether, info.isDoubleArrowTogether);
        EXPECT_EQ(bow->isTrippleArrowDiscrete, info.isTrippleArrowDiscrete);
        EXPECT_EQ(bow->isTrippleArrowTogether, info.isTrippleArrowTogether);
        EXPECT_EQ(bow->isFireArrow, info.isFireArrow);
        EXPECT_EQ(bow->isIceArrow, info.isIceArrow);
        EXPECT_EQ(bow->isBombArrow, info.isBombArrow);
        Destroy(copy);
    }
}

}  // namespace
}  // namespace kelvo::test
