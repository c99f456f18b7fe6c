// A campaign level from start to end in the game scene: the difficulty of each level, the opening
// formations, the wave that ends in the boss call, and the win and the loss with what they store.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneRig.h"

#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "game/StandInFighter.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "ui/UIManager.h"

namespace kelvo {
namespace {

struct LevelNumbers {
    int level;
    float expEnough;  // with a level-1 threshold of 3
    float hpEnemy;
    float hpBoss;  // with a level-1 boss health of 15
    float damageBoss;
};

TEST(CampaignLevelTest, DifficultyGrowsWithTheLevel) {
    // The rows sit on both sides of the places where growth changes: 30 and 31 for the archers'
    // health, 100 and 101 for the later slopes. Boss health gains 3 a level, so level 146 gives 15
    // + 3 x 145 = 450, exactly the cap, and level 500 stays there. Past level 100 an archer gains
    // 0.15 a level: 13 + 0.15 x 46 = 19.9 at level 146.
    const LevelNumbers table[] = {
        {1, 3, 6, 15, 3.05f},
        {2, 3, 6, 18, 3.0525f},
        {25, 10, 6, 87, 3.161255f},
        {30, 13, 6, 102, 3.2058068f},
        {31, 14, 9, 105, 3.2160971f},
        {35, 16, 9, 117, 3.2626674f},
        {40, 17, 10, 132, 3.3352376f},
        {100, 23, 13, 312, 9.2619647f},
        {101, 23, 13.15f, 315, 9.311936f},
        {110, 24, 14.5f, 342, 9.761936f},
        {146, 27, 19.9f, 450, 11.561936f},
        {500, 63, 73, 450, 29.261936f},
    };
    for (const LevelNumbers& row : table) {
        SCOPED_TRACE(row.level);
        EXPECT_FLOAT_EQ(Manager::ExpEnoughOfLevel(3, row.level), row.expEnough);
        EXPECT_FLOAT_EQ(Manager::HpEnemyOfLevel(row.level), row.hpEnemy);
        EXPECT_FLOAT_EQ(Manager::HpBossOfLevel(15, row.level), row.hpBoss);
        EXPECT_NEAR(Manager::DamageBossOfLevel(row.level), row.damageBoss, 1e-4);
    }
}

TEST(CampaignLevelTest, ThresholdRoundsHalvesToEvenAndCapsAtFifteen) {
    // 2.5 on level 1 rounds down to 2, 3.5 up to 4.
    EXPECT_FLOAT_EQ(Manager::ExpEnoughOfLevel(2.5f, 1), 2);
    EXPECT_FLOAT_EQ(Manager::ExpEnoughOfLevel(3.5f, 1), 4);
    // A large first threshold is still held to 15 before level 30.
    EXPECT_FLOAT_EQ(Manager::ExpEnoughOfLevel(20, 1), 15);
    EXPECT_FLOAT_EQ(Manager::ExpEnoughOfLevel(20, 29), 15);
    // The boss's health never passes 450, even from a strong start.
    EXPECT_FLOAT_EQ(Manager::HpBossOfLevel(460, 1), 450);
    // The fraction of the starting health is dropped, not rounded: 15.7 + 3 is 18.7, and 18 is
    // expected.
    EXPECT_FLOAT_EQ(Manager::HpBossOfLevel(15.7f, 2), 18);
}

// Plays campaign matches in the loaded game scene by calling the manager directly. A test sets the
// controller's level, score or experience first and then starts the match, because the manager
// works out the match's numbers at that moment.
class CampaignFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The in-memory store has to be chosen before the scene loads, since the controller fills
        // its fields from the save when it starts.
        PlayerPrefs::UseMemory();
        Log::StartCapture();
        test::GameSceneRig rig;
        // A fatal failure here makes the framework skip the test body, so no test runs with m and
        // gc still null.
        ASSERT_TRUE(rig.Load(harness));
        m = rig.m;
        gc = rig.gc;
        gc->isPlayTutorial = 1;
        gc->stateGame = StateGame::RunningGame;
    }
    void TearDown() override {
        Log::StopCapture();
        Template::ClearCache();
    }

