// The reward wheel of the completion panel: its spin, the trade of the prize won for a better
// one, the payment, one more spin for a video, the refresh of the prizes, and the way back.
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/Mode.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "modes/SurvivalUI.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

void LogGameEvent(const std::string& name);

namespace {

// Steps are counted without wrapping and the prize is the step modulo this number, so step 22 is
// prize 2.
constexpr int kWheelPrizes = 5;
// Prizes 0 to 3 pay coins from `curGoldBonus`; this one pays a bow piece, or coins while its bow
// is hidden.
constexpr int kBowPrize = 4;
constexpr float kWheelStep = 0.1f;
// Paid for the bow prize while its bow is hidden. The sum below is its double for the trade, so
// the two change together.
constexpr int kBowPrizeFallbackCoins = 250;
constexpr int kTradeBowPrizeCoins = 500;

// Null for an index outside the list or an empty handle, so callers may pass a prize that has no
// picture.
Node* Item(const std::vector<Handle<Node>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

// The pulse on a won prize loops without end, so it is killed and the scale put back before the
// light is switched; otherwise the prize would keep pulsing, or stay enlarged, on the next turn.
void Light(const std::vector<Handle<Node>>& gifts, int prize, bool on) {
    if (Node* n = Item(gifts, prize)) {
        Tweens::Kill(n);
        n->transform.localScale = Vec3(1, 1, 1);
        n->SetActive(on);
    }
}

int CountWatchAdsBonus() {
    const GameController* gc = GameController::instance;
    return gc ? gc->countWatchAdsBonus : 0;
}

}  // namespace

// Maps a roll from 0 to 1 to the step where the turn ends, at least four rounds on from step 0.
// Modulo 5 the chances are 26% for prize 0, 28% for 1, 24% for 2, 18% for 3 and 4% for the bow; a
// roll of 0.5 gives step 21, prize 1.
int UIManager::StopStepOf(float r) {
    if (r < 0.04f) return 24;
    if (r < 0.3f) return 20;
    if (r < 0.58f) return 21;
    if (r < 0.82f) return 22;
    return 23;
}

void UIManager::DrawBowPrize() {
    // Bow 0 is never drawn. An id beyond the loaded bows leaves the old name on the panel.
    rdBowCompleteBlackList = Random::Range(1, 12);
    Show(bowCompleteBlackList, true);
    const GameController* gc = GameController::instance;
    if (gc && rdBowCompleteBlackList < int(gc->bows.size()))
        Write(bowNameCompleteBlackList, gc->bows[size_t(rdBowCompleteBlackList)].name);
}

bool UIManager::BowPrizeShown() const {
    const Node* n = bowCompleteBlackList.Get();
    // Without a bow object in the scene the prize counts as a bow piece, not as coins.
    return n ? n->ActiveSelf() : true;
}

// `a` is the rolled stop and `g` the prize won before, negative for none. The same prize cannot
// come twice running: with g = 2 a roll of 22 stops at 21, prize 1. With g = 0 the turn starts on
// 1, and a roll of 20 goes from 19 to 21, since UpdateWheel jumps over step 20.
UIManager::SpinPlan UIManager::PlanSpin(int a, int g) {
    SpinPlan plan{0, a};
    if (g >= 0 && g < kWheelPrizes) {
        if (a % kWheelPrizes == g && g != 0)
            plan.stop = a - 1;
        else if (g == 0)
            plan.start = 1;  // the steps onto prize 0 are skipped, so a stop there lands on 1
    }
    return plan;
}

// ---- Spinning ----

void UIManager::PressedClaimBtnCompleteBlackList() {
    if (isRandomGift || !spinOwed) return;
    // Allows one more spin for a video once this prize is paid.
    isSpinAgain = true;
    if (Button* spin = spinCompleteBlackList.Get()) spin->node->SetActive(false);
    RandomGiftCompleteBlackList(0.25f);
}

void UIManager::RandomGiftCompleteBlackList(float waitTime) {
    // One owed spin starts one turn, whichever of the button or the reveal asks first.
    if (isRandomGift || !spinOwed) return;
    // Both flags change before the wait, while `isRandomGift` is still false: a second request
    // finds no spin owed, and refresh and back stay shut until the prize is paid.
    spinOwed = false;
    awaitingPayment = true;
    StartCoroutine([](UIManager* self, float wait) -> Routine {
        co_await Wait(wait);
        // `giftRewarded` still holds the last prize here; it is replaced when the turn ends.
        const SpinPlan plan = PlanSpin(StopStepOf(Random::Range(0.0f, 1.0f)), self->giftRewarded);
        self->rd = plan.stop;
        const int start = plan.start;
        self->curGift = start;
        self->curTime = 0;
        for (int i = 0; i < kWheelPrizes; ++i) Light(self->gift, i, i == start);
        self->isRandomGift = true;
    }(this, waitTime));
}

void UIManager::Update() {
    UpdateWheel(Time::deltaTime);
}

void UIManager::UpdateWheel(float deltaTime) {
    if (!isRandomGift) return;
    // At or past the stop, not just equal to it: the jump over the last prize can pass the stop,
    // as with step 21 for a stop at 20.
    if (curGift >= rd) {
        EndRandomGiftCompleteBlackList();
        return;
    }
    curTime += deltaTime;
    if (curTime <= kWheelStep) return;
    // The remainder is carried over, so the pace holds at uneven frame rates. A long frame still
    // moves one step: 0.35 s from zero leaves 0.25 s for the frames after it.
    curTime -= kWheelStep;
    const int before = curGift;
    curGift += 1;
    if (giftRewarded >= 0 && curGift % kWheelPrizes == giftRewarded) curGift += 1;
    Light(gift, before % kWheelPrizes, false);
    Light(gift, curGift % kWheelPrizes, true);
    if (SoundAndAudioManager* s = SoundAndAudioManager::instance) s->PlayAudio(s->spin);
}

void UIManager::EndRandomGiftCompleteBlackList() {
    // Ends the turn, but `awaitingPayment` stays set, so nobody can refresh or leave in the 1.75 s
    // before the trade opens.
    isRandomGift = false;
    giftRewarded = curGift % kWheelPrizes;
    const int prize = giftRewarded;
    StartCoroutine([](UIManager* self, int won) -> Routine {
        co_await Wait(0.25f);
        LogGameEvent("EndRandomGiftCompleteBlackList:" + std::to_string(won));
        if (Node* n = Item(self->gift, won))
            Tweens::Scale(n, 1.12f, 0.25f).SetLoops(-1, LoopType::Yoyo);
        co_await Wait(1.5f);
        self->OnTradeCompleteBlackList();
    }(this, prize));
}

// ---- Trade and payment ----

void UIManager::OnTradeCompleteBlackList() {
    const int prize = giftRewarded;
    if (prize < 0) return;
    // Bonus bows are offered at counts 0 to 4. Beyond that the trade is for double coins, which
    // also keeps the index into the bow list below 5.
    const bool coinsOnly = CountWatchAdsBonus() > 4;
    const int coins = prize == kBowPrize ? kBowPrizeFallbackCoins
                                         : (prize < int(curGoldBonus.size()) ? curGoldBonus[size_t(prize)] : 0);
    Write(coinFromTradeTxt, "+" + std::to_string(coins));
    if (coinsOnly) {
        Show(coinFromTrade, true);
        Show(coinToTrade, true);
        Show(bowFromTrade, false);
        Show(bowToTrade, false);
        // With 120 coins won the popup shows +120 against +240; the bow prize shows +250 against
        // +500.
        const int doubled = prize == kBowPrize ? kTradeBowPrizeCoins : 2 * coins;
        Write(coinToTradeTxt, "+" + std::to_string(doubled));
    } else {
        // Today's bonus bows are drawn before one of them is offered.
        if (idBowBonusWatAdsBonusPanel.size() < 5) {
            idBowBonusWatAdsBonusPanel = DrawBonusBows();
            PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, idBowBonusWatAdsBonusPanel);
        }
        const int offered = idBowBonusWatAdsBonusPanel[size_t(CountWatchAdsBonus())];
        const GameController* gc = GameController::instance;
        Show(coinToTrade, false);
        Show(bowToTrade, true);
        if (gc && offered >= 0 && offered < int(gc->bows.size()))
            Write(bowToTradeTxt, gc->bows[size_t(offered)].name);
        LogGameEvent("OnTradeCompleteBlackList:" + std::to_string(curGift) + "va" +
                     std::to_string(CountWatchAdsBonus()));
        // For the bow prize, the bow appears as the thing given up only while the panel shows it;
        // otherwise the popup shows the 250 coins that stand in for it.
        const bool bowFrom = prize == kBowPrize && BowPrizeShown();
        Show(bowFromTrade, bowFrom);
        Show(coinFromTrade, !bowFrom);
        if (bowFrom && gc && rdBowCompleteBlackList < int(gc->bows.size()))
            Write(bowFromTradeTxt, gc->bows[size_t(rdBowCompleteBlackList)].name);
    }
    Show(tradeCompleteBlackList, true);
}

