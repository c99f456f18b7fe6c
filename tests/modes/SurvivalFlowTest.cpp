// The survival mode in the game scene: the chain after wins and losses, the strip's slides and
// reveal, the gift phase, the gifts, leaving for the menu, damaged saves, and a duel from the
// menu's button to the boss's fall.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSceneRig.h"

#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "modes/BossSurvivalUI.h"
#include "modes/GiftNoel.h"
#include "modes/ModeSurvivalManager.h"
#include "modes/SurvivalBlock.h"
#include "modes/SurvivalUI.h"
#include "opponents/BossSurvivalController.h"
#include "opponents/EnemySurvivalController.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/content/ObjectPool.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/StickManFigureData.h"
#include "ui/UIManager.h"

namespace kelvo {
namespace {

namespace SB = SurvivalBlock;

// Loads the game scene on a save kept in memory and drives the survival chain either by calling
// its methods or by pressing the menu's button. A test first stores a chain with Chain, then lets
// time pass and compares the game's fields with the saved values. The raw pointers belong to the
// loaded scene and are valid only while it is.
class SurvivalFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes before the scene loads, so that nothing is read from or written to a player's
        // real save.
        PlayerPrefs::UseMemory();
        Log::StartCapture();
        test::GameSceneRig rig;
        ASSERT_TRUE(rig.Load(harness));
        m = rig.m;
        gc = rig.gc;
        ui = rig.ui;
        // Both instances exist only once the scene has loaded.
        s = SurvivalUI::instance;
        mode = ModeSurvivalManager::instance;
        ASSERT_NE(s, nullptr);
        ASSERT_NE(mode, nullptr);
        gc->isPlayTutorial = 1;
    }
    void TearDown() override {
        // The time scale is global; left changed by one test, it would slow or stop the next.
        Time::timeScale = 1;
        Log::StopCapture();
        Template::ClearCache();
    }

    /// A stored chain: the stage, the highest stage and a block drawn for the stage's block.
    void Chain(int stage, int highest) {
        // Each value goes into the running game and into the save, because the tests look at both.
        // Stage 9 belongs to the block 6 to 10, so its opponents are drawn from stage 6 on. The
        // flag for a pending reveal is not touched; tests that depend on it set it themselves.
        gc->levelSurvival = stage;
        gc->maxLevelSurvival = highest;
        gc->dataBossSurvival = SB::Draw(SB::FirstStageOfBlock(stage));
        PlayerPrefs::SetInt(SaveKeys::LevelSurvival, stage);
        PlayerPrefs::SetInt(SaveKeys::MaxLevelSurvival, highest);
        PrefsArray::SetStringArray(SaveKeys::DataSurvival, gc->dataBossSurvival);
    }
    void OpenFromMenu() {
        // The button is pressed as from the menu, whatever state the scene or an earlier round
        // left behind.
        gc->stateGame = StateGame::StartGame;
        ui->PressedModeSurvivalBtnMainPanel();
    }
    bool Shown(const Handle<Node>& n) const { return n && n->ActiveInHierarchy(); }
    BossSurvivalController* Boss() const {
        // A boss already marked for destruction can still be among the children, so it is skipped;
        // otherwise a finished duel would look like a running one.
        for (const auto& child : m->characterTF->Children())
            if (auto* b = child->GetComponent<BossSurvivalController>();
                b && !child->IsDestroyRequested())
                return b;
        return nullptr;
    }
    int Gifts() const {
        // Gifts are pooled: one that is done stays a child but is inactive, so only active ones
        // count.
        int n = 0;
        for (const auto& child : mode->poolGift->Children())
            if (child->ActiveSelf() && child->GetComponent<GiftNoel>()) ++n;
        return n;
    }

    Harness harness{11};
    Manager* m = nullptr;
    GameController* gc = nullptr;
    UIManager* ui = nullptr;
    SurvivalUI* s = nullptr;
    ModeSurvivalManager* mode = nullptr;
};

