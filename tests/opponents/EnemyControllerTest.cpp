// The enemy archer: how often and how well it shoots as the levels rise, the tutorial's peace,
// the easier aim after a revive, the sweep and release of a real bow, and what a kill pays.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/Arrow.h"
#include "combat/BowScript.h"
#include "combat/FighterRig.h"
#include "game/SaveKeys.h"
#include "opponents/EnemyController.h"
#include "opponents/OpponentComponents.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/content/Content.h"
#include "ui/UiComponents.h"
#include "CaseNames.h"

namespace kelvo::test {
namespace {

// Checks the archer's level formulas as static functions, then live archers in a scene: when they
// may shoot, and what their death pays. MakeEnemy wires a body by hand in the order a template
// copy would need, and a bow is added when the test is about shooting. Kills go through GetHit or
// GetBomb, and their results are read from gc, from PlayerPrefs and from the coins active in the
// manager's pool. SetUp fixes the level and marks the tutorial as played, and the expected points
// and shots depend on both.
struct LevelCase {
    int level;
    float waitTime;
    int shootingChance;
    float exactShotChance;
};

// GoogleTest uses this to show a case as "level 20" rather than as bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class EnemyLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnemyLevelTest, CampaignNumbersFollowTheLevel) {
    const LevelCase& c = GetParam();
    EXPECT_NEAR(EnemyController::WaitTimeForLevel(c.level), c.waitTime, 1e-4f);
    // The third argument is 0 so that the level alone decides; the next test passes 1 to override
    // it.
    EXPECT_EQ(EnemyController::ShootingChance(c.level, true, 0), c.shootingChance);
    EXPECT_NEAR(EnemyController::ExactShotChance(c.level, true, 0, false), c.exactShotChance,
                1e-4f);
    // A revived player faces half the accuracy for the rest of the match.
    EXPECT_NEAR(EnemyController::ExactShotChance(c.level, true, 0, true), c.exactShotChance / 2,
                1e-4f);
}

// Levels 19 and 20 stand on both sides of a step: the shooting chance falls from 25 to 20 while
// the exact chance jumps from 0.0863 to 0.1373. An archer shoots less often there but aims better.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyLevelTest,
                         ::testing::Values(LevelCase{1, 0.6f, 25, 0.0216f},
                                           LevelCase{19, 0.5173f, 25, 0.0863f},
                                           LevelCase{20, 0.5131f, 20, 0.1373f},
                                           LevelCase{100, 0.2849f, 60, 0.2418f},
                                           LevelCase{200, 0.2f, 85, 0.3f}),
                         kelvo::test::ByPrintedCase());

TEST(EnemyNumbersTest, TutorialHitAndOtherModesOverrideTheLevel) {
    for (int level : {1, 50, 200}) {
        // A third argument of 1 forces a certain, exact shot in the campaign, even with the revive
        // flag set. With the campaign flag off it is ignored, and the fixed 30 and 0.15 apply at
        // every level.
        EXPECT_EQ(EnemyController::ShootingChance(level, true, 1), 100);
        EXPECT_FLOAT_EQ(EnemyController::ExactShotChance(level, true, 1, true), 1.0f);
        EXPECT_EQ(EnemyController::ShootingChance(level, false, 1), 30);
        EXPECT_FLOAT_EQ(EnemyController::ExactShotChance(level, false, 1, false), 0.15f);
    }
    // The shield weight does not grow from zero but jumps to 5 at level 31.
    EXPECT_FLOAT_EQ(EnemyController::ShieldChance(30), 0);
    EXPECT_FLOAT_EQ(EnemyController::ShieldChance(31), 5);
    EXPECT_FLOAT_EQ(EnemyController::ShieldChance(100), 6);
    // The amounts match a fifth on top with the fraction dropped: 5 becomes 6 and 50 becomes 60,
    // but 1 stays 1.
    EXPECT_EQ(EnemyController::CoinsFor(1), 1);
    EXPECT_EQ(EnemyController::CoinsFor(5), 6);
    EXPECT_EQ(EnemyController::CoinsFor(50), 60);
}

class EnemyTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        RegisterEngineComponents();
        // At level 7 a body kill is worth 7 points and a head kill 14.
        gc->level = 7;
        gc->modePlay = Mode::Endless;
        gc->isPlayTutorial = 1;
    }

    // An enemy archer built the way a template copy is, holding the first catalogue bow.
    EnemyController* MakeEnemy(bool withBow) {
        Node* root = Node::Create("Enemy", manager->characterTF.Get());
        // The root stays inactive until the parts, the links and the bow are in place, so nothing
        // runs on a half-built archer. The bow's start, the health bar and isReady follow after it
        // is switched on.
        root->SetActive(false);
        root->transform.localPosition = {8, 0, 0};
        // The negative x scale mirrors the body to face left, in line with dirFire below.
        root->transform.localScale = {-1, 1, 1};
        Node* body = Node::Create("Body", root);
        body->transform.localPosition = {0, 1, 0};
        auto* enemy = root->AddComponent<EnemyController>();
        for (int i = 0; i < 12; ++i) {
            Node* part = Node::Create(kPartNames[i], body);
            part->tag = "Enemy";
            auto* rb = part->AddComponent<Rigidbody2D>();
            // Frozen bodies keep the parts where they were placed, so physics does not pull the
            // archer apart before it is hit.
            rb->constraints = RigidbodyConstraints2D::FreezeAll;
            enemy->bodyPart.push_back(rb);
        }
        // Find works by name, so these lookups have to come after the loop that creates the parts.
        enemy->armToLineBowLowerParent = body->Find("R_ArmUpper");
        enemy->armToLineBowUpperParent = body->Find("R_ArmLower");
        enemy->armToBowUpperParent = body->Find("L_ArmUpper");
        enemy->armToBowLowerParent = body->Find("L_ArmLower");
        enemy->dirFire = DirectionFire::Left;
        enemy->prefabHealthBar = healthBarPrefab;
        enemy->prefabDamageGotTxt = damagePrefab;
        enemy->prefabHeadShotTxt = headShotPrefab;
        enemy->prefabCoinEffect = coinPrefab;
        enemy->accelAngle = 150;
        enemy->accelForce = 6;
        Node* shield = Node::Create("ShieldBubble", root);
        shield->SetActive(false);
        enemy->effectShield = shield;
        enemy->OnStart(2, 3);
        if (withBow) {
            // These extra nodes serve aiming and holding the bow; the kill tests do without them.
            Node* head = Node::Create("headParent", body);
            head->transform.localPosition = {0, 3.2f, 0};
            Node* arm = Node::Create("bowArm", body);
            arm->transform.localPosition = {0, 2.6f, 0};
            for (const char* segment : {"upper", "lower"}) Node::Create(segment, arm);
            Node* hang = Node::Create("bowParent", body);
            hang->transform.localPosition = {0, 2.6f, 0};
            enemy->headParent = head;
            enemy->armToBowParent = arm;
            enemy->bowParent = hang;
            TemplatePtr t = Template::Load("templates/bows/" + FirstBowFile());
            EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
            auto* bow = t->Instantiate(hang)->GetComponent<BowScript>();
            bow->stickMan = enemy;
            enemy->bow = bow;
        }
        root->SetActive(true);
        // Uses the damage that enemy->OnStart has set, so that call must come first.
        if (withBow) enemy->bow->OnStart(enemy->damage);
        enemy->SpawnHealthBar();
        enemy->isReady = true;
        return enemy;
    }

    static std::string FirstBowFile() {
        std::vector<std::string> files;
        for (const auto& entry :
             std::filesystem::directory_iterator(Content::Root() / "templates" / "bows"))
            files.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order. Sorting makes every machine load the same bow.
        std::sort(files.begin(), files.end());
        return files.empty() ? "" : files.front();
    }
    // Counts coins active at this moment; a coin that has gone back to the pool is no longer
    // included, so tests read this right after a kill.
    int Coins() const {
        int n = 0;
        for (auto& child : manager->poolTF->Children())
            n += child->name == "Coin" && child->ActiveSelf();
        return n;
    }
    static int Flying() {
        int n = 0;
        for (Arrow* a : Engine::Get().FindAll<Arrow>()) n += a->isFly;
        return n;
    }
};

