// The campaign boss: its numbers by level, the teleport between rows, the win it hands the
// match when it falls, and the moving barrier of the campaign field.
#include <cmath>
#include <set>
#include <string>

#include "combat/Arrow.h"
#include "combat/BowScript.h"
#include "combat/FighterRig.h"
#include "game/SaveKeys.h"
#include "opponents/BarrierController.h"
#include "opponents/BossController.h"
#include "opponents/BossTeleport.h"
#include "opponents/CheckTeleport.h"
#include "opponents/CrownController.h"
#include "opponents/OpponentComponents.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "ui/UiComponents.h"
#include "CaseNames.h"

namespace kelvo::test {
namespace {

// Checks the boss's level formulas as plain static functions, then a boss built from its template
// working with the manager, and last the barrier and the crown by themselves. MakeBoss places the
// boss in a row and records that row in idPostion; manager->BossTeleport hides it and later brings
// it back in another. A killing GetHit or GetBomb ends the match and scores within the call, while
// the level rises three seconds later. The tests share gc, manager and PlayerPrefs, so the level
// set in SetUp decides the expected points.
struct BossLevelCase {
    int level;
    float waitTime;
    int shootingChance;
    float exactShotChance;
    float shieldPerWaitSecond;    // the shield weight divided by waitTime
    float teleportPerWaitSecond;  // the zone weight divided by waitTime
};

// GoogleTest finds this through the type's namespace and prints "level 31" for a case instead of
// its raw bytes.
void PrintTo(const BossLevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class BossLevelTest : public ::testing::TestWithParam<BossLevelCase> {};

TEST_P(BossLevelTest, CampaignNumbersFollowTheLevel) {
    const BossLevelCase& c = GetParam();
    EXPECT_NEAR(BossController::WaitTimeForLevel(c.level, true), c.waitTime, 1e-4f);
    EXPECT_EQ(BossController::ShootingChance(c.level, true), c.shootingChance);
    EXPECT_NEAR(BossController::ExactShotChance(c.level, true, false), c.exactShotChance, 1e-4f);
    // The last flag halves the chance of an exact shot: 0.3 at level 400 becomes 0.15.
    EXPECT_NEAR(BossController::ExactShotChance(c.level, true, true), c.exactShotChance / 2, 1e-4f);
    // Two waits show that both weights grow in step with the wait, so that shorter cycles do not
    // mean more shields or jumps per second. Level 35 expects a shield weight of 7 * 0.2 = 1.4 at
    // the short wait and 3.5 at the long one.
    for (float w : {0.2f, 0.5f}) {
        EXPECT_NEAR(BossController::ShieldChance(c.level, w), c.shieldPerWaitSecond * w, 1e-4f);
        EXPECT_NEAR(BossController::TeleportChance(c.level, w), c.teleportPerWaitSecond * w, 1e-4f);
    }
}

// Several levels come in pairs around a change: shields begin between 10 and 11, teleports between
// 30 and 31, and the shield weight drops from 7 to 6.44 between 35 and 36. The shooting chance
// does not simply rise either: it is 25 at level 11, 20 at level 20 and 25 again at 30.
INSTANTIATE_TEST_SUITE_P(Levels, BossLevelTest,
                         ::testing::Values(BossLevelCase{1, 0.6f, 25, 0.0216f, 0, 0},
                                           BossLevelCase{10, 0.5568f, 25, 0.0432f, 0, 0},
                                           BossLevelCase{11, 0.5522f, 25, 0.0466f, 2, 0},
                                           BossLevelCase{20, 0.5131f, 20, 0.1373f, 4, 0},
                                           BossLevelCase{30, 0.4736f, 25, 0.1470f, 6, 0},
                                           BossLevelCase{31, 0.4699f, 25, 0.1480f, 6, 5},
                                           BossLevelCase{35, 0.4553f, 27, 0.1522f, 7, 5},
                                           BossLevelCase{36, 0.4517f, 28, 0.1532f, 6.44f, 5},
                                           BossLevelCase{51, 0.4025f, 35, 0.1701f, 7.04f, 15.2f},
                                           BossLevelCase{100, 0.2849f, 60, 0.2418f, 9, 25},
                                           BossLevelCase{400, 0.2f, 85, 0.3f, 20, 30}),
                         kelvo::test::ByPrintedCase());

TEST(BossNumbersTest, OtherModesAndRewards) {
    // With the campaign flag off the level must not matter, so three distant levels expect the
    // same numbers.
    for (int level : {1, 50, 200}) {
        EXPECT_FLOAT_EQ(BossController::WaitTimeForLevel(level, false), 0.2f);
        EXPECT_EQ(BossController::ShootingChance(level, false), 25);
        EXPECT_FLOAT_EQ(BossController::ExactShotChance(level, false, false), 0.12f);
    }
    // A head kill at level 4: 40 points and 10 or 14 coins; a body kill 20 points, 3 or 4.
    EXPECT_EQ(BossController::KillPoints(4, true), 40);
    EXPECT_EQ(BossController::KillPoints(4, false), 20);
    // The head coins match three and a half a level with the fraction dropped: level 3 gives 10.5,
    // paid as 10, and level 4 gives 14. A body kill pays the level itself.
    EXPECT_EQ(BossController::KillCoins(3, true), 10);
    EXPECT_EQ(BossController::KillCoins(4, true), 14);
    EXPECT_EQ(BossController::KillCoins(3, false), 3);
    EXPECT_EQ(BossController::KillCoins(4, false), 4);
}

TEST(BossNumbersTest, ATeleportNeverLandsInTheSameRowAndReachesBothOthers) {
    Harness harness{5};
    for (int row = 0; row < 3; ++row) {
        std::set<int> landed;
        // The set keeps each row once. A hundred draws from every starting row leave little chance
        // of missing one of the other two.
        for (int i = 0; i < 100; ++i) landed.insert(BossController::NextRow(row));
        EXPECT_EQ(landed.size(), 2u) << "from row " << row;
        EXPECT_EQ(landed.count(row), 0u) << "from row " << row;
    }
}

class BossTest : public FighterTest {
protected:
    TemplatePtr bossTemplate;

    void SetUp() override {
        FighterTest::SetUp();
        RegisterEngineComponents();
        RegisterUiComponents();
        RegisterOpponentComponents();
        gc->modePlay = Mode::Endless;
        // The kill tests rest on this level: 40 points for the head, 20 for the body, and level 5
        // after the win.
        gc->level = 4;
        manager->enemyPrefab = Template::Load("templates/fighters/enemy");
        ASSERT_TRUE(manager->enemyPrefab->Ok()) << manager->enemyPrefab->Errors().front();
        bossTemplate = Template::Load("templates/fighters/boss");
        ASSERT_TRUE(bossTemplate->Ok()) << bossTemplate->Errors().front();
        manager->effectTeleport = Node::Create("Teleport");
        // The flash starts inactive, so a test can see the teleport switch it on.
        manager->effectTeleport->SetActive(false);
    }

    // Takes a row from 0 to 2. The height comes from that row, but x always comes from the last
    // one. The boss gets no bow and no health bar here; a test that needs a bow adds it.
    BossController* MakeBoss(int row) {
        const auto rows = EnemyTemplateRows();
        EXPECT_EQ(rows.size(), 3u);
        const Vec3 at(rows[2].minXAndY.x, rows[size_t(row)].minXAndY.y, 0.25f);
        Node* copy = bossTemplate->Instantiate(manager->characterTF.Get(), at);
        auto* boss = copy->GetComponent<BossController>();
        EXPECT_NE(boss, nullptr);
        boss->OnStart(3, 5);
        // The row is recorded by hand, as the boss was placed by hand; the teleport test compares
        // the new row with this one.
        boss->idPostion = row;
        return boss;
    }
};

TEST_F(BossTest, TheBossTemplateReadsAsABossWithItsZone) {
    BossController* boss = MakeBoss(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_FLOAT_EQ(boss->accelAngle, 190);
    EXPECT_FLOAT_EQ(boss->accelForce, 8);
    ASSERT_EQ(boss->postionEnemys.size(), 3u);
    // The 5 comes from OnStart in MakeBoss, while the acceleration values above come from the
    // template.
    EXPECT_FLOAT_EQ(boss->hp, 5);
    EXPECT_FLOAT_EQ(boss->curHp, 5);
    Node* zone = boss->checkTeleport.Get();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->CompareTag("CheckTeleport"));
    EXPECT_FALSE(zone->ActiveSelf());
    auto* check = zone->GetComponent<CheckTeleport>();
    ASSERT_NE(check, nullptr);
    // The zone must refer to this copy of the boss, so the link inside the template has to be
    // resolved anew for the instance.
    EXPECT_EQ(check->boss.Get(), boss);
}

TEST_F(BossTest, ATeleportMovesTheBossToAnotherRowHalfASecondLater) {
    const auto rows = EnemyTemplateRows();
    ASSERT_EQ(rows.size(), 3u);
    // Control 1 mirrors the field, so both sides are tried. Twelve jumps each start four times
    // from every row.
    for (int control : {0, 1}) {
        gc->control = control;
        std::set<int> landed;
        for (int i = 0; i < 12; ++i) {
            const int from = i % 3;
            BossController* boss = MakeBoss(from);
            Handle<BossController> handle = boss;
            harness.Step();
            // The zone is opened first, otherwise finding it closed after the jump would prove
            // nothing.
            boss->SetTeleportZone(true);
            const Vec3 before = boss->transform->GetPosition();

            manager->BossTeleport(boss);
            EXPECT_FALSE(boss->node->ActiveSelf()) << "the boss vanishes at once";
            Node* flash = manager->effectTeleport.Get();
            EXPECT_TRUE(flash->ActiveSelf());
            EXPECT_FLOAT_EQ(flash->transform.GetPosition().x, before.x);
            // Checks at 0.4 and 0.6 seconds bracket the half second. The delay has to keep running
            // although the boss's own node is inactive.
            harness.StepSeconds(0.4f);
            EXPECT_FALSE(boss->node->ActiveSelf());
            harness.StepSeconds(0.2f);

            ASSERT_TRUE(handle.IsValid());
            EXPECT_TRUE(boss->node->ActiveSelf());
            EXPECT_FALSE(boss->checkTeleport->ActiveSelf()) << "the zone closes with the jump";
            const int to = boss->idPostion;
            EXPECT_NE(to, from);
            landed.insert(to);
            const Vec3 after = boss->transform->GetPosition();
            EXPECT_FLOAT_EQ(after.y, rows[size_t(to)].minXAndY.y);
            EXPECT_FLOAT_EQ(after.z, before.z) << "the depth is kept";
            const float sign = control == 1 ? -1.0f : 1.0f;
            // Negating a range swaps its ends: 8 to 10.5 would become -8 to -10.5. Taking min and
            // max again keeps lo below hi for both controls.
            const float lo = std::min(sign * rows[2].minXAndY.x, sign * rows[2].maxXAndY.x);
            const float hi = std::max(sign * rows[2].minXAndY.x, sign * rows[2].maxXAndY.x);
            EXPECT_GE(after.x, lo);
            EXPECT_LE(after.x, hi);
            // The old boss is removed and the flash switched off, so the next pass starts with one
            // boss and can see the flash come on again.
            Destroy(boss->node);
            flash->SetActive(false);
            harness.Step();
        }
        EXPECT_EQ(landed.size(), 3u);
    }
}

TEST_F(BossTest, HoldsItsFirstShotTwoSecondsThenShootsInAMatch) {
    gc->stateGame = StateGame::RunningGame;
    BossController* boss = MakeBoss(0);
    TemplatePtr bowTemplate = Template::Load("templates/bows/00_twig_bow");
    ASSERT_TRUE(bowTemplate->Ok()) << bowTemplate->Errors().front();
    auto* bow = bowTemplate->Instantiate(boss->bowParent.Get())->GetComponent<BowScript>();
    ASSERT_NE(bow, nullptr);
    // The bow needs its archer and the archer its bow before the bow is started with the boss's
    // damage.
    bow->stickMan = boss;
    boss->bow = bow;
    bow->OnStart(boss->damage);

    harness.StepSeconds(1.9f);
    EXPECT_FALSE(boss->isCountFire) << "no decision before two seconds";
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(boss->isCountFire);

    int flying = 0;
    // Up to 900 frames, fifteen seconds, because shooting is a matter of chance in each cycle. The
    // loop ends as soon as an arrow flies.
    for (int frame = 0; frame < 60 * 15 && flying == 0; ++frame) {
        harness.Step();
        for (Arrow* a : Engine::Get().FindAll<Arrow>()) flying += a->isFly;
    }
    EXPECT_GE(flying, 1) << "a level-4 boss shoots within a few cycles";
}

TEST_F(BossTest, ADeadBossDoesNotTeleport) {
    BossController* boss = MakeBoss(1);
    harness.Step();
    // The flag is set directly instead of through a killing hit, so no match end is started and
    // the teleport's own check is what gets tested.
    boss->isDie = true;
    manager->BossTeleport(boss);
    EXPECT_TRUE(boss->node->ActiveSelf());
    // A full second is well past the half second a jump takes, so a jump that was merely delayed
    // would show in idPostion.
    harness.StepSeconds(1);
    EXPECT_EQ(boss->idPostion, 1);
}

TEST_F(BossTest, TheBossFallingEndsTheMatchAtOnceAndPaysOnce) {
    BossController* boss = MakeBoss(0);
    Handle<BossController> handle = boss;
    harness.Step();
    // Starting from 2 shows that the kill adds one to the stored count and does not overwrite it.
    PlayerPrefs::SetInt(SaveKeys::HeadshotCount, 2);
    ASSERT_FALSE(manager->isEndGame);

    boss->GetHit(1, "Torso", nullptr, nullptr, 0);
    EXPECT_FALSE(manager->isEndGame) << "a wounded boss fights on";
    // The boss has 5 health and the first hit took 1, so this hit of 2 must take at least 4: a hit
    // on the head counts for more than its stated damage.
    boss->GetHit(2, "Head", nullptr, nullptr, 0);
    EXPECT_TRUE(boss->isDie);
    EXPECT_TRUE(manager->isEndGame);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HeadshotCount), 3);
    EXPECT_EQ(gc->score, 40);  // a head kill at level 4

