// The video bonus: five rewarded videos a day, each paying a piece of one of today's five bonus
// bows with extras; the panel that shows what a video gave; and the two one-time gifts that may
// follow (the compensation gift and the Christmas gift).
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "meta/LanguageManager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

// Writes the event to the local log as well as to the bridge, so it can be followed without the
// service.
void LogGameEvent(const std::string& name) {
    Log::Info("event ", name);
    BridgeController::Get().LogEvent(name);
}

namespace {

// Length of the daily chain. The extras table, the lock texts and the saved bow list all hold this
// many entries, and DrawBonusBows must return as many.
constexpr int kSteps = 5;

// The watch button looks pressable only on the tab of the current step.
void DimWatchButton(Button& watch, bool dim) {
    // A button without a child of that name is left as it is.
    if (Node* cover = watch.node->FindDeep("dim")) cover->SetActive(dim);
}

// Amounts paid beside the bow piece; zero means that kind is not given.
struct VideoStep {
    int heal, shield, coins;
};
// What each video of the chain gives beside its bow piece.
constexpr VideoStep kStepExtras[kSteps] = {
    {1, 0, 35}, {0, 1, 50}, {1, 1, 0}, {2, 2, 0}, {0, 3, 200}};

// Falls back to the built-in English, so callers get a valid reference even without a language
// manager.
const ContentLanguage& Words() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current();
    return BuiltInEnglish();
}