TEST_F(EnemyTest, NeverShootsWhileTheTutorialHasNotBeenPlayed) {
    // The unplayed case runs first, so no arrow from the other pass can be in the air when
    // Flying() has to be 0.
    for (int played : {0, 1}) {
        gc->isPlayTutorial = played;
        gc->stateGame = StateGame::RunningGame;
        manager->autoExactly = 1;  // every cycle would otherwise end in a certain shot
        EnemyController* enemy = MakeEnemy(true);
        bool drew = false;
        // Up to 240 frames, four seconds. The unplayed case runs them all, the other stops once
        // the archer draws.
        for (int frame = 0; frame < 240 && !drew; ++frame) {
            harness.Step();
            drew = enemy->isFiring;
        }
        EXPECT_EQ(drew, played == 1) << "tutorial played " << played;
        // The manager's value moves from 1 to 2 when the forced shot is taken, and must stay at 1
        // while the tutorial holds the archer back.
        EXPECT_EQ(manager->autoExactly, played == 1 ? 2 : 1);
        if (played == 1) {
            // The sweep reaches its angle and the draw its force, then the arrow leaves.
            harness.StepSeconds(1.5f);
            EXPECT_GE(Flying(), 1);
        } else {
            EXPECT_EQ(Flying(), 0);
        }
        Destroy(enemy->node);
        harness.Step();
    }
}

TEST_F(EnemyTest, WaitsASecondAfterAppearingAndNothingHappensOutsideAMatch) {
    gc->stateGame = StateGame::StartGame;
    manager->autoExactly = 1;
    EnemyController* enemy = MakeEnemy(true);
    // Three seconds outside a match use up the wait after appearing, which is why a single frame
    // is enough to open the cycle once the match runs.
    harness.StepSeconds(3);
    EXPECT_FALSE(enemy->isCountFire);
    gc->stateGame = StateGame::RunningGame;
    harness.Step();
    EXPECT_TRUE(enemy->isCountFire);  // the first cycle opens once the match runs
}

struct KillCase {
    const char* part;
    int exp;
    int coins;
    int points;
    int headshots;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << "a hit on the " << c.part;
}

// EnemyTest already derives from the GoogleTest base, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class EnemyKillTest : public EnemyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EnemyKillTest, ACampaignKillPaysExperienceCoinsAndPoints) {
    const KillCase& c = GetParam();
    // Values other than zero show that the kill adds to them. The best score of 12 is below both
    // possible results, 17 and 24, so it has to be raised in each case.
    gc->exp = 3;
    gc->score = 10;
    gc->bestScore = 12;
    EnemyController* enemy = MakeEnemy(false);
    // The handle turns false when the node is destroyed, which the last check relies on.
    Handle<Node> body = enemy->node;
    enemy->GetHit(5, c.part, nullptr, nullptr, 0);

    EXPECT_EQ(gc->exp, 3 + c.exp);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(gc->score, 10 + c.points);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurScore), 10 + c.points);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::BestScore), 10 + c.points);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HeadshotCount), c.headshots);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::EnemyCount), 1);
    // The body lies there two and a half seconds before it goes.
    harness.StepSeconds(2.3f);
    EXPECT_TRUE(body);
    harness.StepSeconds(0.4f);
    EXPECT_FALSE(body);
}

// The head pays double on all counts, and the foot is there to show that a limb pays the same as
// the torso.
INSTANTIATE_TEST_SUITE_P(BodyParts, EnemyKillTest,
                         ::testing::Values(KillCase{"Head", 2, 2, 14, 1},
                                           KillCase{"Torso", 1, 1, 7, 0},
                                           KillCase{"L_Foot", 1, 1, 7, 0}),
                         kelvo::test::ByPrintedCase());

TEST_F(EnemyTest, AWoundThatLeavesHealthPaysNothing) {
    EnemyController* enemy = MakeEnemy(false);
    // The hit lands on the head but does not kill, so the headshot count has to stay at zero: it
    // counts kills, not hits.
    enemy->GetHit(1, "Head", nullptr, nullptr, 0);
    EXPECT_EQ(gc->exp, 0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HeadshotCount), 0);
}