TEST_F(SurvivalFlowTest, WinsMoveTheChainOnAndRaiseTheHighestStage) {
    Chain(3, 3);
    // In the first block the slots count from 0, so stage 3 stands in slot 2, and the win moves
    // the strip to slot 3.
    s->curTf = 2;
    s->OnWin(false);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxLevelSurvival), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPassSurvival), 1);
    EXPECT_TRUE(s->isRunAnim);
    EXPECT_EQ(s->curTf, 3);

    // Now the stage lies below the highest one reached. The win moves 7 to 8, but 9 stays the
    // highest and no reveal is due, since that opponent has been seen before.
    Chain(7, 9);
    // The first win left the flag at 1, so it is cleared in the save and in memory before the
    // second.
    PlayerPrefs::SetInt(SaveKeys::IsPassSurvival, 0);
    gc->isPassSurvival = 0;
    s->OnWin(false);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 8);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxLevelSurvival), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPassSurvival), 0);
    EXPECT_FALSE(s->isRunAnim);
}

TEST_F(SurvivalFlowTest, TheFifthWinClosesTheBlockAndDrawsTheNext) {
    Chain(5, 5);
    // A copy, because the win replaces the block and the old one is needed for the comparisons
    // below.
    const std::vector<std::string> old = gc->dataBossSurvival;
    gc->modePlay = Mode::Survival;
    s->curTf = 4;
    s->OnWin(true);
    EXPECT_EQ(gc->levelSurvival, 6);
    // The fifth opponent is kept by itself; the next block's strip shows it in the first slot.
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::PointSurvival), old[4]);
    ASSERT_TRUE(SB::IsValid(gc->dataBossSurvival));
    // Each entry reads outfit-bow-stage, as in "3-4-7". The stage is part of it, so blocks for
    // different stages cannot be equal even if the same figures are drawn.
    EXPECT_NE(gc->dataBossSurvival, old);
    EXPECT_EQ(PrefsArray::GetStringArray(SaveKeys::DataSurvival), gc->dataBossSurvival);
    // The part after the last dash is the stage, and the new entries must carry 6 to 10 in order.
    for (int i = 0; i < SB::kSize; ++i)
        EXPECT_EQ(gc->dataBossSurvival[size_t(i)].substr(gc->dataBossSurvival[size_t(i)].rfind('-') + 1),
                  std::to_string(6 + i));
    EXPECT_FALSE(mode->isRun);  // a block's end goes through the wheel, not a gift phase
    // The completion panel celebrates the five just beaten, under the survival's own title.
    EXPECT_TRUE(Log::CapturedContains("survival block complete; 5"));
    harness.Step(30);
    EXPECT_TRUE(Shown(ui->completeBlackListPanel));
    ASSERT_TRUE(ui->titleCompleteBlackList);
    EXPECT_EQ(ui->titleCompleteBlackList->text, "SURVIVAL COMPLETE");
    // Fatal, because the loop below indexes the list by slot.
    ASSERT_EQ(ui->oldOutfitBlackLists.size(), size_t(SB::kSize));
    for (int i = 0; i < SB::kSize; ++i) {
        // The panel is compared with the old block: by now the game's own data already holds the
        // next one.
        const auto beaten = SB::Parse(old[size_t(i)]);
        ASSERT_TRUE(beaten);
        EXPECT_EQ(ui->oldOutfitBlackLists[size_t(i)], beaten->outfit);
        EXPECT_EQ(ui->oldBowBlackLists[size_t(i)], beaten->bow);
    }
    // Leaving it goes on to the next stage's strip, not to the menu.
    ui->PressedBackBtnCompleteBlackListPanel();
    harness.Step(3);
    EXPECT_FALSE(Shown(ui->completeBlackListPanel));
    EXPECT_TRUE(Shown(s->survivalPanel));
}

