// The built-in player's use of the reward panels: the day's video chain (it waits out each
// reward break and answers Equip or No thanks by a seeded choice), the one-time gifts, the
// missions (every claimable mission on every weekday with a badge, then the weekly prize), the
// completion panel of a black list (the free refresh, the spin, the trade answered by a seeded
// choice, the one spin again, back) and now and then a look at the black list from the menu.
// Every tap is on a shown button that a touch at its centre reaches.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "meta/DailyBonusManager.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// Seconds between two visits of the same menu button.
constexpr float kMissionsEvery = 45;
constexpr float kVideoBonusEvery = 60;
constexpr float kBlackListEvery = 150;

bool Shown(const Handle<Node>& n) {
    return n && n->ActiveInHierarchy();
}

template <class T>
Node* NodeOf(const Handle<T>& h) {
    if constexpr (std::is_same_v<T, Node>)
        return h.Get();
    else
        return h ? h->node : nullptr;
}

}  // namespace

Node* AutoPlayer::Pressable(Node* n) {
    if (!n || !n->ActiveInHierarchy()) return nullptr;
    if (const auto* b = n->GetComponent<Button>(); b && !b->IsInteractable()) return nullptr;
    return OnTop(*n) ? n : nullptr;
}

Node* AutoPlayer::CompletionPanelButton(UIManager& ui) {
    if (!Shown(ui.completeBlackListPanel)) {
        refreshedWheel_ = spunAgain_ = false;
        tradeChoice_ = -1;
        return nullptr;
    }
    if (Shown(ui.tradeCompleteBlackList)) {
        if (tradeChoice_ < 0) tradeChoice_ = Random::Range(0, 2);
        return Pressable(NodeOf(tradeChoice_ == 1 ? ui.yesTradeBtn : ui.noTradeBtn));
    }
    tradeChoice_ = -1;
    if (ui.isRandomGift || ui.awaitingPayment) return nullptr;  // the wheel turns, or pays
    if (!refreshedWheel_)
        if (Node* free = Pressable(NodeOf(ui.freeRefreshCompleteBlackList))) return free;
    if (Node* spin = Pressable(NodeOf(ui.spinCompleteBlackList))) return spin;
    if (!spunAgain_)
        if (Node* again = Pressable(NodeOf(ui.spinAgain))) return again;
    return Pressable(NodeOf(ui.backCompleteBlackList));
}

Node* AutoPlayer::MissionPanelButton(DailyBonusManager& daily) {
    if (Shown(daily.GetGiftDailyMissionPanel))
        return Pressable(NodeOf(daily.claimGiftDailyMissionBtn));
    if (!Shown(daily.dailyMissionPanel)) {
        missionTabsSeen_.clear();
        return nullptr;
    }
    for (const Handle<Button>& claim : daily.getGoldMissionButtons)
        if (Node* n = Pressable(NodeOf(claim))) return n;
    // Another weekday with a badge has a mission to claim; each tab once per opening.
    for (int d = 0; d < int(daily.notiGiftMission.size()); ++d) {
        if (d == daily.curMissionDay || !Shown(daily.notiGiftMission[size_t(d)])) continue;
        if (std::find(missionTabsSeen_.begin(), missionTabsSeen_.end(), d) !=
            missionTabsSeen_.end())
            continue;
        if (d < int(daily.dayTabMission.size()))
            if (Node* tab = Pressable(NodeOf(daily.dayTabMission[size_t(d)]))) return tab;
    }
    if (Node* prize = Pressable(NodeOf(daily.rewardBtn))) return prize;
    // The score bar runs for two seconds after a claim; the prize lights at its end.
    if (missionPanelSeconds_ < 3.0f) return nullptr;
    return Pressable(NodeOf(daily.backBtnDailyMissionPanel));
}

