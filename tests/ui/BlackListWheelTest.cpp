// The black list in the game scene: cycles, the panel's stamps, the completion panel's reward
// wheel (stop steps, no prize twice, refresh ranges, the trade), and the video bonus chain.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/Random.h"
#include "ui/BlackListUI.h"
#include "ui/ResultPanelRig.h"

namespace kelvo::test {
namespace {

// The fixture starts from the result scene with the video bonus panel hidden, so each case opens
// what it needs. The cases set the campaign state on `gc`, call the UI manager or click its
// buttons, then read the outcome back from `gc`, the saved keys and the visible panels. A spin
// leaves its prize in `giftRewarded`, and the coins or bow are paid only when the trade offer is
// answered, so spin, wait and answer must come in that order. Animations move on only while the
// harness steps, so checks on them follow a wait.
class BlackListTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        Show(ui->watchAdsBonusPanel, false);
    }
    // Runs the wheel to its stop.
    int TurnTo(int a, int won) {
        // `a` is the drawn stop step, 20 to 24, and `won` the prize of the spin before, or -2 for
        // none. `giftRewarded` carries `won` in and the new prize out, so it must be set before
        // the wheel runs.
        const UIManager::SpinPlan plan = UIManager::PlanSpin(a, won);
        ui->giftRewarded = won;
        ui->rd = plan.stop;
        ui->curGift = plan.start;
        ui->curTime = 0;
        ui->isRandomGift = true;
        ui->awaitingPayment = true;
        // The loop drives the wheel by hand and gives up after 400 ticks of 0.05, 20 seconds of
        // wheel time, so a wheel that never stops fails a check instead of hanging the run.
        for (int i = 0; i < 400 && ui->isRandomGift; ++i) ui->UpdateWheel(0.05f);
        return ui->giftRewarded;
    }
};

TEST_F(BlackListTest, CyclesFollowTheLevelTheyStartAt) {
    struct Case {
        int level, length;
        const std::vector<int>* tier;
    };
    // Length and bow tier change at different levels: 10 lengthens the cycle but keeps the first
    // tier, 18 changes the tier but keeps the length, and 22 lengthens it again.
    const Case cases[] = {{1, 3, &gc->bow1},
                          {10, 4, &gc->bow1},
                          {18, 4, &gc->bow2Discrete},
                          {22, 5, &gc->bow2Discrete},
                          {54, 5, &gc->bow3Together}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const UIManager::BlackListCycle cycle = UIManager::MakeBlackListCycle(c.level);
        EXPECT_EQ(cycle.startLv, c.level);
        // `endLv` is the last level inside the cycle: 4 levels from level 10 end at 13.
        EXPECT_EQ(cycle.endLv, c.level + c.length - 1);
        ASSERT_EQ(cycle.bows.size(), size_t(c.length));
        for (int i = 0; i < c.length; ++i) {
            EXPECT_NE(std::find(c.tier->begin(), c.tier->end(), cycle.bows[size_t(i)]), c.tier->end());
            // Outfits follow the level and wrap after 18: the cycle starting at 18 wears 17, 0, 1
            // and 2.
            EXPECT_EQ(cycle.outfits[size_t(i)], (i + c.level - 1) % 18);
        }
        // Building the cycle again for the same level must give the same bosses, so the bows may
        // not depend on how far the random sequence has run.
        const UIManager::BlackListCycle again = UIManager::MakeBlackListCycle(c.level);
        EXPECT_EQ(again.bows, cycle.bows);
        EXPECT_EQ(again.outfits, cycle.outfits);
    }
}