    // Lists the opponents in child order, so an archer that was there first comes before a boss
    // that joins later. A fighter marked isDie still counts until its node is asked to be
    // destroyed; the wave test relies on this when it expects two after a kill.
    std::vector<StickMan*> Opponents() const {
        std::vector<StickMan*> out;
        for (const auto& child : m->characterTF->Children())
            if (auto* s = child->GetComponent<StickMan>();
                s && !s->isPlayer && !child->IsDestroyRequested())
                out.push_back(s);
        return out;
    }
    bool BarrierShown() const { return m->barrier && m->barrier->ActiveSelf(); }
    // Counts the player too, and nodes whose destruction is still pending, so the tests step a
    // frame after a match ends before they expect zero.
    int FightersLeft() const { return m->characterTF->ChildCount(); }

    Harness harness{5};
    Manager* m = nullptr;
    GameController* gc = nullptr;
};

TEST_F(CampaignFlowTest, FirstLevelGivesAHealAndNeverTheBarrierOrTheMovingFormation) {
    gc->level = 1;
    gc->heal = 0;
    // The opening is drawn at random, so one match would prove little. Each round ends in a loss,
    // which keeps the level at 1, and the heal count must stay at 1 rather than grow with every
    // start.
    for (int match = 0; match < 8; ++match) {
        m->OnStartGameModeCampain();
        EXPECT_EQ(gc->heal, 1);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Heal), 1);
        EXPECT_FLOAT_EQ(m->expEnough, 3);
        EXPECT_FLOAT_EQ(m->hpBoss, 15);
        ASSERT_TRUE(m->player1);
        EXPECT_FALSE(m->player1->isMove);
        EXPECT_EQ(Opponents().size(), 1u);
        EXPECT_FALSE(BarrierShown());
        m->OnEndLoseGameCampain();
        harness.Step();
        EXPECT_EQ(FightersLeft(), 0);
        EXPECT_FALSE(m->player1);
    }
}

TEST_F(CampaignFlowTest, LateLevelsOpenWithTwoStandingArchersOrOneMovingOne) {
    gc->level = 31;
    int standing = 0, moving = 0, barriers = 0;
    // At even odds, sixteen draws that all come out alike have a chance of 2 in 65536, so the
    // counts below can demand that both outcomes appear.
    for (int match = 0; match < 16; ++match) {
        m->OnStartGameModeCampain();
        ASSERT_TRUE(m->player1);
        EXPECT_FLOAT_EQ(m->hpEnemy, 9);
        const std::vector<StickMan*> opponents = Opponents();
        if (m->player1->isMove) {
            ++moving;
            ASSERT_EQ(opponents.size(), 1u);
            EXPECT_TRUE(opponents[0]->isMove);
        } else {
            ++standing;
            EXPECT_EQ(opponents.size(), 2u);
        }
        barriers += BarrierShown();
        m->OnEndLoseGameCampain();
        // The barrier must be hidden as soon as the match ends, before another frame runs.
        EXPECT_FALSE(BarrierShown());
        harness.Step();
    }
    // Both formations and both barrier draws come up at even odds.
    EXPECT_GT(standing, 0);
    EXPECT_GT(moving, 0);
    EXPECT_GT(barriers, 0);
    EXPECT_LT(barriers, 16);
}

TEST_F(CampaignFlowTest, WaveReplacesKillsUntilEnoughExperienceThenCallsTheBoss) {
    gc->level = 5;
    m->OnStartGameModeCampain();
    ASSERT_FLOAT_EQ(m->expEnough, 4);
    ASSERT_EQ(Opponents().size(), 1u);
    Node* firstEnemy = Opponents()[0]->node;

    // The kill is staged by hand: the archer is marked dead, and 2 of the 4 experience points are
    // given. That is short of the threshold, so WaveStep sends a replacement, and the fallen
    // archer still counts as the other opponent.
    Opponents()[0]->isDie = true;
    gc->exp = 2;
    m->WaveStep(false);
    EXPECT_FALSE(m->isSpawnBoss);
    EXPECT_EQ(Opponents().size(), 2u);
    Destroy(firstEnemy);
    harness.Step();

    gc->exp = 4;
    m->WaveStep(false);
    EXPECT_TRUE(m->isSpawnBoss);
    EXPECT_EQ(Opponents().size(), 1u);
    // Once the boss is called no more archers come, whoever falls.
    m->WaveStep(false);
    EXPECT_EQ(Opponents().size(), 1u);
    // Calling the boss only schedules it: the count is still 1 right after WaveStep and becomes 2
    // once this time has passed. The boss joins last, hence index 1 below.
    harness.StepSeconds(1.1f);
    ASSERT_EQ(Opponents().size(), 2u);
    StickMan* boss = Opponents()[1];
    EXPECT_FLOAT_EQ(boss->hp, m->hpBoss);
    EXPECT_TRUE(boss->isJump);
    harness.StepSeconds(0.6f);
    EXPECT_FALSE(boss->isJump);
}