TEST_F(SurvivalFlowTest, LossesGoBackToTheBlocksFirstStageAndStartTheGiftPhase) {
    struct Row {
        int stage, back;
    };
    // Blocks are five stages long: 9 and 10 fall back to 6, and 5 falls back to 1. A block's first
    // stage, 6 or 1, has nowhere to fall and stays.
    for (const Row& r : {Row{9, 6}, Row{5, 1}, Row{6, 6}, Row{10, 6}, Row{1, 1}}) {
        SCOPED_TRACE(r.stage);
        Chain(r.stage, 12);
        // The same opponents must wait on the next try, so a loss may not draw a new block.
        const std::vector<std::string> block = gc->dataBossSurvival;
        s->curTf = 4;
        s->OnLose();
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), r.back);
        EXPECT_EQ(gc->maxLevelSurvival, 12);
        EXPECT_EQ(gc->dataBossSurvival, block);
        // The strip goes back by the number of stages lost: from 9 to 6 is three, so slot 4
        // becomes slot 1.
        EXPECT_EQ(s->curTf, 4 - (r.stage - r.back));
        EXPECT_TRUE(mode->isRun);
        EXPECT_FALSE(mode->isWin);
        // Ends the gift phase the loss started, so that it does not run on into the next row.
        mode->PressedMenu();
    }
}

TEST_F(SurvivalFlowTest, FirstVisitDrawsABlockAndRevealsTheFirstOpponent) {
    PlayerPrefs::SetInt(SaveKeys::IsPassSurvival, 0);
    // No block and stage 1 is what a new player has; opening the mode must then draw a block by
    // itself.
    gc->dataBossSurvival.clear();
    gc->levelSurvival = gc->maxLevelSurvival = 1;
    OpenFromMenu();
    // -1 lies before the first slot, so the strip can slide in to the first opponent just as it
    // slides between later ones.
    EXPECT_EQ(s->curTf, -1);
    EXPECT_TRUE(s->isRunAnim);
    ASSERT_TRUE(SB::IsValid(gc->dataBossSurvival));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPassSurvival), 1);
    BossSurvivalUI* first = s->listBossSurvival[0].Get();
    EXPECT_TRUE(first->isEmptyShown);
    harness.StepSeconds(1.0f);  // opening and slide
    EXPECT_EQ(s->curTf, 0);
    // Slot 0 puts the strip at 900, while slot 2 in the next test puts it at 0.
    EXPECT_NEAR(s->StripX(), 900, 1);
    harness.StepSeconds(1.8f);  // the search
    // The flag is 1 from the opening, while the reveal is owed, and is 0 once the search has shown
    // the opponent.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPassSurvival), 0);
    EXPECT_FALSE(first->isEmptyShown);
    EXPECT_FALSE(first->hideObj->ActiveSelf());
    harness.StepSeconds(3.0f);  // face-off, then the duel
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_EQ(gc->modePlay, Mode::Survival);
}

