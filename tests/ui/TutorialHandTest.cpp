// The first-run tutorial in the game scene: from a fresh save the hand plays the player's first
// shots by itself, on either side of the screen, until the first enemy falls to a head shot.
#include <gtest/gtest.h>

#include "GameSceneRig.h"

#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace kelvo {
namespace {

class TutorialHandTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        PlayerPrefs::SetInt(SaveKeys::Control, GetParam());
        Log::StartCapture();
        test::GameSceneRig rig;
        ASSERT_TRUE(rig.Load(harness));
        m = rig.m;
        gc = rig.gc;
        ui = rig.ui;
        ASSERT_EQ(gc->isPlayTutorial, 0);
        ASSERT_EQ(gc->control, GetParam());
    }
    void TearDown() override {
        Log::StopCapture();
        Template::ClearCache();
    }

    Harness harness{21};
    Manager* m = nullptr;
    GameController* gc = nullptr;
    UIManager* ui = nullptr;
};

TEST_P(TutorialHandTest, TheHandPlaysUntilTheFirstEnemyFallsWithNoFingerOnTheScreen) {
    ui->OnStartModeCampain();
    ASSERT_TRUE(m->player1);
    ASSERT_EQ(m->characterTF->ChildCount(), 2);
    Handle<StickMan> enemy;
    for (const auto& child : m->characterTF->Children())
        if (auto* s = child->GetComponent<StickMan>(); s && !s->isPlayer) enemy = s;
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(ui->animTutorial->ActiveSelf());

    // No finger touches the screen: the hand drags, lets go, and the tutorial ends itself.
    bool handShown = false;
    int framesToEnd = 0;
    for (; framesToEnd < 8 * 60 && PlayerPrefs::GetInt(SaveKeys::IsPlayTutorial) == 0;
         ++framesToEnd) {
        harness.Step();
        handShown |= ui->tay1->ActiveInHierarchy();
    }
    EXPECT_TRUE(handShown);
    ASSERT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPlayTutorial), 1);
    EXPECT_EQ(gc->isPlayTutorial, 1);
    // The hand shoots until its next arrow will take the enemy down: a weak first bow needs two.
    const int shots = PlayerPrefs::GetInt(SaveKeys::ArrowShootedCount);
    EXPECT_GE(shots, 1);
    EXPECT_LE(shots, 3);
    EXPECT_FALSE(ui->tay1->ActiveInHierarchy());

    harness.StepSeconds(2);
    ASSERT_TRUE(!enemy || enemy->isDie) << "the hand's arrow did not kill the first enemy";
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HeadshotCount), 1) << "it took the head";
    EXPECT_FLOAT_EQ(m->player1->curHp, m->player1->hp) << "nobody shot at the learner";
    // The kill closes the hand; the short aiming hint takes over, and the wave goes on.
    EXPECT_FALSE(ui->animTutorial->ActiveSelf());
    EXPECT_EQ(gc->isSpawnSuperHintFire, 1);
    EXPECT_EQ(gc->exp, 2);
    EXPECT_GT(ui->progressBarModeCampainPanel->fillAmount, 0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::EnemyCount), 1);

    // The next match of this save starts without the hand.
    m->OnEndLoseGameCampain();
    ui->OnStartModeCampain();
    EXPECT_FALSE(ui->animTutorial->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BothSides, TutorialHandTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return info.param == 0 ? "PlayerLeft" : "PlayerRight";
                         });

}  // namespace
}  // namespace kelvo
