// The campaign HUD in the game scene: the score's count-up, the progress bar that fills with kills
// until the boss banner comes, the item buttons that use or buy, and the pull line of a draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/DailyBonusManager.h"
#include "GameSceneRig.h"

#include "combat/BowScript.h"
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
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIManager.h"

namespace kelvo {
namespace {

// Drives the campaign HUD of a loaded game scene and reads back its labels, fill amounts, colours
// and active nodes. SetUp seeds the in-memory save before the rig loads the scene, and the tests
// then work through the pointers it leaves in m, gc and ui. A test sets the controller's fields
// first and then starts the match or calls the matching refresh method, because the HUD does not
// follow a bare field write. Touches are injected at screen points worked out from world
// positions, and animations advance as the harness steps frames.
class MatchHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is switched to memory before any key is written, so the seeds land in the
        // store the scene will read and not in a real save.
        PlayerPrefs::UseMemory();
        // Today's start has been seen already: no panel of the day covers the match.
        PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
        PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DailyBonusManager::DayText());
        PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
        // Capture begins before the load so that messages logged while the scene is built are
        // included; TearDown ends it before the next test.
        Log::StartCapture();
        test::GameSceneRig rig;
        // A fatal failure here makes the test framework skip the test body, so the null pointers
        // below are not dereferenced after a failed load.
        ASSERT_TRUE(rig.Load(harness));
        m = rig.m;
        gc = rig.gc;
        ui = rig.ui;
    }
    void TearDown() override {
        Log::StopCapture();
        Template::ClearCache();
    }

    // Takes the first living opponent in child order, or null when none stands, as can happen
    // between a kill and the next arrival. Dead fighters and those already marked for destruction
    // may still be children of the node, so both are passed over.
    StickMan* FirstOpponent() const {
        for (const auto& child : m->characterTF->Children())
            if (auto* s = child->GetComponent<StickMan>();
                s && !s->isPlayer && !s->isDie && !child->IsDestroyRequested())
                return s;
        return nullptr;
    }
    std::string Score() const { return ui->scoreTxtModeCampainPanel->text; }
    float Progress() const { return ui->progressBarModeCampainPanel->fillAmount; }
    // Uses the UI system's current view, so a touch injected at the result comes back to the same
    // world point when the game converts it.
    static Vec2 ScreenOf(Vec2 world) { return UiSystem::Get().CurrentView().WorldToScreen(world); }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (0, 0) and (4, 2) give
    // (2, 1).
    static Vec2 ScreenCentreOf(const Node* n) {
        Vec2 corners[4];
        n->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return ScreenOf((corners[0] + corners[2]) * 0.5f);
    }
    // Press and release fall in separate frames, so the input code sees the finger down for a
    // frame before it lifts.
    void Tap(const Node* n) {
        const Vec2 at = ScreenCentreOf(n);
        harness.TouchDown(at);
        harness.Step();
        harness.TouchUp(at);
        harness.Step();
    }

    Harness harness{11};
    // These three are borrowed, not owned: the rig is a local of SetUp, and the objects live on in
    // the scene after it is gone.
    Manager* m = nullptr;
    GameController* gc = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(MatchHudTest, TheMatchOpensOnTheHudWithTheSavedScoreAndTheLevel) {
    // The level, the side and the saved score are set before the start call, which is where the
    // HUD picks them up.
    gc->level = 4;
    gc->control = 1;
    PlayerPrefs::SetInt(SaveKeys::CurScore, 230);
    ui->OnStartModeCampain();
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    ASSERT_TRUE(m->player1) << "the match itself has started";
    EXPECT_TRUE(ui->modeCampainPanel->ActiveSelf());
    EXPECT_FALSE(ui->mainPanel && ui->mainPanel->ActiveSelf());
    EXPECT_FALSE(ui->animBoss->ActiveSelf());
    EXPECT_FALSE(ui->goldTxtMainPanel->raycastTarget) << "the coin counter lets draws through";
    EXPECT_EQ(Score(), "230");
    EXPECT_EQ(ui->levelTxtModeCampainPanel->text, "Level 4");
    EXPECT_FLOAT_EQ(Progress(), 0);
    EXPECT_EQ(gc->isSpawnSuperHintFire, 1) << "a played tutorial gives the short aiming hint";
    // With the player on the right the item buttons stand on the right edge too, and come back
    // when the side changes again.
    const RectTransform* items = ui->item->GetComponent<RectTransform>();
    // An anchor of 1 is the parent's right edge, so a negative offset points inward; on the left
    // edge the anchor is 0 and the inward offset is positive.
    EXPECT_FLOAT_EQ(items->anchorMin.x, 1);
    EXPECT_LT(items->anchoredPosition.x, 0);
    // The running match is ended first, since the side is applied when a match starts.
    m->OnEndLoseGameCampain();
    gc->control = 0;
    ui->OnStartModeCampain();
    EXPECT_FLOAT_EQ(items->anchorMin.x, 0);
    EXPECT_GT(items->anchoredPosition.x, 0);
}