// Guarded list access: an index outside the list and a handle that resolves to nothing both give
// null, so a scene with fewer tabs than steps does no harm.
template <class T>
T* Item(const std::vector<Handle<T>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

void Pulse(Node* n, bool on) {
    if (!n) return;
    // The old tween must go before the scale is reset, or it would go on changing the scale and a
    // second pulse would run on top of it. The loop below has no end, so stopping also goes
    // through here.
    Tweens::Kill(n);
    n->transform.localScale = Vec3(1, 1, 1);
    if (on) Tweens::Scale(n, 1.08f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

// The list must not be empty. The upper bound is its size, which Range has to exclude for the
// index to stay inside.
int PickFrom(const std::vector<int>& ids) {
    return ids[size_t(Random::Range(0, int(ids.size())))];
}

// A missing controller or an id outside its list gives a plain label such as "Bow 7" instead of
// failing.
std::string BowName(int id) {
    const GameController* gc = GameController::instance;
    if (gc && id >= 0 && id < int(gc->bows.size())) return gc->bows[size_t(id)].name;
    return "Bow " + std::to_string(id);
}

// Raises the controller's count and saves the new total together, so the two stay equal. A zero
// amount skips both the change and the write.
void AddItems(int heal, int shield) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    if (heal) {
        gc->heal += heal;
        PlayerPrefs::SetInt(SaveKeys::Heal, gc->heal);
    }
    if (shield) {
        gc->shield += shield;
        PlayerPrefs::SetInt(SaveKeys::Shield, gc->shield);
    }
}

}  // namespace

// Draws one bow from each of four pools and a second one from the third pool. The pools share no
// id and the first silver pick is removed before the next, so the five bows differ. The position
// matters: it is the step at which that bow is paid.
std::vector<int> UIManager::DrawBonusBows() {
    std::vector<int> bows;
    bows.push_back(Random::Range(0, 6));
    bows.push_back(PickFrom({6, 7, 9, 10, 11}));
    std::vector<int> silver = {12, 13, 14, 15, 16};
    const int second = PickFrom(silver);
    bows.push_back(second);
    // The pick came from this very list, so the search finds it and erase gets a valid position.
    silver.erase(std::find(silver.begin(), silver.end(), second));
    bows.push_back(PickFrom(silver));
    bows.push_back(PickFrom({18, 19, 20, 21, 23}));
    return bows;
}

void UIManager::ShowWatchAdsBonusIcons() {
    const GameController* gc = GameController::instance;
    // Without a controller the count is unknown, and the icons are shown.
    const bool videosLeft = !gc || gc->countWatchAdsBonus < kSteps;
    Show(watchAdsBonusIcon, videosLeft);
    Show(watchAdsBonusIconWinPanel, videosLeft);
    Show(watchAdsBonusIconLosePanel, videosLeft);
}

// ---- The video-bonus panel ----

void UIManager::ShowWatchAdsBonusPanel() {
    OnStartWatchAdsBonusPanel();
}

void UIManager::PressedWatchAdsBonusMainPanel() {
    OnStartWatchAdsBonusPanel();
}

// Rebuilds the panel from the saved count: the current step's tab is opened and pulses, earlier
// tabs show as used, and later ones as still to come. It also loads the day's bows, and it shows
// the panel last, when its contents are complete.
void UIManager::OnStartWatchAdsBonusPanel() {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    // With the return below, the clamp matters for a negative count, which opens the first tab.
    const int step = std::clamp(gc->countWatchAdsBonus, 0, kSteps - 1);
    if (gc->countWatchAdsBonus >= kSteps) return;  // every video of the day is watched
    curBonusWatAdsBonusPanel = step;
    idBowBonusWatAdsBonusPanel = PrefsArray::GetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel);
    for (int i = 0; i < kSteps; ++i) {
        const bool current = i == step;
        Show(Item(contentWatchAdsBonusPanel, i) ? contentWatchAdsBonusPanel[size_t(i)]
                                                : Handle<Node>(),
             current);
        Show(Item(glowBtntWatchAdsBonusPanel, i) ? glowBtntWatchAdsBonusPanel[size_t(i)]
                                                 : Handle<Node>(),
             current);
        if (Button* tab = Item(btnTabWatchAdsBonusPanel, i)) Pulse(tab->node, current);
        // The two marks exclude each other: with step 2, tabs 0 and 1 get the second mark, and
        // tabs 2 to 4 the first.
        if (Node* n = Item(claimTabWatchAdsBonusPanel, i)) n->SetActive(current || i > step);
        if (Node* n = Item(unClaimTabWatchAdsBonusPanel, i)) n->SetActive(!current && i < step);
    }
    Show(txtWatchAdsBonusPanel ? Handle<Node>(txtWatchAdsBonusPanel->node) : Handle<Node>(), false);
    Show(maskWatchAdsBonusPanel, false);
    if (Button* watch = raycastWatchAdsBonusPanel.Get()) {
        watch->interactable = true;
        Pulse(watch->node, true);
        DimWatchButton(*watch, false);
    }
    const bool bad =
        idBowBonusWatAdsBonusPanel.size() != size_t(kSteps) ||
        std::any_of(idBowBonusWatAdsBonusPanel.begin(), idBowBonusWatAdsBonusPanel.end(),
                    [](int id) { return id < 0 || id >= BowCatalogue::kBowCount; });
    // An empty list just means that no bows are drawn yet, so an error is logged only for a list
    // that holds something unusable.
    if (!idBowBonusWatAdsBonusPanel.empty() && bad)
        Log::Error("\"IDBowBonusWatAdsBonusPanel\" does not hold five bows of the catalogue; ",
                   "today's bonus bows are drawn again");
    if (bad) {
        idBowBonusWatAdsBonusPanel = DrawBonusBows();
        std::string list;
        for (int id : idBowBonusWatAdsBonusPanel) list += std::to_string(id) + " ";
        Log::Info("bowBonus ", list);
        // Saved at once, so opening the panel again offers the same bows.
        PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, idBowBonusWatAdsBonusPanel);
    }
    // Must follow the check above, which makes sure the list has five entries to index.
    for (int i = 0; i < kSteps; ++i)
        if (Text* t = Item(bowNameWatchAdsBonusPanel, i))
            t->text = BowName(idBowBonusWatAdsBonusPanel[size_t(i)]);
    if (Button* left = leftBtnWatchAdsBonusPanel.Get()) left->node->SetActive(step != 0);
    if (Button* right = rightBtnWatchAdsBonusPanel.Get())
        right->node->SetActive(step != kSteps - 1);
    Show(watchAdsBonusPanel, true);
}