TEST_F(BlackListTest, ThePanelStampsTheBossesAlreadyBeaten) {
    gc->level = 1;
    ui->RandomBlackList();
    // The cycle from level 1 covers levels 1 to 3, so at level 3 two bosses are beaten and the
    // third is still to come.
    gc->level = gc->startLv + 2;
    ui->PressedBlackListBtnMainPanel();
    ASSERT_TRUE(Shown(ui->blackListPanel));
    // The way back stays hidden while the stamps play and appears once they are done.
    EXPECT_FALSE(ui->backBtnBlackList->node->ActiveSelf());
    harness.StepSeconds(3);
    std::vector<BlackListUI*> rows;
    // Children without a `BlackListUI` are skipped, so `rows` holds the boss rows alone, in panel
    // order.
    for (const auto& child : ui->contentParentBlackList->Children())
        if (auto* r = child->GetComponent<BlackListUI>()) rows.push_back(r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(Shown(rows[0]->defeatRect));
    EXPECT_TRUE(Shown(rows[1]->defeatRect));
    EXPECT_FALSE(Shown(rows[2]->stampHolder));
    EXPECT_TRUE(ui->backBtnBlackList->node->ActiveSelf());
    ui->backBtnBlackList->Click();
    EXPECT_FALSE(Shown(ui->blackListPanel));
    EXPECT_TRUE(Shown(ui->mainPanel));
}

TEST_F(BlackListTest, TheWheelStopsWhereTheDrawSaysAndNeverOnAPrizeWonBefore) {
    // The boundary at 0.04 belongs to the upper side: 0.039 still gives step 24, 0.04 already
    // gives 20. A draw of exactly 1.0 must stay on the last step, 23.
    EXPECT_EQ(UIManager::StopStepOf(0.0f), 24);
    EXPECT_EQ(UIManager::StopStepOf(0.039f), 24);
    EXPECT_EQ(UIManager::StopStepOf(0.04f), 20);
    EXPECT_EQ(UIManager::StopStepOf(0.3f), 21);
    EXPECT_EQ(UIManager::StopStepOf(0.58f), 22);
    EXPECT_EQ(UIManager::StopStepOf(0.82f), 23);
    EXPECT_EQ(UIManager::StopStepOf(1.0f), 23);

    EXPECT_EQ(TurnTo(22, -2), 2);
    EXPECT_EQ(TurnTo(22, 2), 1) << "after prize 2, a draw on 2 stops on 1";
    // All 25 pairs of previous prize and drawn step are tried, because the draw that would repeat
    // a prize is a different one for each prize.
    for (int won = 0; won < 5; ++won)
        for (int a = 20; a <= 24; ++a) EXPECT_NE(TurnTo(a, won), won) << a << " after " << won;
}

TEST_F(BlackListTest, ACompletedCycleOffersOneFreeSpinPaysOnceAndStartsTheNextCycle) {
    gc->level = 1;
    ui->RandomBlackList();
    // Level 4 is one past the end of the cycle that began at level 1, which makes that cycle
    // complete.
    gc->level = 4;
    ui->OnCompleteBlackListPanel(true, true);
    EXPECT_EQ(gc->startLv, 4) << "the next cycle is built at once";
    // The three bows of the finished cycle are kept apart, since the panel still shows them after
    // the new cycle has replaced the current one.
    EXPECT_EQ(ui->oldBowBlackLists.size(), 3u);
    harness.StepSeconds(2);
    ASSERT_TRUE(Shown(ui->completeBlackListPanel));
    Random::Seed(5);
    ui->spinCompleteBlackList->Click();
    ui->RandomGiftCompleteBlackList(0.25f);  // the reveal asking too starts nothing more
    ui->PressedRefreshBtnCompleteBlackListPanel();
    EXPECT_EQ(ui->countRefresh, 0) << "no refresh from spin to payment";
    harness.StepSeconds(5);
    EXPECT_FALSE(ui->isRandomGift);
    ASSERT_TRUE(Shown(ui->tradeCompleteBlackList));
    const int won = ui->giftRewarded;
    const int gold = gc->gold;
    const size_t pieces = ui->bowUnlockeds.size();
    // The second click must pay nothing; a double payment would break the exact amounts checked
    // below.
    ui->noTradeBtn->Click();
    ui->noTradeBtn->Click();
    // Coins are credited over several frames, so the balance is read only when no gold gift is
    // showing or pending. The 900 steps are a cap.
    for (int i = 0; i < 900 && (ui->EffectGoldGiftPanel->ActiveSelf() || ui->PendingGoldGifts()); ++i)
        harness.Step();
    // Prize 4 is a bow and adds one entry to `bowUnlockeds`; prizes 0 to 3 index the coin amounts.
    if (won == 4)
        EXPECT_EQ(ui->bowUnlockeds.size(), pieces + 1);
    else
        EXPECT_EQ(gc->gold, gold + ui->curGoldBonus[size_t(won)]);
    EXPECT_TRUE(Shown(ui->giftRewardedImg[size_t(won)]));
    EXPECT_TRUE(ui->spinAgain->node->ActiveSelf());
    EXPECT_FALSE(ui->spinCompleteBlackList->node->ActiveSelf());
    ui->spinCompleteBlackList->Click();
    EXPECT_FALSE(ui->isRandomGift) << "no second free spin";

    // One paid spin, then back to the menu.
    ui->spinAgain->Click();
    harness.StepSeconds(5);
    EXPECT_NE(ui->giftRewarded, won);
    EXPECT_FALSE(ui->isSpinAgain);
    ui->noTradeBtn->Click();
    ui->backCompleteBlackList->Click();
    EXPECT_FALSE(Shown(ui->completeBlackListPanel));
    // Leaving puts back -2, so the next wheel has no prize to avoid.
    EXPECT_EQ(ui->giftRewarded, -2);
}

TEST_F(BlackListTest, RefreshesDrawFromTheirRanges) {
    ui->goldBonus = {50, 100, 150, 200};
    ui->curGoldBonus = ui->goldBonus;
    ui->countRefresh = 0;
    for (int r = 1; r <= 5; ++r) {
        ui->RefreshBonus();
        const int lo = r <= 3 ? 100 : 200, hi = r <= 3 ? 199 : 399;
        // Each refresh adds to the base amount, not to the last result. From 50, the second
        // refresh may give 150 to 249, while adding to the first result would give at least 250.
        for (int j = 0; j < 4; ++j) {
            EXPECT_GE(ui->curGoldBonus[size_t(j)], ui->goldBonus[size_t(j)] + lo) << r;
            EXPECT_LE(ui->curGoldBonus[size_t(j)], ui->goldBonus[size_t(j)] + hi) << r;
        }
        EXPECT_GE(ui->rdBowCompleteBlackList, 1);
        EXPECT_LE(ui->rdBowCompleteBlackList, 11);
    }
}

TEST_F(BlackListTest, TheTradeDoublesCoinsOnceEveryVideoIsWatchedElseGivesTheNextBonusBow) {
    // Prize 4 is the bow. The 500 coins offered for it equal the four amounts here together: 50 +
    // 100 + 150 + 200.
    ui->curGoldBonus = {50, 100, 150, 200};
    ui->giftRewarded = 4;
    ui->awaitingPayment = true;
    gc->countWatchAdsBonus = 5;
    const int gold = gc->gold;
    Show(ui->completeBlackListPanel, true);
    ui->OnTradeCompleteBlackList();
    EXPECT_TRUE(Shown(ui->coinToTrade));
    EXPECT_EQ(TextOf(ui->coinToTradeTxt), "+500");
    ui->yesTradeBtn->Click();
    harness.StepSeconds(5);
    EXPECT_EQ(gc->gold, gold + 500);

    // Fewer videos: today's list is drawn first, and the trade pays its next bow and step.
    PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, {});
    // Both the saved list and the one in memory are emptied, so the trade has to draw a new one.
    ui->idBowBonusWatAdsBonusPanel.clear();
    gc->countWatchAdsBonus = 2;
    ui->giftRewarded = 1;
    ui->awaitingPayment = true;
    ui->OnTradeCompleteBlackList();
    ASSERT_EQ(ui->idBowBonusWatAdsBonusPanel.size(), 5u);
    // Two videos watched means steps 0 and 1 are paid, so index 2 is next.
    const int bow = ui->idBowBonusWatAdsBonusPanel[2];
    // Copies are counted because the bow may already be owned, and a plain search could then not
    // tell whether the trade paid.
    const long before = std::count(ui->bowUnlockeds.begin(), ui->bowUnlockeds.end(), bow);
    ui->yesTradeBtn->Click();
    EXPECT_EQ(std::count(ui->bowUnlockeds.begin(), ui->bowUnlockeds.end(), bow), before + 1);
    EXPECT_EQ(gc->countWatchAdsBonus, 3);
    EXPECT_TRUE(Shown(ui->getVideoRewardPanel));
}