TEST_F(MatchHudTest, ScoreCountsUpToTheNewScoreAndKeepsTheBest) {
    struct Case {
        int points;
        std::vector<int> steps;  // what the label adds at each 0.025 s step
    };
    // A step is a tenth of the points in whole numbers, but at least 1, and the tenth step takes
    // what is left. 25 gives nine steps of 2, which make 18, and then 7; 3 would give 0 and is
    // raised to 1, so it is done after three steps.
    const Case cases[] = {
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {3, {1, 1, 1}},
        {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        gc->score = 100;
        // A best of 110 splits the cases: 125 beats it, 103 stays below, and 110 merely equals it,
        // so the menu label is checked for the first case alone.
        gc->bestScore = 110;
        PlayerPrefs::SetInt(SaveKeys::BestScore, 110);
        // The label still shows the previous case's total, so it is put back to 100, the value the
        // differences below are measured from.
        ui->SetScoreTxtModeCampain(100);
        ui->RunEffectScoreModeCampain(c.points);
        // Stored at once, before the label has counted.
        EXPECT_EQ(gc->score, 100 + c.points);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurScore), 100 + c.points);
        EXPECT_EQ(gc->bestScore, std::max(110, 100 + c.points));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::BestScore), gc->bestScore);
        if (100 + c.points > 110) {
            ASSERT_TRUE(ui->bestScoreTxtMainPanel);
            EXPECT_NE(ui->bestScoreTxtMainPanel->text.find(std::to_string(gc->bestScore)),
                      std::string::npos)
                << "the main menu shows the new best: " << ui->bestScoreTxtMainPanel->text;
        }
        std::vector<int> seen;
        int last = 100;
        for (int frame = 0; frame < 20; ++frame) {
            // A frame is slightly longer than the 0.025 s step, so rounding cannot leave one short
            // of a step. The surplus over 20 frames is 0.002 s, too little to fit a second step
            // into a frame.
            harness.Step(1, 0.0251f);
            const int now = std::stoi(Score());
            // Frames in which the label stands still add nothing to the list. The frames left over
            // after the count has ended show that it does not run past the total.
            if (now != last) seen.push_back(now - last);
            last = now;
        }
        EXPECT_EQ(seen, c.steps);
        EXPECT_EQ(last, 100 + c.points);
    }
    // Nothing to count: only the stored values follow.
    ui->RunEffectScoreModeCampain(0);
    harness.Step(5);
    // The last case ended on 110, so zero points must leave that text as it was.
    EXPECT_EQ(Score(), "110");
}

