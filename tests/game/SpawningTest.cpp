// Placing the fighters of a match in the game scene: the first campaign match at the templates'
// spots, the respawn rules at the edges of the opponent side, the mirrored layout, and the boss
// leaping in from beyond the screen edge wearing the black list's outfit and bow.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneRig.h"

#include "combat/BowScript.h"
#include "combat/OufitController.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "game/StandInFighter.h"
#include "opponents/BossController.h"
#include "opponents/EnemyController.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateDesc.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace kelvo {
namespace {

// Loads the real game scene for each test, then calls the Manager's spawn methods and inspects the
// fighters they leave under characterTF. The fixture keeps the Manager and the GameController;
// tests set fields on them, such as control, level or isPlayTutorial, before spawning, since the
// spawn depends on them. Placement is checked on the StickMan or on the Vec3 that
// SpawnStickManEnemy returns, whose z is the row. A boss arrives later than its call, so those
// tests step the harness first.
class SpawningTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        Log::StartCapture();
        test::GameSceneRig rig;
        // A fatal failure here keeps the test body from running, so the tests can use m and gc
        // without checking them.
        ASSERT_TRUE(rig.Load(harness));
        m = rig.m;
        gc = rig.gc;
        gc->modePlay = Mode::Endless;
        // Enemies spawned later take their health from this; the first match below reads it back
        // as 6.
        m->hpEnemy = 6;
    }
    void TearDown() override {
        Log::StopCapture();
        Template::ClearCache();
    }

    // Lists in child order, so back() is the latest spawned as long as new fighters are added at
    // the end. The filter drops players and keeps bosses.
    std::vector<StickMan*> Opponents() const {
        std::vector<StickMan*> out;
        for (const auto& child : m->characterTF->Children())
            if (auto* s = child->GetComponent<StickMan>(); s && !s->isPlayer) out.push_back(s);
        return out;
    }
    // The right end of the opponent side, as the first enemy was given it.
    float AreaHi() {
        // This has a side effect: the enemy spawned for the reading stays and counts among the
        // Opponents afterwards.
        m->SpawnStickManEnemy(false);
        return Opponents().back()->maxXAndMaxY.x;
    }

    // The fixed seed makes the row and position draws repeat from run to run.
    Harness harness{7};
    Manager* m = nullptr;
    GameController* gc = nullptr;
};

TEST_F(SpawningTest, FirstCampaignMatchPutsFightersAtTheirTemplateSpotsOnRowZero) {
    // 0 puts the enemy at its fixed spot on row 0; with 1, as in a later test, the row is drawn.
    gc->isPlayTutorial = 0;
    gc->currentBow = 3;
    m->SpawnStickManPlayer(true, false, false);
    const Vec3 enemyAt = m->SpawnStickManEnemy(false);

    StickMan* player = m->player1.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ID, 1);
    EXPECT_TRUE(player->isPlayer);
    EXPECT_EQ(player->dirFire, DirectionFire::Right);
    EXPECT_FLOAT_EQ(player->node->transform.GetPosition().x, -10.5f);
    EXPECT_FLOAT_EQ(player->node->transform.GetPosition().y, -4.3f);
    ASSERT_TRUE(player->bow);
    EXPECT_EQ(player->bow->stickMan.Get(), player);
    EXPECT_EQ(player->bow->node->transform.Parent()->node, player->bowParent.Get());
    EXPECT_EQ(player->bow->node->name, m->bows[3]->Desc().name);

    ASSERT_EQ(Opponents().size(), 1u);
    StickMan* enemy = Opponents()[0];
    EXPECT_FLOAT_EQ(enemyAt.x, 8.5f);
    EXPECT_FLOAT_EQ(enemyAt.y, -4.3f);
    EXPECT_EQ(enemyAt.z, 0);
    EXPECT_EQ(m->RowOf(enemy), 0);
    EXPECT_FLOAT_EQ(enemy->node->transform.GetPosition().x, 8.5f);
    EXPECT_EQ(enemy->dirFire, DirectionFire::Left);
    EXPECT_FLOAT_EQ(enemy->hp, 6);
    ASSERT_TRUE(enemy->bow);
    EXPECT_EQ(enemy->bow->node->name, m->bows[0]->Desc().name);
    EXPECT_FLOAT_EQ(enemy->bow->damage, 3);
}