TEST_F(EnemyTest, ABombKillPaysOneCoinOneExperienceAndTheLevelInPoints) {
    EnemyController* enemy = MakeEnemy(false);
    enemy->GetBomb(10);
    EXPECT_EQ(gc->exp, 1);
    EXPECT_EQ(Coins(), 1);
    // The points equal the level, 7, the same as for a body kill with an arrow.
    EXPECT_EQ(gc->score, 7);
    enemy->GetBomb(10);  // a second blast on the body pays nothing more
    EXPECT_EQ(gc->exp, 1);
}

TEST_F(EnemyTest, TheFirstKillOfAPlayerWithAHealItemStartsTheItemTutorial) {
    // Plain inactive nodes take the place of the tutorial's panels. The name picks the manager's
    // field, and anything but "bg" and "panel" goes to tutorialItem1.
    for (const char* name : {"bg", "panel", "card1"}) {
        Node* n = Node::Create(name);
        n->SetActive(false);
        (std::string(name) == "bg"      ? manager->bgTutorialItem
         : std::string(name) == "panel" ? manager->tutorialItem
                                        : manager->tutorialItem1) = n;
    }
    // The heal item must be owned before the kill, as the kill is what starts the tutorial.
    gc->heal = 1;
    MakeEnemy(false)->GetHit(5, "Torso", nullptr, nullptr, 0);
    EXPECT_TRUE(manager->bgTutorialItem->ActiveSelf());
    EXPECT_TRUE(manager->tutorialItem->ActiveSelf());
    EXPECT_TRUE(manager->tutorialItem1->ActiveSelf());
}

TEST_F(EnemyTest, HalloweenKillsPayCoinsOnlyBelowTheGoldCap) {
    gc->modePlay = Mode::Halloween;
    // The first pass starts at zero and cannot reach the cap of 1000, since ten archers pay at
    // most 10 * 60 = 600. The second starts at the cap.
    for (int stored : {0, 1000}) {
        PlayerPrefs::SetInt(SaveKeys::Goldhalloween, stored);
        int coins = 0;
        // The reward is drawn by chance and some draws give an item instead of coins, so a single
        // kill would not be enough to expect a coin.
        for (int kill = 0; kill < 10; ++kill) {
            const int before = Coins();
            MakeEnemy(false)->GetHit(5, "Torso", nullptr, nullptr, 0);
            // The difference is taken around each kill, because coins from an earlier one could
            // still be active.
            coins += Coins() - before;
            harness.StepSeconds(3);
        }
        if (stored == 0)
            EXPECT_GT(coins, 0);
        else
            EXPECT_EQ(coins, 0);
        EXPECT_EQ(gc->exp, 0);  // Halloween kills give no campaign experience
    }
}

TEST(EnemyContentTest, TheEnemyTemplateReadsAsAnArcher) {
    Harness harness{3};
    // Keeps the saved values in memory, so the test does not touch stored ones; this test does not
    // use the fixture.
    PlayerPrefs::UseMemory();
    RegisterEngineComponents();
    RegisterCombatComponents();
    RegisterUiComponents();
    RegisterOpponentComponents();
    TemplatePtr t = Template::Load("templates/fighters/enemy");
    ASSERT_TRUE(t->Ok()) << t->Errors().front();
    Node* copy = t->Instantiate();
    auto* enemy = copy->GetComponent<EnemyController>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->postionEnemys.size(), 3u);
    EXPECT_FLOAT_EQ(enemy->postionEnemys[1].minXAndY.y, -0.8f);
    EXPECT_FLOAT_EQ(enemy->postionEnemys[2].maxXAndY.x, 10.5f);
    EXPECT_FLOAT_EQ(enemy->accelAngle, 150);
    EXPECT_FLOAT_EQ(enemy->accelForce, 6);
}

TEST_F(EnemyTest, TheKillThatFillsTheExperienceCallsTheBossASecondLater) {
    // The archer's body kill gives 1 experience, which brings 1 up to the 2 required.
    manager->expEnough = 2;
    gc->exp = 1;
    MakeEnemy(false)->GetHit(5, "Torso", nullptr, nullptr, 0);
    // The checks at 0.9 and 1.1 seconds bracket the one-second delay, so a boss called at once
    // would fail the first.
    harness.StepSeconds(0.9f);
    EXPECT_FALSE(manager->isSpawnBoss);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(manager->isSpawnBoss);
}

}  // namespace
}  // namespace kelvo::test