    boss->GetBomb(5);
    EXPECT_EQ(gc->score, 40) << "a blast on the body pays nothing more";

    // The win is bracketed between 2.9 and 3.1 seconds, and the body and the level have to change
    // within the same gap.
    harness.StepSeconds(2.9f);
    EXPECT_TRUE(handle.IsValid()) << "the body stays until the win";
    EXPECT_EQ(gc->level, 4);
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(gc->level, 5) << "three seconds after the fall the level is won";
}

TEST_F(BossTest, ABlastKillPaysTheBodyReward) {
    BossController* boss = MakeBoss(2);
    harness.Step();
    // A blast names no body part, so it is paid like a body kill, 20 points at level 4 and not 40.
    boss->GetBomb(10);
    EXPECT_TRUE(boss->isDie);
    EXPECT_TRUE(manager->isEndGame);
    EXPECT_EQ(gc->score, 20);
}

class BarrierTest : public ::testing::Test {
protected:
    Harness harness{9};
    BarrierController* barrier = nullptr;

    void SetUp() override {
        RegisterOpponentComponents();
        // The start height 0.3 lies between the bounds -1 and 1.5; the bounce test relies on it
        // for the first move and for the reset.
        TemplatePtr t = Template::FromJson(nlohmann::json::parse(R"({
            "name": "Barrier", "position": [0.5, 0.3, 0],
            "components": [{"type": "BarrierController", "speedMove": 3, "speedRotate": 90,
                            "minAndMaxY": [-1, 1.5]}]})"));
        ASSERT_TRUE(t->Ok()) << t->Errors().front();
        barrier = t->Instantiate()->GetComponent<BarrierController>();
        ASSERT_NE(barrier, nullptr);
    }
};

TEST_F(BarrierTest, BouncesBetweenItsBoundsAndSpinsFromTheTenthBottom) {
    // The distance covered in one frame, 0.05 at sixty frames a second. The limits below allow
    // this much overshoot, since a frame can carry the barrier past a bound before it turns.
    const float step = 3 * Harness::kFrame;
    // Both values start outside the track, so the first frame replaces them.
    float lowest = 10, highest = -10;
    bool wentDownFirst = false;
    // CountMove counts arrivals at the bottom. The ninth comes after 1.3 + 8 * 5 = 41.3 units,
    // nearly 14 seconds or some 830 frames at speed 3, so the limit of 2000 matters just for a
    // barrier that is stuck.
    for (int frame = 0; frame < 2000 && barrier->CountMove() < 9; ++frame) {
        const float y0 = barrier->transform->GetPosition().y;
        harness.Step();
        const float y = barrier->transform->GetPosition().y;
        if (frame == 0) wentDownFirst = y < y0;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_FLOAT_EQ(barrier->transform->GetPosition().x, 0.5f);
    }
    EXPECT_TRUE(wentDownFirst);
    EXPECT_EQ(barrier->CountMove(), 9);
    EXPECT_GE(lowest, -1 - step - 1e-4f);
    EXPECT_LE(lowest, -1 + 1e-4f);
    EXPECT_LE(highest, 1.5f + step + 1e-4f);
    EXPECT_GE(highest, 1.5f - 1e-4f);
    EXPECT_FALSE(barrier->IsRotate());
    EXPECT_FLOAT_EQ(barrier->transform->GetRotation(), 0);

    while (barrier->CountMove() < 10) harness.Step();
    EXPECT_TRUE(barrier->IsRotate());
    harness.Step(30);
    // The absolute value leaves the direction of the spin open.
    EXPECT_GT(std::fabs(barrier->transform->GetRotation()), 1.0f);
    // It keeps turning past the next bottom, until the next OnStart.
    while (barrier->CountMove() < 11) harness.Step();
    EXPECT_TRUE(barrier->IsRotate());

    // OnStart must undo everything a run has changed: the count, the spin, the angle and the
    // height.
    barrier->OnStart();
    EXPECT_EQ(barrier->CountMove(), 0);
    EXPECT_FALSE(barrier->IsRotate());
    EXPECT_FLOAT_EQ(barrier->transform->GetRotation(), 0);
    EXPECT_FLOAT_EQ(barrier->transform->GetPosition().y, 0.3f);
}

// Calls Move with a distance, so no frame time is involved. At -1 it turns up to -0.75 and counts
// one; at 1.5 it turns down to 1.25 and the count stays, because the top is not counted.
TEST_F(BarrierTest, MoveTurnsAtEachBoundAndStaysAtDepthZero) {
    barrier->transform->SetPosition(Vec3(0.5f, -1, 2));
    barrier->Move(0.25f);
    EXPECT_EQ(barrier->CountMove(), 1);
    EXPECT_FLOAT_EQ(barrier->transform->GetPosition().y, -0.75f);
    EXPECT_FLOAT_EQ(barrier->transform->GetPosition().z, 0);
    barrier->transform->SetPosition(Vec3(0.5f, 1.5f, 0));
    barrier->Move(0.25f);
    EXPECT_FLOAT_EQ(barrier->transform->GetPosition().y, 1.25f);
    EXPECT_EQ(barrier->CountMove(), 1);
}

TEST(CrownTest, HoversOverItsTargetUpright) {
    Harness harness{2};
    Node* head = Node::Create("Head");
    head->transform.SetPosition(Vec3(2, 3, 0));
    head->transform.SetRotation(30);
    auto* crown = Node::Create("Crown")->AddComponent<CrownController>();
    crown->target = head;
    crown->transform->SetRotation(45);
    harness.Step();
    const Vec3 p = crown->transform->GetPosition();
    // The crown sits 0.48 along the head's own up direction and another 1.5 straight up in the
    // world. With the head at 30 degrees that is x = 2 - 0.24 = 1.76 and y = 3 + 0.416 + 1.5 =
    // 4.916.
    const float a = 30 * Deg2Rad;
    EXPECT_NEAR(p.x, 2 - 0.48f * std::sin(a), 1e-4f);
    EXPECT_NEAR(p.y, 3 + 0.48f * std::cos(a) + 1.5f, 1e-4f);
    // The crown began at 45 degrees under a head at 30, so zero shows that it follows neither
    // angle.
    EXPECT_FLOAT_EQ(crown->transform->GetRotation(), 0);
}

}  // namespace
}  // namespace kelvo::test