TEST_F(SurvivalFlowTest, LaterStagesShowTheLastBlocksOpponentAndBlankUnreachedSlots) {
    Chain(7, 7);
    // Outfit 3, bow 4, stage 5: the last opponent of the block before this one.
    PlayerPrefs::SetString(SaveKeys::PointSurvival, "3-4-5");
    // With no reveal owed, the strip goes straight to the face-off, and the opponent of stage 7 is
    // visible from the start.
    gc->isPassSurvival = 0;
    OpenFromMenu();
    // Slot 0 holds the last block's opponent, so stages 6 to 10 take slots 1 to 5 and stage 7
    // stands in slot 2.
    EXPECT_EQ(s->curTf, 2);
    EXPECT_FALSE(s->listBossSurvival[0]->isEmptyShown);  // the "PointSurvival" opponent
    EXPECT_FALSE(s->listBossSurvival[2]->isEmptyShown);
    EXPECT_TRUE(s->listBossSurvival[3]->isEmptyShown);
    EXPECT_TRUE(s->listBossSurvival[5]->isEmptyShown);
    harness.StepSeconds(1.0f);
    EXPECT_NEAR(s->StripX(), 0, 1);
    harness.StepSeconds(0.7f);  // the face-off card
    ASSERT_TRUE(Shown(s->animSelectedBoss));
    EXPECT_EQ(s->levelTxtFaceOff->text, "Level 7");
    // The figures wear the outfits they were dressed in, though dressed before they first woke.
    for (BossSurvivalUI* f : {s->enemyFigure.Get(), s->listBossSurvival[0].Get(),
                              s->listBossSurvival[2].Get()}) {
        ASSERT_NE(f, nullptr);
        auto figure = f->node->GetComponentsInChildren<SkeletonAnimation>(true);
        ASSERT_FALSE(figure.empty()) << f->node->Path();
        // Checked first because two empty skins would also be equal; only then does the match with
        // the skeleton's real skin mean anything.
        EXPECT_NE(f->skinShown, StickManFigureData::kEmptySkin) << f->node->Path();
        EXPECT_EQ(figure.front()->SkinName(), f->skinShown) << f->node->Path();
    }
}

TEST_F(SurvivalFlowTest, GiftPhaseRunsItsClockAndPauseFreezesIt) {
    Chain(9, 9);
    // One minute, shown as "01 00".
    mode->timeModeSurvival = 1;
    // These lines set by hand what a loss at stage 9 leaves: not won, and the stage back at 6.
    mode->isWin = false;
    s->diffFromLose = 9;
    gc->levelSurvival = 6;
    mode->OnStart();
    EXPECT_EQ(mode->timeTxt->text, "01 00");
    harness.StepSeconds(5.2f);
    EXPECT_GT(Gifts(), 2);
    mode->PressedPause();
    const std::string frozen = mode->timeTxt->text;
    // The game keeps stepping here, so an unchanged label shows that the pause holds the clock.
    harness.StepSeconds(3.0f);
    EXPECT_EQ(mode->timeTxt->text, frozen);
    mode->PressedResume();
    // The 3 s of pause do not count: 5.2 + 54 = 59.2 s, just short of the minute. The next 1.5 s
    // carry it past the end.
    harness.StepSeconds(54.0f);
    EXPECT_TRUE(mode->isRun);
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(mode->isRun);
    EXPECT_EQ(Gifts(), 0);
    // After a loss the strip slides back by the stages lost.
    EXPECT_TRUE(Shown(s->survivalPanel));
}

TEST_F(SurvivalFlowTest, AShotGiftPaysOneCoinOnceAndOnlyWhenItShould) {
    mode->OnStart();
    harness.StepSeconds(1.2f);
    // Takes an active gift, gives it a fixed type and returns the coins it paid. The type is
    // overwritten so that the result does not depend on what was dropped.
    auto shootOne = [&](TypeGift type) {
        GiftNoel* g = nullptr;
        for (const auto& child : mode->poolGift->Children())
            if (auto* gift = child->GetComponent<GiftNoel>(); gift && child->ActiveSelf()) g = gift;
        // There may be no gift in play at this moment, so one more second is given for the next to
        // appear.
        if (!g) {
            harness.StepSeconds(1.0f);
            for (const auto& child : mode->poolGift->Children())
                if (auto* gift = child->GetComponent<GiftNoel>(); gift && child->ActiveSelf())
                    g = gift;
        }
        // A fatal assertion returns without a value and cannot be used in a lambda that returns an
        // int; the check and the early return do its work.
        EXPECT_NE(g, nullptr);
        if (!g) return 0;
        g->typeGift = type;
        const int before = gc->gold;
        g->OnGiftExplosion();
        g->OnGiftExplosion();  // a second arrow of the same volley
        // Time for a coin that arrives late, and for a second one that should not come, to reach
        // the balance.
        harness.StepSeconds(5.0f);
        return gc->gold - before;
    };
    EXPECT_EQ(shootOne(TypeGift::Bonus), 1);
    EXPECT_EQ(shootOne(TypeGift::NotBonus), 0);
    // With 1000 already stored under this key, even a bonus gift pays nothing.
    PlayerPrefs::SetInt(SaveKeys::Goldhalloween, 1000);
    EXPECT_EQ(shootOne(TypeGift::Bonus), 0);
}