void UIManager::PressedNoTrade() {
    Node* popup = tradeCompleteBlackList.Get();
    // A closed popup ignores the press; a scene without the popup lets it through.
    if (popup && !popup->ActiveSelf()) return;
    if (!awaitingPayment) return;
    Show(tradeCompleteBlackList, false);
    EndCompleteBlackList();
}

void UIManager::PressedYesTrade() {
    if (!awaitingPayment) return;
    BridgeController::Get().ShowRewarded("", [this] {
        // Checked again because the reward arrives later: a prize paid in the meantime must not be
        // paid twice.
        if (!awaitingPayment || giftRewarded < 0) return;
        Show(tradeCompleteBlackList, false);
        const int prize = giftRewarded;
        if (CountWatchAdsBonus() > 4) {
            // Must stay the same sum as the doubled one OnTradeCompleteBlackList writes.
            const int coins = prize == kBowPrize
                                  ? kTradeBowPrizeCoins
                                  : 2 * (prize < int(curGoldBonus.size()) ? curGoldBonus[size_t(prize)] : 0);
            OnStartEffectGoldGiftPanel(coins);
        } else {
            GetVideoRewardWatchAdsBonusPanel(false);
        }
        awaitingPayment = false;
        if (Button* again = spinAgain.Get()) again->node->SetActive(isSpinAgain);
        if (Button* back = backCompleteBlackList.Get()) back->node->SetActive(true);
        Show(Item(giftRewardedImg, prize) ? giftRewardedImg[size_t(prize)] : Handle<Node>(), true);
    });
}