Node* AutoPlayer::VideoBonusButton(UIManager& ui) {
    if (Shown(ui.getVideoRewardPanel)) {
        if (rewardChoice_ < 0) rewardChoice_ = Random::Range(0, 2);
        return Pressable(NodeOf(rewardChoice_ == 1 ? ui.equipGetVideoRewardPanel
                                                   : ui.noThanksGetVideoRewardPanel));
    }
    rewardChoice_ = -1;
    if (!Shown(ui.watchAdsBonusPanel)) return nullptr;
    const GameController* gc = GameController::instance;
    const int step = gc ? gc->countWatchAdsBonus : 5;
    if (step < 5 && ui.curBonusWatAdsBonusPanel != step &&
        step < int(ui.btnTabWatchAdsBonusPanel.size()))
        if (Node* tab = Pressable(NodeOf(ui.btnTabWatchAdsBonusPanel[size_t(step)]))) return tab;
    if (Node* watch = Pressable(NodeOf(ui.raycastWatchAdsBonusPanel))) return watch;
    return Pressable(NodeOf(ui.backBtnWatchAdsBonusPanel));
}

Node* AutoPlayer::MenuRewardButton(UIManager& ui, DailyBonusManager* daily) {
    if (!Shown(ui.mainPanel)) return nullptr;
    const GameController* gc = GameController::instance;
    const double now = Time::unscaledTime;
    if (daily && Shown(daily->haveGiftMission) && now >= nextMissions_)
        if (Node* n = Pressable(NodeOf(ui.missionButton))) return n;
    if (gc && gc->countWatchAdsBonus < 5 && now >= nextVideoBonus_)
        if (Node* n = Pressable(NodeOf(ui.watchAdsBonusIcon))) return n;
    if (now >= nextBlackList_)
        if (Node* n = Pressable(NodeOf(ui.blackListButton))) return n;
    return nullptr;
}

Node* AutoPlayer::RewardButton(bool& busy) {
    busy = false;
    // A reward break is a video playing: a person waits it out.
    if (BridgeController::Get().ShowingBreak()) {
        busy = true;
        return nullptr;
    }
    UIManager* ui = UIManager::instance;
    if (!ui) return nullptr;
    DailyBonusManager* daily = DailyBonusManager::instance;
    if (daily && Shown(daily->dailyMissionPanel))
        missionPanelSeconds_ += frameSeconds_;
    else
        missionPanelSeconds_ = 0;
    if (Node* n = VideoBonusButton(*ui)) return n;
    if (Shown(ui->recompensePanel))
        if (Node* n = Pressable(NodeOf(ui->okRecompensePanel))) return n;
    if (Shown(ui->noelRewardPanel)) {
        if (Node* n = Pressable(NodeOf(ui->okNoelRewardPanel))) return n;
        if (Node* n = Pressable(NodeOf(ui->backBtnNoelPanel))) return n;
    }
    // While one of these panels is up nothing else is tapped: it is left by its own buttons
    // (the wheel turns, the score bar runs, a prize panel comes and goes meanwhile).
    if (Node* n = CompletionPanelButton(*ui)) return n;
    if (Shown(ui->completeBlackListPanel)) busy = true;
    if (daily) {
        if (Node* n = MissionPanelButton(*daily)) return n;
        if (Shown(daily->dailyMissionPanel) || Shown(daily->GetGiftDailyMissionPanel)) busy = true;
    }
    if (busy) return nullptr;
    if (Shown(ui->blackListPanel)) {
        busy = true;  // its back button comes once the stamps have landed
        return Pressable(NodeOf(ui->backBtnBlackList));
    }
    return MenuRewardButton(*ui, daily);
}

void AutoPlayer::RewardTapped(Node& button) {
    const UIManager* ui = UIManager::instance;
    const DailyBonusManager* daily = DailyBonusManager::instance;
    if (!ui) return;
    // A menu button is used again only after a while: a panel with nothing left to take is
    // not opened again and again.
    const double now = Time::unscaledTime;
    if (&button == NodeOf(ui->missionButton)) nextMissions_ = now + kMissionsEvery;
    if (&button == NodeOf(ui->watchAdsBonusIcon)) nextVideoBonus_ = now + kVideoBonusEvery;
    if (&button == NodeOf(ui->blackListButton)) nextBlackList_ = now + kBlackListEvery;
    if (&button == NodeOf(ui->freeRefreshCompleteBlackList)) refreshedWheel_ = true;
    if (&button == NodeOf(ui->spinAgain)) spunAgain_ = true;
    if (daily)
        for (int d = 0; d < int(daily->dayTabMission.size()); ++d)
            if (&button == NodeOf(daily->dayTabMission[size_t(d)])) missionTabsSeen_.push_back(d);
}

}  // namespace kelvo