TEST_F(SurvivalFlowTest, BackDuringTheSearchLeavesNothingRunning) {
    Chain(4, 4);
    // The pending flag makes the mode search for the opponent, which is the phase to be
    // interrupted.
    PlayerPrefs::SetInt(SaveKeys::IsPassSurvival, 1);
    gc->isPassSurvival = 1;
    // Five plays are enough for the rating panel to come up on the way back, and showing it starts
    // the count again at 0.
    gc->countPlaySurvival = 5;
    OpenFromMenu();
    // By 1.2 s the strip has slid in and the search is under way.
    harness.StepSeconds(1.2f);
    s->PressedBackBtn();
    EXPECT_TRUE(Shown(ui->mainPanel));
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_TRUE(Shown(ui->ratePanel));
    EXPECT_EQ(gc->countPlaySurvival, 0);
    // Much longer than the way from the opening to the duel, so a timer left running would have
    // placed a boss or reopened the strip by now.
    harness.StepSeconds(20.0f);
    EXPECT_EQ(Boss(), nullptr);
    EXPECT_FALSE(Shown(s->survivalPanel));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 4);
}

TEST_F(SurvivalFlowTest, MenuAfterTheBossFallsWinsNothing) {
    Chain(2, 2);
    gc->isPassSurvival = 0;
    OpenFromMenu();
    harness.StepSeconds(4.0f);
    BossSurvivalController* boss = Boss();
    ASSERT_NE(boss, nullptr);
    harness.StepSeconds(1.0f);
    // The bomb fells the boss, and the headshot in the same step must not count as a second
    // victory.
    boss->GetBomb(1000);
    boss->CaculateBonus("Head");  // an arrow in the same step: one stage, one gift
    harness.StepSeconds(4.0f);
    // The boss is down, but the stage is not yet booked as won. Leaving now must cancel that, and
    // the 20 s below give anything still pending the time to show itself.
    mode->PressedMenu();
    harness.StepSeconds(20.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 2);
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_FALSE(Shown(s->survivalPanel));
    EXPECT_FALSE(Shown(ui->item));
    EXPECT_TRUE(Shown(ui->bgInGame)) << "the menu sits over the world's picture";
    EXPECT_EQ(m->characterTF->ChildCount(), 0);
}

TEST_F(SurvivalFlowTest, ABeatenBossWinsTheStageAndItsGift) {
    Chain(12, 12);
    gc->isPassSurvival = 0;
    gc->level = 1;  // no barrier at campaign level 1
    OpenFromMenu();
    harness.StepSeconds(4.0f);
    BossSurvivalController* boss = Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(m->barrier->ActiveSelf());
    harness.StepSeconds(1.0f);
    const int before = gc->gold;
    boss->GetBomb(1000);
    // The sum is shown first and paid later: by 3.2 s the label reads +120, and the balance is
    // checked 8 s after that.
    harness.StepSeconds(3.2f);
    EXPECT_EQ(ui->goldAddEffectGoldGift->text, "+120");
    harness.StepSeconds(8.0f);
    EXPECT_EQ(gc->gold, before + 120);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 13);
}