void UIManager::EndCompleteBlackList() {
    const int prize = giftRewarded;
    if (prize < 0 || !awaitingPayment) return;
    // Cleared before paying, so another call finds nothing owed.
    awaitingPayment = false;
    if (prize == kBowPrize) {
        if (BowPrizeShown()) {
            GiveBowPiece(rdBowCompleteBlackList);
            Log::Info("black-list wheel: a piece of bow ", rdBowCompleteBlackList);
        } else {
            OnStartEffectGoldGiftPanel(kBowPrizeFallbackCoins);
        }
    } else if (prize < int(curGoldBonus.size())) {
        OnStartEffectGoldGiftPanel(curGoldBonus[size_t(prize)]);
    }
    // Shown after the first prize; the extra spin clears `isSpinAgain`, so the button stays hidden
    // after the second.
    if (Button* again = spinAgain.Get()) again->node->SetActive(isSpinAgain);
    if (Button* back = backCompleteBlackList.Get()) back->node->SetActive(true);
    if (Node* mark = Item(giftRewardedImg, prize)) mark->SetActive(true);
}

void UIManager::PressedSpinAgainCompleteBlackListPanel() {
    if (!isSpinAgain || isRandomGift || awaitingPayment) return;
    BridgeController::Get().ShowRewarded("spinblacklist_reward", [this] {
        if (!isSpinAgain || isRandomGift || awaitingPayment) return;
        isSpinAgain = false;
        PlayerPrefs::SetInt(SaveKeys::WatchAds, PlayerPrefs::GetInt(SaveKeys::WatchAds) + 1);
        if (Button* again = spinAgain.Get()) again->node->SetActive(false);
        // Ends the pulse on the last prize. `giftRewarded` keeps its value, so the extra turn
        // cannot land there again.
        Light(gift, curGift % kWheelPrizes, false);
        // Must be set before the call, which refuses to start without an owed spin.
        spinOwed = true;
        RandomGiftCompleteBlackList(0.25f);
    });
}

