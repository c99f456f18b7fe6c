// The rate panel: an ask to rate the game, with a reward when the scene says rating pays.
#include "ui/UIManager.h"

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "services/BridgeController.h"

namespace kelvo {

// The two wordings exclude each other: any non-zero coThuongRate shows the one for a paid rating,
// while zero or a missing GameController shows the other.
void UIManager::OpenRatePanel() {
    GameController* gc = GameController::instance;
    const bool rewarded = gc && gc->coThuongRate != 0;
    if (Node* wording = txtCoThuong.Get()) wording->SetActive(rewarded);
    if (Node* wording = txtKoThuong.Get()) wording->SetActive(!rewarded);
    if (Node* panel = ratePanel.Get()) panel->SetActive(true);
}

// Coins, the IsRate flag and closing the panel all wait for RateGame's callback. The flag is saved
// whether or not coins were paid.
void UIManager::PressedRateNowRatePanel() {
    BridgeController::Get().RateGame([this] {
        GameController* gc = GameController::instance;
        if (gc && gc->coThuongRate == 1)
            RunEffectGold(kCoinsForRate, true);
        PlayerPrefs::SetInt(SaveKeys::IsRate, 1);
        if (Node* panel = ratePanel.Get()) panel->SetActive(false);
    });
}

// Closes the panel without writing IsRate.
void UIManager::PressedLaterNowRatePanel() {
    if (Node* panel = ratePanel.Get()) panel->SetActive(false);
}

}  // namespace kelvo