// Moves the selection and sets the watch button for the new tab. The old tab is switched off
// before the new one is switched on, so pressing the open tab again leaves it on.
void UIManager::PressedTabBtnWatchAdsBonusPanel(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= kSteps) return;
    const int old = curBonusWatAdsBonusPanel;
    Show(Item(contentWatchAdsBonusPanel, old) ? contentWatchAdsBonusPanel[size_t(old)]
                                              : Handle<Node>(),
         false);
    Show(Item(glowBtntWatchAdsBonusPanel, old) ? glowBtntWatchAdsBonusPanel[size_t(old)]
                                               : Handle<Node>(),
         false);
    if (Button* tab = Item(btnTabWatchAdsBonusPanel, old)) Pulse(tab->node, false);
    curBonusWatAdsBonusPanel = tabIndex;
    Show(Item(contentWatchAdsBonusPanel, tabIndex) ? contentWatchAdsBonusPanel[size_t(tabIndex)]
                                                   : Handle<Node>(),
         true);
    Show(Item(glowBtntWatchAdsBonusPanel, tabIndex) ? glowBtntWatchAdsBonusPanel[size_t(tabIndex)]
                                                    : Handle<Node>(),
         true);
    if (Button* tab = Item(btnTabWatchAdsBonusPanel, tabIndex)) Pulse(tab->node, true);
    if (Button* left = leftBtnWatchAdsBonusPanel.Get()) left->node->SetActive(tabIndex != 0);
    if (Button* right = rightBtnWatchAdsBonusPanel.Get())
        right->node->SetActive(tabIndex != kSteps - 1);
    const GameController* gc = GameController::instance;
    const int step = gc ? gc->countWatchAdsBonus : 0;
    Text* lock = txtWatchAdsBonusPanel.Get();
    Button* watch = raycastWatchAdsBonusPanel.Get();
    // Only the current step's tab can be watched. Once all five are done the count is 5, no tab
    // matches, and every tab stays masked.
    if (tabIndex == step) {
        if (lock) lock->node->SetActive(false);
        Show(maskWatchAdsBonusPanel, false);
        if (watch) {
            watch->interactable = true;
            Pulse(watch->node, true);
            DimWatchButton(*watch, false);
        }
        return;
    }
    if (watch) {
        watch->interactable = false;
        Pulse(watch->node, false);
        DimWatchButton(*watch, true);
    }
    Show(maskWatchAdsBonusPanel, true);
    if (lock) {
        const ContentLanguage& w = Words();
        // The first entry is null because tab 0 never lies ahead of the current step.
        const std::string* texts[kSteps] = {nullptr, &w.lockIronVideo, &w.lockBronzeVideo,
                                            &w.lockSilverVideo, &w.lockGoldVideo};
        // The lock text is for steps still ahead: at step 2, tab 4 shows the gold text, while tab
        // 1, already watched, is masked without one.
        lock->node->SetActive(tabIndex > step && texts[tabIndex]);
        if (tabIndex > step && texts[tabIndex]) lock->text = *texts[tabIndex];
    }
}

void UIManager::PressedLeftBtnWatchAdsBonusPanel() {
    // Steps through the tab handler, so arrows and tabs share one path; at the first tab nothing
    // happens.
    if (curBonusWatAdsBonusPanel > 0) PressedTabBtnWatchAdsBonusPanel(curBonusWatAdsBonusPanel - 1);
}

void UIManager::PressedRightBtnWatchAdsBonusPanel() {
    if (curBonusWatAdsBonusPanel < kSteps - 1)
        PressedTabBtnWatchAdsBonusPanel(curBonusWatAdsBonusPanel + 1);
}

// Plays the video for the current step only. The step is captured at the press and compared again
// when the reward comes, since the count may have moved on by then.
void UIManager::PressedWatchAdsBonusBtn() {
    const GameController* gc = GameController::instance;
    if (!gc || curBonusWatAdsBonusPanel != gc->countWatchAdsBonus ||
        gc->countWatchAdsBonus >= kSteps)
        return;
    const int step = gc->countWatchAdsBonus;
    BridgeController::Get().ShowRewarded("bonuscoin_reward", [this, step] {
        const GameController* gc = GameController::instance;
        // A second reward for the same step (or one after the day turned) pays nothing.
        if (!gc || gc->countWatchAdsBonus != step) return;
        PlayerPrefs::SetInt(SaveKeys::WatchAds, PlayerPrefs::GetInt(SaveKeys::WatchAds) + 1);
        // True marks a step paid from the offers panel, so that closing the reward panel leads
        // back there while videos are left.
        GetVideoRewardWatchAdsBonusPanel(true);
        Show(watchAdsBonusPanel, false);
    });
}

void UIManager::PressedBackWatchAdsBonusPanel() {
    // Leaving by the back button ends the round of videos, so the flag is cleared before the gifts
    // are offered.
    isOpenWatchAdsPanel = false;
    Show(watchAdsBonusPanel, false);
    RunGiftChainAfterVideoBonus();
}

// ---- Paying a step ----