TEST_F(BlackListTest, SurvivalBlocksShowTheirBossesAndGoOnToTheNextLevel) {
    // The second field of each entry is the boss's bow. The malformed entry leaves 0 in its place,
    // so the bosses after it keep their positions.
    gc->dataBossSurvival = {"3-12-1", "4-13-2", "broken", "6-15-4", "7-16-5"};
    int next = 0;
    ui->onNextLevelSurvival = [&next] { ++next; };
    Log::StartCapture();
    ui->OnCompleteBlackListPanel(true, false);
    EXPECT_TRUE(Log::CapturedContains("broken"));
    Log::StopCapture();
    EXPECT_EQ(ui->oldBowBlackLists, (std::vector<int>{12, 13, 0, 15, 16}));
    EXPECT_EQ(TextOf(ui->titleCompleteBlackList), "SURVIVAL COMPLETE");
    harness.StepSeconds(1);
    ui->PressedBackBtnCompleteBlackListPanel();
    EXPECT_EQ(next, 1);
}

// ---- The video bonus ----

TEST_F(BlackListTest, TodaysBonusBowsComeFromTheirSets) {
    // Sixty seeds make a draw outside its set likely to show, and a failure can be repeated.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random::Seed(seed);
        const std::vector<int> b = UIManager::DrawBonusBows();
        ASSERT_EQ(b.size(), 5u);
        EXPECT_LE(b[0], 5);
        EXPECT_NE(b[1], 8);
        EXPECT_GE(b[1], 6);
        // These two must differ, or two steps of one day would pay the same bow.
        EXPECT_NE(b[2], b[3]);
        EXPECT_NE(b[4], 22);
        EXPECT_GE(b[4], 18);
    }
}