TEST_F(SpawningTest, AFightersSolidShapesJoinTheWorldWhenItFalls) {
    // While it stands, its parts meet arrows only; once it falls they land on things too.
    m->SpawnStickManEnemy(false);
    // Lets the new shapes reach the physics world before the plain raycasts below.
    harness.Step(2);
    ASSERT_EQ(Opponents().size(), 1u);
    StickMan* enemy = Opponents()[0];
    Node* torso = enemy->node->Find("body/hips/Torso");
    ASSERT_NE(torso, nullptr);
    Node* solid = torso->Find("solid");
    ASSERT_NE(solid, nullptr);
    // A ray down through the whole fighter, head to feet.
    const Vec2 above = solid->transform.GetPosition().xy() + Vec2{0, 4};
    // The mask 1u << layer leaves one layer in the query, so the same ray can ask about the arrow
    // shapes and the solid ones separately. It starts 4 above the torso's solid shape and, being 8
    // long, ends 4 below it.
    auto meets = [&](int layer) {
        const RaycastHit2D hit = Physics2D::Raycast(above, {0, -1}, 8, 1u << layer);
        return hit ? hit.collider->node : nullptr;
    };
    ASSERT_NE(meets(torso->layer), nullptr) << "the hit shapes are there for arrows";
    EXPECT_EQ(meets(solid->layer), nullptr);

    enemy->GetBomb(1000);
    ASSERT_TRUE(enemy->isDie);
    // At once, before any step: a push on the falling parts meets the shapes they fall with.
    const RaycastHit2D now =
        Physics2D::RaycastAsSynced(above, {0, -1}, 8, 1u << solid->layer);
    // Stepping before this ray would hide a solid shape that was switched on a frame late.
    ASSERT_TRUE(now);
    EXPECT_EQ(now.collider->node->name, "solid");
}

TEST_F(SpawningTest, AfterTheTutorialTheEnemyStandsOnADrawnRowWithinIt) {
    gc->isPlayTutorial = 1;
    const float rowY[3] = {-4.3f, -0.8f, 2.8f};
    // Twelve draws give each of the three rows several chances; z, the row number, picks the
    // expected height from rowY.
    for (int i = 0; i < 12; ++i) {
        const Vec3 at = m->SpawnStickManEnemy(false);
        const int row = int(at.z);
        ASSERT_GE(row, 0);
        ASSERT_LE(row, 2);
        EXPECT_EQ(m->RowOf(Opponents().back()), row);
        auto* archer = dynamic_cast<EnemyController*>(Opponents().back());
        ASSERT_NE(archer, nullptr);
        EXPECT_EQ(archer->idPostion, row);
        EXPECT_FLOAT_EQ(at.y, rowY[row]);
        EXPECT_GE(at.x, 4.5f);
        EXPECT_LE(at.x, 11.0f);
    }
}

TEST_F(SpawningTest, RespawnAtTheRightEdgeOfRowOneClimbsToRowTwoAtTheEdge) {
    const float hi = AreaHi();
    int onRowTwo = 0;
    for (int i = 0; i < 24; ++i) {
        // From row 1, 2 short of the edge, there are two outcomes: row 2 at exactly hi, or row 0
        // at least 5 further left, since hi - 2 - 5 = hi - 7.
        m->RespawnStickManEnemy(1, {hi - 2, -0.8f}, false);
        StickMan* e = Opponents().back();
        const Vec3 at = e->node->transform.GetPosition();
        if (m->RowOf(e) == 2) {
            ++onRowTwo;
            EXPECT_FLOAT_EQ(at.x, hi);
            EXPECT_FLOAT_EQ(at.y, 2.8f);
        } else {
            // The other draw steps down to the front row, toward the middle.
            EXPECT_EQ(m->RowOf(e), 0);
            EXPECT_LE(at.x, hi - 7);
            EXPECT_GE(at.x, 4.0f);
        }
        EXPECT_EQ(e->dirFire, DirectionFire::Left);
    }
    // Without this the row-two checks could pass by never running.
    EXPECT_GT(onRowTwo, 0);
}