void UIManager::GetVideoRewardWatchAdsBonusPanel(bool isOpenWatchAds) {
    // Pays the current step and moves the chain on. The count is raised after the payment because
    // the bow, the extras and the event all belong to the step before the rise.
    GameController* gc = GameController::instance;
    if (!gc) return;
    const int s = gc->countWatchAdsBonus;
    if (s < 0 || s >= kSteps) return;
    // Without a full list in memory, five bows are drawn and saved, so the index below is valid.
    if (idBowBonusWatAdsBonusPanel.size() != size_t(kSteps)) {
        idBowBonusWatAdsBonusPanel = DrawBonusBows();
        PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, idBowBonusWatAdsBonusPanel);
    }
    const int bow = idBowBonusWatAdsBonusPanel[size_t(s)];
    GiveBowPiece(bow);
    // Must be set before the reward panel opens, because the panel reads its step from here and
    // not from the count.
    lastVideoBonusStep = s;
    OnStartGetVideoRewardPanel();
    // The event counts steps from 0 and carries the bow twice: step 2 with bow 14 gives
    // "CountWatch_2_14_14". The log line at the end counts from 1 and calls the same step 3 of 5.
    if (isOpenWatchAds)
        LogGameEvent("CountWatch_" + std::to_string(s) + "_" + std::to_string(bow) + "_" +
                     std::to_string(bow));
    const VideoStep extras = kStepExtras[s];
    AddItems(extras.heal, extras.shield);
    if (extras.coins) RunEffectGold(extras.coins, true);
    gc->countWatchAdsBonus = s + 1;
    PlayerPrefs::SetInt(SaveKeys::CountWatchAdsBonus, gc->countWatchAdsBonus);
    // True after the fifth video, when the count reaches 5: the offer icons go away, and the
    // cleared flag sends the player on to the gifts instead of back to the offers.
    if (gc->countWatchAdsBonus > 4) {
        ShowWatchAdsBonusIcons();
        isOpenWatchAdsPanel = false;
    } else {
        isOpenWatchAdsPanel = isOpenWatchAds;
    }
    Log::Info("video bonus ", s + 1, " of 5: a piece of bow ", bow);
}

void UIManager::OnStartGetVideoRewardPanel() {
    const int s = lastVideoBonusStep;
    if (s < 0 || s >= kSteps) return;
    // Two slots are enough because each step gives exactly two kinds of extra. Step 0 shows "+35"
    // and "x1" heal, step 1 shows "x1" shield and "+50". A step with three kinds would leave one
    // unseen.
    const VideoStep e = kStepExtras[s];
    // First slot: coins on the first step, else the shields; second: heals, or coins.
    const bool coinsFirst = s == 0;
    Show(coin1GetVideoRewardPanel, coinsFirst);
    Show(shieldGetVideoRewardPanel, !coinsFirst);
    Write(shieldBonusGetVideoRewardPanel,
          coinsFirst ? "+" + std::to_string(e.coins) : "x" + std::to_string(e.shield));
    const bool coinsSecond = e.heal == 0;
    Show(healGetVideoRewardPanel, !coinsSecond);
    Show(coin2GetVideoRewardPanel, coinsSecond);
    Write(healBonusGetVideoRewardPanel,
          coinsSecond ? "+" + std::to_string(e.coins) : "x" + std::to_string(e.heal));
    const int bow =
        size_t(s) < idBowBonusWatAdsBonusPanel.size() ? idBowBonusWatAdsBonusPanel[size_t(s)] : 0;
    Write(bowNameGetVideoRewardPanel, BowName(bow));
    // The bow just given leaves the list of locked ones; if it is not there, nothing changes.
    bowlockeds.erase(std::remove(bowlockeds.begin(), bowlockeds.end(), bow), bowlockeds.end());
    if (SoundAndAudioManager* snd = SoundAndAudioManager::instance)
        snd->PlayAudio(snd->getNewWeapon);
    Show(getVideoRewardPanel, true);
}

namespace {

// Either answer of the new-bow panel goes on the same way: home refreshed, then back to the video
// offers when they were open, else on to the one-time gifts.
void LeaveVideoRewardPanel(UIManager& ui) {
    // Hidden first, so a second press on either button fails its visibility test.
    Show(ui.getVideoRewardPanel, false);
    ui.OnHome();
    if (ui.isOpenWatchAdsPanel)
        ui.OnStartWatchAdsBonusPanel();
    else
        ui.RunGiftChainAfterVideoBonus();
}

}  // namespace