// ---- Refresh ----

void UIManager::PressedRefreshBtnCompleteBlackListPanel() {
    // From the spin to the payment the prizes stay as they are: the one won is the one paid.
    if (isRandomGift || awaitingPayment) return;
    if (PlayerPrefs::GetInt(SaveKeys::IsFreeRefresh) == 0) {
        // Stored as used, so later presses need a video.
        PlayerPrefs::SetInt(SaveKeys::IsFreeRefresh, 1);
        if (Button* b = freeRefreshCompleteBlackList.Get()) b->node->SetActive(false);
        if (Button* b = watchAdsRefreshCompleteBlackList.Get()) b->node->SetActive(true);
        RefreshBonus();
        return;
    }
    BridgeController::Get().ShowRewarded("refreshblacklist_reward", [this] {
        // A spin may have started while the video ran, and its prizes must not change under it.
        if (isRandomGift || awaitingPayment) return;
        RefreshBonus();
    });
}

void UIManager::RefreshBonus() {
    ++countRefresh;
    if (goldBonus.empty()) return;
    const int g = goldBonus[0];
    // With g = 50 the first three refreshes add 100 to 199 coins to a prize, later ones 200 to
    // 399.
    const int lo = countRefresh <= 3 ? 2 * g : 4 * g;
    const int hi = countRefresh <= 3 ? 4 * g : 8 * g;  // exclusive
    curGoldBonus.resize(4, 0);
    for (int j = 0; j < 4; ++j) {
        const int base = j < int(goldBonus.size()) ? goldBonus[size_t(j)] : 0;
        // Added to the base sum, not to the last one drawn, so repeated refreshes do not pile up.
        curGoldBonus[size_t(j)] = base + Random::Range(lo, hi);
        if (j < int(goldBonusTxt.size()))
            Write(goldBonusTxt[size_t(j)], std::to_string(curGoldBonus[size_t(j)]));
    }
    // Also shows the bow again, so prize 4 pays a piece from here on.
    DrawBowPrize();
}

// ---- Back ----

void UIManager::PressedBackBtnCompleteBlackListPanel() {
    if (isRandomGift || awaitingPayment) return;
    for (Node* parent : {contentCompleteBlackList.Get()})
        if (parent)
            for (const auto& child : parent->Children()) Destroy(child.get());
    Show(completeBlackListPanel, false);
    // Negative stands for no prize: the next turn may stop anywhere, and trade and payment return
    // at once.
    giftRewarded = -2;
    spinOwed = false;
    for (int i = 0; i < kWheelPrizes; ++i) {
        Light(gift, i, false);
        if (Node* mark = Item(giftRewardedImg, i)) mark->SetActive(false);
    }
    GameController* gc = GameController::instance;
    // Survival goes on to its next level without the rate panel or the home screen; a callback
    // that is set takes precedence over the SurvivalUI instance.
    if (completeFromSurvival || (gc && gc->modePlay == Mode::Survival)) {
        if (onNextLevelSurvival)
            onNextLevelSurvival();
        else if (SurvivalUI* survival = SurvivalUI::instance)
            survival->OnNextLevelSurvival();
        return;
    }
    // Asks at play counts that are multiples of 5, 0 included, while IsRate is 0.
    if (gc && gc->countPlay % 5 == 0 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0) OpenRatePanel();
    UpdateListOutfitUnlockeds();
    OnHome();
}

}  // namespace kelvo