TEST_F(MatchHudTest, KillsFillTheProgressBarUntilTheBossBannerComes) {
    gc->level = 1;
    ui->OnStartModeCampain();
    // The loop's thirds rest on this value, so the test stops here if level 1 asks for another
    // number of kills.
    ASSERT_FLOAT_EQ(m->expEnough, 3);
    for (int kill = 1; kill <= 3; ++kill) {
        SCOPED_TRACE(kill);
        // Looked up again for each kill, because the previous opponent is dead by now.
        StickMan* enemy = FirstOpponent();
        ASSERT_NE(enemy, nullptr);
        enemy->GetHit(100, "Torso", nullptr, nullptr, 0);
        // The bar grows toward its share rather than jumping, and stops on it.
        bool grew = false;
        for (int frame = 0; frame < 30; ++frame) {
            harness.Step();
            const float fill = Progress();
            // For the second kill some frame must show a fill between about 0.343 and 0.657. A bar
            // that jumps from 1/3 to 2/3 never does, and grew stays false.
            grew |= fill > float(kill - 1) / 3 + 0.01f && fill < float(kill) / 3 - 0.01f;
            EXPECT_LE(fill, float(kill) / 3 + 1e-5f);
        }
        EXPECT_TRUE(grew);
        EXPECT_NEAR(Progress(), float(kill) / 3, 1e-5f);
        if (kill < 3) {
            EXPECT_FALSE(ui->animBoss->ActiveSelf());
            harness.StepSeconds(1.0f);  // the next archer steps in
        }
    }
    // A second after the third kill the boss is called: the banner comes, the bar goes.
    harness.StepSeconds(0.6f);
    // The 30 frames stepped after the third kill already count toward the second's wait, so 0.6 s
    // more is enough.
    ASSERT_TRUE(m->isSpawnBoss);
    EXPECT_TRUE(ui->animBoss->ActiveSelf());
    EXPECT_TRUE(ui->animBoss->GetChild(0)->ActiveSelf());
    // The check is on the parent, since the whole bar with its surroundings is hidden and not just
    // the fill image.
    EXPECT_FALSE(ui->progressBarModeCampainPanel->node->Parent()->ActiveInHierarchy());
    EXPECT_EQ(ui->nameBoss->text, ui->NameBossOfLevel(1));
    EXPECT_FALSE(ui->nameBoss->text.empty()) << "a fresh save's black list names the boss";
    // Once the boss has landed, the announcement goes and its bar shows its health.
    harness.StepSeconds(1.6f);
    EXPECT_FALSE(ui->animBoss->GetChild(0)->ActiveSelf());
    EXPECT_TRUE(ui->animBoss->ActiveSelf());
    StickMan* boss = FirstOpponent();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->isBoss);
    // The boss writes to the HUD's own bar, which is why hitting the boss below moves it.
    EXPECT_EQ(boss->healthBar.Get(), ui->healthBarModeCampainPanel.Get());
    // Half of the full health leaves a fill of 0.5; the wait gives the bar time to slide there.
    boss->GetHit(boss->hp / 2, "Torso", nullptr, nullptr, 0);
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(ui->healthBarModeCampainPanel->fillAmount, 0.5f, 0.01f);
    // The end of the match takes the banner away.
    m->OnEndLoseGameCampain();
    EXPECT_FALSE(ui->animBoss->ActiveSelf());
}