TEST_F(SurvivalFlowTest, AFallInTheDuelIsOfferedARevivalAndLostAsTheStageOnce) {
    // Each way the offer can end in a loss: declined, run out, or a second fall after coins.
    enum class End { Decline, TimeOut, SecondFall };
    // All three rounds run in one scene, so the chain, the coins and the flag are set anew each
    // time and the counters are read before each fall.
    for (End end : {End::Decline, End::TimeOut, End::SecondFall}) {
        SCOPED_TRACE(int(end));
        Chain(9, 12);
        gc->isPassSurvival = 0;
        // 600 coins pay for one revival at 500 and leave 100, too few for another.
        gc->gold = 600;
        const int played = gc->countPlaySurvival;
        const int campaignLosses = PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime);
        OpenFromMenu();
        harness.StepSeconds(5.0f);
        ASSERT_EQ(gc->modePlay, Mode::Survival);
        ASSERT_TRUE(m->player1);
        m->player1->GetHit(1000, "Torso", nullptr, nullptr, 0);
        harness.StepSeconds(3.2f);
        ASSERT_TRUE(Shown(ui->revivePanel));
        Node* offer = ui->revivePanel.Get();
        auto press = [&](const char* name) {
            Node* n = offer->FindDeep(name);
            ASSERT_NE(n, nullptr) << name;
            n->GetComponent<Button>()->Click();
        };
        if (end == End::Decline) {
            // The decline appears only from the third second of the offer.
            harness.StepSeconds(3.1f);
            press("noThankBtn");
        } else if (end == End::TimeOut) {
            harness.StepSeconds(8.2f);
        } else {
            press("reviveByGoldBtn");
            harness.Step();
            ASSERT_TRUE(m->player1);
            EXPECT_EQ(gc->gold, 100);
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 9) << "still fighting stage 9";
            // The shield lasts 5 s and would take the next hit, so the second fall has to wait
            // until it is gone.
            harness.StepSeconds(5.5f);  // past the shield
            m->player1->GetHit(1000, "Torso", nullptr, nullptr, 0);
            harness.StepSeconds(3.2f);
        }
        EXPECT_FALSE(Shown(ui->revivePanel));
        // Stage 9 belongs to the block 6 to 10. The fall itself moved nothing; the stage goes back
        // only when the offer is lost.
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 6)
            << "back to the block's first stage";
        // One fall may be booked only once. This is checked now and again 2 s later, in case a
        // delayed second loss follows.
        EXPECT_EQ(gc->countPlaySurvival, played + 1);
        EXPECT_TRUE(mode->isRun) << "the gift phase of a loss";
        EXPECT_FALSE(mode->isWin);
        // The revive offer is shared with the campaign, so its loss must be booked to the mode
        // being played.
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime), campaignLosses)
            << "no campaign loss counted";
        harness.StepSeconds(2.0f);
        EXPECT_EQ(gc->countPlaySurvival, played + 1) << "lost once";
        mode->PressedMenu();
        harness.StepSeconds(2.0f);
    }
}

TEST_F(SurvivalFlowTest, ALoneBossCallsAnEscortEveryFiveSecondsOfCycling) {
    Chain(2, 2);
    gc->isPassSurvival = 0;
    gc->level = 1;
    OpenFromMenu();
    harness.StepSeconds(4.0f);
    BossSurvivalController* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // Make sure it neither shoots nor moves: only the count runs.
    boss->isMove = false;
    int escorts = 0;
    // The loop stops in the step that brings the first escort, so a count above one would mean
    // that several came at once.
    for (int i = 0; i < 60 * 12 && escorts == 0; ++i) {
        harness.Step();
        for (const auto& child : m->characterTF->Children())
            if (child->GetComponent<EnemySurvivalController>()) ++escorts;
    }
    EXPECT_EQ(escorts, 1);
    // With the escort there, the count holds.
    const float held = boss->SummonSeconds();
    harness.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(boss->SummonSeconds(), held);
    // The escorts' death must bring neither coins nor a headshot, so both are read before they are
    // felled.
    const int goldBefore = gc->gold;
    const int headshots = PlayerPrefs::GetInt(SaveKeys::HeadshotCount);
    for (const auto& child : m->characterTF->Children())
        if (auto* e = child->GetComponent<EnemySurvivalController>()) e->GetBomb(1000);
    harness.StepSeconds(4.0f);
    EXPECT_EQ(gc->gold, goldBefore);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HeadshotCount), headshots);
}