TEST_F(CampaignFlowTest, WinRaisesTheLevelStoresItAndTheNextLevelStarts) {
    gc->level = 5;
    gc->countPlay = 3;
    gc->score = 120;
    m->OnStartGameModeCampain();
    // Level 5 needs 4 experience points, so 9 is more than enough to call the boss. Ending the
    // match before it arrives leaves a pending spawn that the win has to cancel.
    gc->exp = 9;
    m->WaveStep(false);  // the boss is on its way
    m->OnEndWinGameCampain();
    EXPECT_EQ(gc->level, 6);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Level), 6);
    EXPECT_EQ(gc->countPlay, 4);
    EXPECT_EQ(gc->score, 120);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CountPassLevel), 1);
    // Untouched player: a flawless win.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WinAbsoluteNTime), 1);
    EXPECT_FALSE(m->player1);
    harness.Step();
    EXPECT_EQ(FightersLeft(), 0);
    // The called boss was cancelled with the match.
    harness.StepSeconds(1.5f);
    EXPECT_EQ(FightersLeft(), 0);
    // The win panel waits for the player: the next level starts from its button.
    ASSERT_TRUE(UIManager::instance);
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    EXPECT_TRUE(UIManager::instance->endWinModeCampainPanel->ActiveSelf());
    harness.StepSeconds(2);
    EXPECT_FALSE(m->player1);
    UIManager::instance->PressedResumeWinGameModeCampain();
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    ASSERT_TRUE(m->player1);
    EXPECT_FALSE(m->isSpawnBoss);
    EXPECT_EQ(gc->exp, 0);
    // Computed for level 6, which shows that the new match took the raised level and not the one
    // just won.
    EXPECT_FLOAT_EQ(m->hpBoss, Manager::HpBossOfLevel(m->startHp, 6));
}

TEST_F(CampaignFlowTest, AHurtPlayerWinsWithoutTheFlawlessCount) {
    gc->level = 3;
    m->OnStartGameModeCampain();
    ASSERT_TRUE(m->player1);
    // One lost point of health is enough to miss the flawless count, while the level still rises
    // from 3 to 4.
    m->player1->curHp = m->player1->hp - 1;
    m->OnEndWinGameCampain();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WinAbsoluteNTime), 0);
    EXPECT_EQ(gc->level, 4);
}

TEST_F(CampaignFlowTest, LossKeepsTheLevelAndDropsTheRunningScore) {
    gc->level = 8;
    gc->score = 75;
    // The score is placed both in the live field and in the save, because a loss has to clear the
    // two of them.
    PlayerPrefs::SetInt(SaveKeys::CurScore, 75);
    m->OnStartGameModeCampain();
    ASSERT_TRUE(UIManager::instance);
    UIManager::instance->OnLoseGameModeCampain();
    m->OnEndLoseGameCampain();
    EXPECT_EQ(gc->level, 8);
    EXPECT_EQ(gc->score, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurScore), 0);
    // A loss counts as a match played but not as a level passed.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CountPassLevel), 0);
    EXPECT_FALSE(m->player1);
    // The lose panel waits for the player: the level is played again from its button.
    harness.StepSeconds(2);
    EXPECT_FALSE(m->player1);
    UIManager::instance->PressedRestartLoseGameModeCampain();
    ASSERT_TRUE(m->player1);
    EXPECT_EQ(gc->level, 8);
}

}  // namespace
}  // namespace kelvo