TEST_F(MatchHudTest, AnEmptyItemButtonBuysForItsPriceOnlyWithEnoughCoins) {
    struct Case {
        int gold;
        int stored;
        float opacity;
        bool pressable;
        bool priceShown;
        const char* count;
    };
    // The price is 100 coins. With 90 and nothing stored the button is dimmed and dead, with
    // exactly 100 it works, and with two stored it works even at 0 coins and shows the count in
    // place of the price.
    const Case cases[] = {
        {90, 0, 0.3f, false, true, ""},
        {100, 0, 1, true, true, ""},
        {0, 2, 1, true, false, "2"},
    };
    gc->level = 3;
    ui->OnStartModeCampain();
    ASSERT_TRUE(m->player1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " coins, " << c.stored << " stored");
        gc->gold = c.gold;
        gc->heal = c.stored;
        gc->shield = c.stored;
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
        for (Image* img :
             {ui->healImgModeCampainPanel.Get(), ui->shieldImgModeCampainPanel.Get()}) {
            EXPECT_FLOAT_EQ(img->color.a, c.opacity);
            // With raycastTarget off the image takes no touches, so dimming and blocking have to
            // change together.
            EXPECT_EQ(img->raycastTarget, c.pressable);
        }
        EXPECT_EQ(ui->valueHealModeCampain->ActiveSelf(), c.priceShown);
        EXPECT_EQ(ui->valueShieldModeCampain->ActiveSelf(), c.priceShown);
        EXPECT_EQ(ui->healTxtModeCampainPanel->text, c.count);
        EXPECT_EQ(ui->shieldTxtModeCampainPanel->text, c.count);
    }

    // A tap on the dimmed heal button does nothing: 90 coins stay 90.
    StickMan* player = m->player1.Get();
    // Health is lowered to 1 so that a heal, wanted or not, shows up in the number.
    player->curHp = 1;
    gc->gold = 90;
    gc->heal = 0;
    // The last table case left the button pressable, so it must be refreshed before the tap or the
    // old state would be tested.
    ui->SetHealTxtModeCampain();
    Tap(ui->healImgModeCampainPanel->node);
    EXPECT_EQ(gc->gold, 90);
    EXPECT_FLOAT_EQ(player->curHp, 1);
    // With 100 coins the tap buys the heal and uses it.
    gc->gold = 100;
    ui->SetHealTxtModeCampain();
    Tap(ui->healImgModeCampainPanel->node);
    EXPECT_EQ(gc->gold, 0);
    // The spending is saved at once, not at the end of the match.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 0);
    EXPECT_FLOAT_EQ(player->curHp, player->hp);
    EXPECT_FLOAT_EQ(ui->healImgModeCampainPanel->color.a, 0.3f) << "refreshed after paying";
    // A stored shield is used before any coins.
    gc->gold = 100;
    gc->shield = 1;
    ui->SetShieldTxtModeCampain();
    Tap(ui->shieldImgModeCampainPanel->node);
    EXPECT_TRUE(player->isShield);
    EXPECT_EQ(gc->shield, 0);
    EXPECT_EQ(gc->gold, 100);
    // Using the last stored shield brings the price back onto the button.
    EXPECT_TRUE(ui->valueShieldModeCampain->ActiveSelf());
}

TEST_F(MatchHudTest, ThePullLineRunsFromTheTouchToTheFinger) {
    gc->level = 1;
    ui->OnStartModeCampain();
    StickMan* player = m->player1.Get();
    ASSERT_NE(player, nullptr);
    harness.StepSeconds(0.5f);  // the first arrow is on the string
    const Vec2 from{-2, 0}, to{-4, -1.5f};
    harness.TouchDown(ScreenOf(from));
    harness.Step();
    ASSERT_TRUE(player->isClick);
    EXPECT_TRUE(ui->startHintFire1->ActiveSelf());
    // The tolerance covers what is lost in converting from world to screen and back.
    EXPECT_NEAR(Vec2::Distance(ui->startHintFire1->transform.GetPosition().xy(), from), 0, 0.05f);
    harness.TouchMove(ScreenOf(to));
    harness.Step();
    LineRenderer* line = ui->lineHintFire1.Get();
    EXPECT_TRUE(line->node->ActiveSelf());
    EXPECT_TRUE(ui->endHintFire1->ActiveSelf());
    // Point 0 stays where the touch began while point 1 follows the finger.
    EXPECT_NEAR(Vec2::Distance(line->GetPosition(0), from), 0, 0.05f);
    EXPECT_NEAR(Vec2::Distance(line->GetPosition(1), to), 0, 0.05f);
    EXPECT_NEAR(Vec2::Distance(ui->endHintFire1->transform.GetPosition().xy(), to), 0, 0.05f);
    harness.TouchUp(ScreenOf(to));
    harness.Step();
    EXPECT_FALSE(player->isClick);
    EXPECT_FALSE(line->node->ActiveSelf());
    EXPECT_FALSE(ui->startHintFire1->ActiveSelf());
    EXPECT_FALSE(ui->endHintFire1->ActiveSelf());
}

}  // namespace
}  // namespace kelvo