// One way to spoil a save: damage changes a single stored value of a sound one, and line is the
// quoted key that the log must then name.
struct BadSave {
    const char* name;
    std::function<void()> damage;
    const char* line;
};

TEST_F(SurvivalFlowTest, DamagedSavesAreNamedAndTheStripStaysPlayable) {
    // The sound save is stage 7 with 9 as the highest, so a highest stage of 2 contradicts it. The
    // largest int would overflow on the next win.
    const std::vector<BadSave> cases = {
        {"four entries", [] { PrefsArray::SetStringArray(SaveKeys::DataSurvival, std::vector<std::string>{"1-2-6", "3-4-7", "5-6-8", "7-8-9"}); },
         "\"DataSurvival\""},
        {"outfit out of range", [] { PrefsArray::SetStringArray(SaveKeys::DataSurvival, std::vector<std::string>{"18-2-6", "3-4-7", "5-6-8", "7-8-9", "9-9-10"}); },
         "\"DataSurvival\""},
        {"bow out of range", [] { PrefsArray::SetStringArray(SaveKeys::DataSurvival, std::vector<std::string>{"1-30-6", "3-4-7", "5-6-8", "7-8-9", "9-9-10"}); },
         "\"DataSurvival\""},
        {"not decodable", [] { PlayerPrefs::SetString(SaveKeys::DataSurvival, "%%%"); }, "\"DataSurvival\""},
        {"point unreadable", [] { PlayerPrefs::SetString(SaveKeys::PointSurvival, "x-y"); }, "\"PointSurvival\""},
        {"stage below 1", [] { PlayerPrefs::SetInt(SaveKeys::LevelSurvival, -3); }, "\"LevelSurvival\""},
        {"highest below the stage", [] { PlayerPrefs::SetInt(SaveKeys::MaxLevelSurvival, 2); }, "\"MaxLevelSurvival\""},
        {"stage overflowing", [] { PlayerPrefs::SetInt(SaveKeys::LevelSurvival, 2147483647); }, "\"LevelSurvival\""},
    };
    for (const BadSave& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores a sound save before each case, so that the damage of the one before does not
        // carry over.
        Chain(7, 9);
        PlayerPrefs::SetString(SaveKeys::PointSurvival, "1-1-5");
        c.damage();
        // What the game reads back at start.
        gc->levelSurvival = PlayerPrefs::GetInt(SaveKeys::LevelSurvival);
        // The damage went into the save only, so the fields are read back from it before the mode
        // is opened.
        gc->maxLevelSurvival = PlayerPrefs::GetInt(SaveKeys::MaxLevelSurvival);
        gc->dataBossSurvival = PrefsArray::GetStringArray(SaveKeys::DataSurvival);
        Log::StartCapture();
        OpenFromMenu();
        EXPECT_TRUE(Log::CapturedContains(c.line)) << c.line;
        // Naming the damage is not enough: the game must go on with a whole block and with stages
        // that agree with each other.
        EXPECT_TRUE(SB::IsValid(gc->dataBossSurvival));
        EXPECT_GE(gc->levelSurvival, 1);
        EXPECT_LE(gc->levelSurvival, SB::kMaxStage);
        EXPECT_GE(gc->maxLevelSurvival, gc->levelSurvival);
        // -1 is allowed, since the strip starts there before the first slot; any other value
        // outside the slots would point at no opponent.
        EXPECT_GE(s->curTf, -1);
        EXPECT_LT(s->curTf, SB::kSlots);
        // Six seconds cover even the longest way in, with slide, search and face-off, so a boss
        // shows that the repaired save can really be played.
        harness.StepSeconds(6.0f);
        EXPECT_NE(Boss(), nullptr);
        mode->PressedMenu();
        harness.Step();
    }
}

}  // namespace
}  // namespace kelvo