TEST_F(BlackListTest, TheVideoChainPaysEachStepAndTheIconsGoAfterTheFifth) {
    gc->countWatchAdsBonus = 0;
    PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, {});
    ui->OnStartWatchAdsBonusPanel();
    ASSERT_TRUE(Shown(ui->watchAdsBonusPanel));
    const int bow = ui->idBowBonusWatAdsBonusPanel[0];
    EXPECT_LE(bow, 5);
    const int heal = gc->heal, gold = gc->gold;
    ui->raycastWatchAdsBonusPanel->Click();
    harness.StepSeconds(1);
    EXPECT_EQ(gc->heal, heal + 1);
    EXPECT_EQ(gc->gold, gold + 35);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CountWatchAdsBonus), 1);
    EXPECT_TRUE(Shown(ui->getVideoRewardPanel));
    ui->noThanksGetVideoRewardPanel->Click();
    EXPECT_TRUE(Shown(ui->watchAdsBonusPanel)) << "the chain reopens on the next tab";
    EXPECT_EQ(ui->curBonusWatAdsBonusPanel, 1);
    EXPECT_FALSE(Shown(ui->maskWatchAdsBonusPanel));

    // A tab ahead is locked with its text and takes no watch.
    ui->PressedTabBtnWatchAdsBonusPanel(3);
    EXPECT_TRUE(Shown(ui->maskWatchAdsBonusPanel));
    EXPECT_FALSE(ui->raycastWatchAdsBonusPanel->interactable);
    // The chain goes on from the tab that is due, because the locked one would ignore the clicks.
    ui->PressedTabBtnWatchAdsBonusPanel(1);
    // Step 0 is already paid, so four remain. No time passes between the clicks: each watch and
    // each equip must finish its change of state within the click. The last equip leaves the fifth
    // bow in hand.
    for (int step = 1; step < 5; ++step) {
        ui->raycastWatchAdsBonusPanel->Click();
        ui->equipGetVideoRewardPanel->Click();
    }
    EXPECT_EQ(gc->countWatchAdsBonus, 5);
    EXPECT_EQ(gc->currentBow, ui->idBowBonusWatAdsBonusPanel[4]);
    EXPECT_FALSE(Shown(ui->watchAdsBonusPanel));
    EXPECT_FALSE(ui->watchAdsBonusIcon->ActiveSelf());
    EXPECT_FALSE(ui->watchAdsBonusIconWinPanel->ActiveSelf());
}

TEST_F(BlackListTest, TheCompensationComesOnceAndNeverAtLevelOne) {
    PlayerPrefs::SetInt(SaveKeys::IsReceiveRecompense, 0);
    // The Christmas gift is marked as taken, so it can't appear in the chain in place of the
    // compensation.
    PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 1);
    gc->level = 1;
    ui->RunGiftChainAfterVideoBonus();
    EXPECT_FALSE(Shown(ui->recompensePanel));
    // The flag is cleared again so that the second run starts alike, whatever the first one
    // stored.
    PlayerPrefs::SetInt(SaveKeys::IsReceiveRecompense, 0);
    gc->level = 2;
    ui->RunGiftChainAfterVideoBonus();
    EXPECT_TRUE(Shown(ui->recompensePanel));
    const int shield = gc->shield;
    ui->okRecompensePanel->Click();
    ui->okRecompensePanel->Click();
    EXPECT_EQ(gc->shield, shield + 2);
    ui->RunGiftChainAfterVideoBonus();
    EXPECT_FALSE(Shown(ui->recompensePanel));
}

TEST_F(BlackListTest, TheChristmasGiftIsTakenOnceInItsWindow) {
    DailyBonusManager* daily = DailyBonusManager::instance;
    daily->noelDay = "25/12/2023 00:00:00";
    std::tm t{};
    // `std::tm` counts months from 0 and years from 1900, so this is noon on 26 December 2023, a
    // day and a half after `noelDay`.
    t.tm_mday = 26;
    t.tm_mon = 11;
    t.tm_year = 123;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    // Static storage lets the lambda below read the time without a capture.
    static std::time_t now;
    now = std::mktime(&t);
    DailyBonusManager::noelClock = [] { return now; };
    PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 0);
    PlayerPrefs::SetInt(SaveKeys::IsReceiveRecompense, 1);
    ui->RunGiftChainAfterVideoBonus();
    ASSERT_TRUE(Shown(ui->noelRewardPanel));
    const int heal = gc->heal;
    ui->okNoelRewardPanel->Click();
    ui->okNoelRewardPanel->Click();
    EXPECT_EQ(gc->heal, heal + 5);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsRewardNoel), 1);
    ui->OnStartNoelReward();
    EXPECT_FALSE(Shown(ui->noelRewardPanel));
    // The clock is a static member and would carry the fixed time into later tests.
    DailyBonusManager::noelClock = nullptr;
}

}  // namespace
}  // namespace kelvo::test