TEST_F(SpawningTest, MovingRespawnBeyondTheEdgeStepsBackTowardTheMiddle) {
    const float hi = AreaHi();
    m->RespawnStickManEnemy(2, {hi - 1, 2.8f}, true);
    StickMan* e = Opponents().back();
    EXPECT_EQ(m->RowOf(e), 0);
    // The shift is 6.5 in both calls: from hi - 1 it goes left to hi - 7.5, and from 0 below it
    // goes right to 6.5.
    EXPECT_FLOAT_EQ(e->node->transform.GetPosition().x, hi - 7.5f);
    EXPECT_TRUE(e->isMove);
    // On its platform: the platform has joined the body.
    EXPECT_EQ(e->node->ChildCount(), 1);
    m->RespawnStickManEnemy(0, {0, -4.3f}, true);
    EXPECT_FLOAT_EQ(Opponents().back()->node->transform.GetPosition().x, 6.5f);
}

TEST_F(SpawningTest, MirroredLayoutNegatesEveryOpponentAndSwapsDirections) {
    gc->control = 1;
    gc->isPlayTutorial = 0;
    m->SpawnStickManPlayer(true, false, false);
    StickMan* player = m->player1.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->node->transform.GetPosition().x, 10.5f);
    // The figure faces right when unflipped, so -1 turns the player to shoot left while the
    // opponents keep 1.
    EXPECT_FLOAT_EQ(player->node->transform.localScale.x, -1);
    EXPECT_EQ(player->dirFire, DirectionFire::Left);

    const Vec3 first = m->SpawnStickManEnemy(false);
    EXPECT_FLOAT_EQ(first.x, -8.5f);
    // Three rounds over the real rows plus the unknown row 5 make ten; with four moving ones and
    // the first enemy that is the 15 counted below.
    for (int k : {0, 1, 2, 0, 1, 2, 0, 1, 2, 5}) m->RespawnStickManEnemy(k, first.xy(), false);
    for (int i = 0; i < 4; ++i) m->RespawnStickManEnemy(0, first.xy(), true);
    const std::vector<StickMan*> opponents = Opponents();
    ASSERT_EQ(opponents.size(), 15u);
    for (StickMan* e : opponents) {
        const float x = e->node->transform.GetPosition().x;
        // Row 0 with x = 0 is the fallback for an unknown row.
        if (m->RowOf(e) == 0 && x == 0) continue;
        EXPECT_LT(x, 0) << "row " << m->RowOf(e);
        EXPECT_EQ(e->dirFire, DirectionFire::Right);
        EXPECT_FLOAT_EQ(e->node->transform.localScale.x, 1);
    }
}

TEST_F(SpawningTest, SecondPlayerStandsOppositeWithTheBasicBowAndAShortShield) {
    // The first flag, false, asks for player 2, and the third raises the shield, which is gone 2.2
    // s later.
    m->SpawnStickManPlayer(false, false, true);
    StickMan* p2 = m->player2.Get();
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->ID, 2);
    EXPECT_GT(p2->node->transform.GetPosition().x, 0);
    EXPECT_FLOAT_EQ(p2->node->transform.localScale.x, -1);
    EXPECT_EQ(p2->dirFire, DirectionFire::Left);
    EXPECT_TRUE(p2->isShield);
    EXPECT_EQ(p2->bow->node->name, m->bows[0]->Desc().name);
    harness.StepSeconds(2.2f);
    EXPECT_FALSE(p2->isShield);
}