// Works only while the reward panel is up, which makes a double press harmless.
void UIManager::PressedEquipGetVideoRewardPanel() {
    GameController* gc = GameController::instance;
    if (!gc || !getVideoRewardPanel || !getVideoRewardPanel->ActiveSelf()) return;
    // The payment has already raised the count, so the bow just won sits one step back. A count of
    // 0 gives -1: nothing is equipped, but the panel still closes.
    const int s = gc->countWatchAdsBonus - 1;
    if (s >= 0 && size_t(s) < idBowBonusWatAdsBonusPanel.size()) {
        gc->currentBow = idBowBonusWatAdsBonusPanel[size_t(s)];
        PlayerPrefs::SetInt(SaveKeys::CurBow, gc->currentBow);
    }
    LeaveVideoRewardPanel(*this);
}

void UIManager::PressedNoThanksGetVideoRewardPanel() {
    if (!getVideoRewardPanel || !getVideoRewardPanel->ActiveSelf()) return;
    LeaveVideoRewardPanel(*this);
}

// ---- The one-time gifts ----

void UIManager::RunGiftChainAfterVideoBonus() {
    const GameController* gc = GameController::instance;
    DailyBonusManager* daily = DailyBonusManager::instance;
    // The compensation needs a level above 1 and a flag that is still unset.
    if (PlayerPrefs::GetInt(SaveKeys::IsReceiveRecompense) == 0 && gc && gc->level > 1) {
        OnStartRecompense();
    } else if (PlayerPrefs::GetInt(SaveKeys::IsRewardNoel) == 0 && daily &&
               daily->CanRewardNoel()) {
        OnStartNoelReward();
    }
    // Written on each run, whether or not the gift was shown, so the first run is the only one
    // that can offer it.
    PlayerPrefs::SetInt(SaveKeys::IsReceiveRecompense, 1);
}

void UIManager::OnStartRecompense() {
    Show(recompensePanel, true);
}

void UIManager::PressedOkRecompensePanel() {
    // The panel's own switch guards the payment: it is hidden below, so a second press pays
    // nothing.
    if (!recompensePanel || !recompensePanel->ActiveSelf()) return;
    AddItems(2, 2);
    RunEffectGold(500, true);
    Show(recompensePanel, false);
    OnHome();
    DailyBonusManager* daily = DailyBonusManager::instance;
    // The gift chain stopped at the compensation, so the Christmas gift gets its turn here.
    if (PlayerPrefs::GetInt(SaveKeys::IsRewardNoel) == 0 && daily && daily->CanRewardNoel())
        OnStartNoelReward();
}

// Shows the panel in one of two states. When the gift can be claimed, the OK button works and the
// back button is hidden; otherwise the countdown and the back button appear and OK is disabled.
void UIManager::OnStartNoelReward() {
    if (PlayerPrefs::GetInt(SaveKeys::IsRewardNoel) == 1) return;
    Show(noelRewardPanel, true);
    // Both ways out of this panel bring the banner back.
    BridgeController::Get().HideBanner();
    DailyBonusManager* daily = DailyBonusManager::instance;
    const bool open = daily && daily->CanRewardNoel();
    Show(claimNoelRewardTxt, open);
    if (Button* ok = okNoelRewardPanel.Get()) ok->interactable = open;
    Show(eventIconNoelPanel, !open);
    if (Button* back = backBtnNoelPanel.Get()) back->node->SetActive(!open);
    Show(countdownNoelPanel ? Handle<Node>(countdownNoelPanel->node) : Handle<Node>(), !open);
}

void UIManager::PressedOkNoelRewardPanel() {
    DailyBonusManager* daily = DailyBonusManager::instance;
    // Checked again at the press, since the answer may have changed while the panel was open.
    if (PlayerPrefs::GetInt(SaveKeys::IsRewardNoel) == 1 || !daily || !daily->CanRewardNoel())
        return;
    AddItems(5, 5);
    OnStartEffectGoldGiftPanel(1000);
    Show(noelRewardPanel, false);
    OnHome();
    // This flag makes the gift a one-time one: the test above and OnStartNoelReward both refuse
    // once it is 1.
    PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 1);
    BridgeController::Get().ShowBanner();
}

void UIManager::PressedBackBtnNoelPanel() {
    // The flag is left alone, so going back does not use up the gift.
    Show(noelRewardPanel, false);
    BridgeController::Get().ShowBanner();
}

}  // namespace kelvo
