// The buttons of the black list, the reward wheel, the video bonus and the one-time gifts, wired
// to their handlers when the menu starts.
#include <functional>

#include "meta/DailyBonusManager.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// An empty handle is skipped, so a scene without one of these buttons still gets the others wired.
void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

}  // namespace

// The handlers capture this, so the UI manager must outlive the listeners it adds here.
void UIManager::WireRewardPanels() {
    Wire(backBtnBlackList, [this] { PressedBackBtnBlackListPanel(); });
    Wire(spinCompleteBlackList, [this] { PressedClaimBtnCompleteBlackList(); });
    // The free and the video refresh share one handler, which gets no argument telling which
    // button was pressed.
    Wire(freeRefreshCompleteBlackList, [this] { PressedRefreshBtnCompleteBlackListPanel(); });
    Wire(watchAdsRefreshCompleteBlackList, [this] { PressedRefreshBtnCompleteBlackListPanel(); });
    Wire(spinAgain, [this] { PressedSpinAgainCompleteBlackListPanel(); });
    Wire(backCompleteBlackList, [this] { PressedBackBtnCompleteBlackListPanel(); });
    Wire(yesTradeBtn, [this] { PressedYesTrade(); });
    Wire(noTradeBtn, [this] { PressedNoTrade(); });
    // The index is captured by value, so each tab keeps its own number. A reference would point at
    // a loop variable that is gone by the time of the press. The number of tabs comes from the
    // scene's list, and the handler itself rejects an index outside its range.
    for (int i = 0; i < int(btnTabWatchAdsBonusPanel.size()); ++i)
        Wire(btnTabWatchAdsBonusPanel[size_t(i)], [this, i] { PressedTabBtnWatchAdsBonusPanel(i); });
    Wire(raycastWatchAdsBonusPanel, [this] { PressedWatchAdsBonusBtn(); });
    Wire(leftBtnWatchAdsBonusPanel, [this] { PressedLeftBtnWatchAdsBonusPanel(); });
    Wire(rightBtnWatchAdsBonusPanel, [this] { PressedRightBtnWatchAdsBonusPanel(); });
    Wire(backBtnWatchAdsBonusPanel, [this] { PressedBackWatchAdsBonusPanel(); });
    Wire(equipGetVideoRewardPanel, [this] { PressedEquipGetVideoRewardPanel(); });
    Wire(noThanksGetVideoRewardPanel, [this] { PressedNoThanksGetVideoRewardPanel(); });
    Wire(okRecompensePanel, [this] { PressedOkRecompensePanel(); });
    Wire(okNoelRewardPanel, [this] { PressedOkNoelRewardPanel(); });
    Wire(backBtnNoelPanel, [this] { PressedBackBtnNoelPanel(); });
    // The daily bonus manager is looked up at each press, so it need not exist when the buttons
    // are wired.
    Wire(missionButton, [] {
        if (DailyBonusManager* daily = DailyBonusManager::instance) daily->PressedBtnMissionMainPanel();
    });
}

}  // namespace kelvo