TEST_F(SpawningTest, BossLeapsInASecondLaterWearingTheBlackListBoss) {
    gc->level = 7;
    gc->startLv = 5;
    gc->endLv = 7;  // slot 2 of a run of three
    // The slot is level - startLv = 7 - 5 = 2, so the boss takes the third entry of each list: bow
    // 4 and outfit 6. The other entries differ, so a wrong slot would show in the names below.
    PrefsArray::SetIntArray(SaveKeys::BowBoss, {1, 2, 4});
    PrefsArray::SetIntArray(SaveKeys::OutfitBoss, {0, 1, 6});
    // The menu holds the announced list; the boss reads it there.
    UIManager::instance->bowBlackLists = {1, 2, 4};
    UIManager::instance->outfitBlackLists = {0, 1, 6};
    m->hpBoss = 40;
    m->damageBoss = 3.5f;
    m->SpawnStickManBoss(0, {8, -4.3f}, false);
    // The two spans bracket the delay of one second: nobody at 0.9 s, the boss at 1.05 s and
    // already in its leap.
    harness.StepSeconds(0.9f);
    EXPECT_TRUE(Opponents().empty());
    harness.StepSeconds(0.15f);
    ASSERT_EQ(Opponents().size(), 1u);
    StickMan* boss = Opponents()[0];
    EXPECT_TRUE(boss->isJump);
    EXPECT_FLOAT_EQ(boss->hp, 40);
    ASSERT_NE(dynamic_cast<BossController*>(boss), nullptr);
    EXPECT_FLOAT_EQ(boss->node->transform.localScale.x, -1);
    EXPECT_EQ(boss->dirFire, DirectionFire::Left);
    EXPECT_EQ(boss->bow->node->name, m->bows[4]->Desc().name);
    EXPECT_FLOAT_EQ(boss->bow->damage, 3.5f);
    auto* outfit = boss->node->GetComponentInChildren<OufitController>();
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->node->name, m->outfitOfPlayers[6]->Desc().name);
    // Mid-leap the body is still on its way in from the right.
    EXPECT_GT(boss->FirstChild()->transform.GetPosition().x,
              boss->node->transform.GetPosition().x + 0.5f);

    // At 1.55 s the body is back on its node after one whole turn; the angle stays at -360 and is
    // not wrapped to 0. isJump has until 1.65 s to clear.
    harness.StepSeconds(0.5f);
    Node* body = boss->FirstChild();
    EXPECT_NEAR(body->transform.localPosition.x, 0, 1e-4);
    EXPECT_NEAR(body->transform.localPosition.y, 0, 1e-4);
    EXPECT_NEAR(body->transform.localRotation, -360, 1e-3);
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(boss->isJump);
}

TEST_F(SpawningTest, MirroredBossFacesRightFromTheLeftSide) {
    gc->control = 1;
    // A run of one level: the slot is 3 - 3 = 0, so one entry in each list is enough.
    gc->level = gc->startLv = gc->endLv = 3;
    // This level's slot of the black list: the basic bow and no outfit.
    PrefsArray::SetIntArray(SaveKeys::BowBoss, {0});
    PrefsArray::SetIntArray(SaveKeys::OutfitBoss, {-1});
    UIManager::instance->bowBlackLists = {0};
    UIManager::instance->outfitBlackLists = {-1};
    m->SpawnStickManBoss(1, {-8, -0.8f}, false);
    harness.StepSeconds(1.05f);
    ASSERT_EQ(Opponents().size(), 1u);
    StickMan* boss = Opponents()[0];
    EXPECT_LT(boss->node->transform.GetPosition().x, 0);
    EXPECT_FLOAT_EQ(boss->node->transform.localScale.x, 1);
    EXPECT_EQ(boss->dirFire, DirectionFire::Right);
    EXPECT_EQ(boss->bow->node->name, m->bows[0]->Desc().name);
    EXPECT_EQ(boss->node->GetComponentInChildren<OufitController>(), nullptr);
}

}  // namespace
}  // namespace kelvo
