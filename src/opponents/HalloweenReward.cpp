/*
 * Turns one random draw into a Halloween kill reward and pays it. HalloweenRewardFor is the pure
 * table from draw to reward, and PayHalloweenRewardFor acts on its answer, so a chosen draw can be
 * paid without chance. Saved counters are tested before anything is spawned, and the running mode
 * is told what was given.
 */
#include "opponents/HalloweenReward.h"

#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "modes/ModeHalloweenManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// An item is still given while its day's counter reads this or less.
constexpr int kLastItemBelowCap = ModeHalloweenManager::kItemCap - 1;

void RefreshItemButtons() {
    if (UIManager* ui = UIManager::instance) {
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
    }
}

// Null unless the game is in Halloween mode, so callers must test it even when a mode manager
// exists.
ModeHalloweenManager* RunningMode() {
    GameController* gc = GameController::instance;
    if (!gc || gc->modePlay != Mode::Halloween) return nullptr;
    return ModeHalloweenManager::instance;
}

void PayItem(StickMan& from, TypeItemEffect type, const char* counterKey) {
    // At the cap the kill pays nothing, with no other reward in its place; this comes before the
    // mode check, so no warning is logged then.
    if (PlayerPrefs::GetInt(counterKey) > kLastItemBelowCap) return;
    ModeHalloweenManager* mode = RunningMode();
    if (!mode) {
        Log::Warn("a Halloween item was won outside the Halloween mode; nothing is thrown");
        return;
    }
    mode->SpawnItemEffect(type, from.transform->GetPosition());
    if (type == TypeItemEffect::Shield)
        mode->AddShield();
    else
        mode->AddHeal();
}

}  // namespace

HalloweenReward HalloweenRewardFor(int draw, bool isWaveArcher) {
    // Draws 97 to 99 give a shield and 94 to 96 a heal, 3 percent each. The coin steps below share
    // the other 94 draws: 55 pay 2, 28 pay 5, 5 pay 10, 3 pay 20, 2 pay 30, and 93 alone keeps the
    // 50.
    if (draw >= 97) return {HalloweenRewardKind::Shield, 0};
    if (draw >= 94) return {HalloweenRewardKind::Heal, 0};
    int coins = 50;
    if (draw <= 54)
        coins = 2;
    else if (draw <= 82)
        coins = 5;
    else if (draw <= 87)
        coins = 10;
    else if (draw <= 90)
        coins = 20;
    else if (draw <= 92)
        coins = 30;
    // Whole-number division: 2 coins stay 2, 5 become 6 and 50 become 60.
    if (isWaveArcher) coins += coins / 5;
    return {HalloweenRewardKind::Coins, coins};
}

void PayHalloweenReward(StickMan& from, bool isWaveArcher) {
    PayHalloweenRewardFor(from, Random::Range(0, 100), isWaveArcher);
}

void PayHalloweenRewardFor(StickMan& from, int draw, bool isWaveArcher) {
    const HalloweenReward reward = HalloweenRewardFor(draw, isWaveArcher);
    switch (reward.kind) {
        case HalloweenRewardKind::Coins:
            if (PlayerPrefs::GetInt(SaveKeys::Goldhalloween) >= ModeHalloweenManager::kGoldCap)
                return;
            // Each flying coin credits itself through the coin counter when it lands.
            from.SpawnCoinEffect(reward.coins);
            RefreshItemButtons();
            // The coins above fly in any mode, but they count toward the day's gold only while the
            // Halloween mode runs.
            if (ModeHalloweenManager* mode = RunningMode()) mode->AddGold(reward.coins);
            return;
        case HalloweenRewardKind::Heal:
            PayItem(from, TypeItemEffect::Heal, SaveKeys::HealHalloween);
            return;
        case HalloweenRewardKind::Shield:
            PayItem(from, TypeItemEffect::Shield, SaveKeys::ShieldHalloween);
            return;
    }
}

}  // namespace kelvo
