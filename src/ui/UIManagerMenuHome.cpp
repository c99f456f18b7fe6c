// The main menu's refresh: the level and best-score texts, the three collection bars and the
// two store badges.
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "game/BowCatalogue.h"
#include "game/GameController.h"
#include "meta/DailyBonusManager.h"
#include "meta/LanguageManager.h"
#include "game/SaveKeys.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManagerMenuWords.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

// The cached word when the language has been applied, else the table's own.
std::string CachedWord(std::string LanguageManager::*word, std::string ContentLanguage::*own) {
    if (LanguageManager* lm = LanguageManager::instance; lm && !(lm->*word).empty())
        return lm->*word;
    return MenuWords().*own;
}

void Fill(const Handle<Image>& bar, float share) {
    if (Image* image = bar.Get()) image->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

}  // namespace

void UIManager::SetLevelTxtMainPanel() {
    GameController* gc = GameController::instance;
    Text* label = levelTxtMainPanel.Get();
    if (!gc || !label) return;
    label->text = CachedWord(&LanguageManager::level, &ContentLanguage::level) +
                  " <color=yellow>" + std::to_string(gc->level) + "</color>";
}

void UIManager::SetBestScoreTxtMainPanel() {
    GameController* gc = GameController::instance;
    Text* label = bestScoreTxtMainPanel.Get();
    if (!gc || !label) return;
    label->text = CachedWord(&LanguageManager::best, &ContentLanguage::best) +
                  ": <color=yellow>" + std::to_string(gc->bestScore) + "</color>";
}

void UIManager::OnHome() {
    GameController* gc = GameController::instance;
    if (!gc) return;

    // The share of the current boss cycle already won.
    const int cycle = gc->endLv - gc->startLv + 1;
    Fill(progressBlackListMainPanel, cycle > 0 ? float(gc->level - gc->startLv) / float(cycle) : 0);

    // The collection of 35 bows: the store bows unless locked, the four special ones always,
    // the mission bow once it is won.
    const int missionBow = PlayerPrefs::GetInt(SaveKeys::IsRewarded) == 1 ? 1 : 0;
    Fill(progressBowStoreMainPanel,
         float(BowCatalogue::kBowCount - 1 - int(bowlockeds.size()) + missionBow) /
             float(BowCatalogue::kBowCount));

    // The 20 outfits: the owned ones and the two outside the missions.
    Fill(progressOutfitMainPanel, float(outfitUnlockeds.size() + 2) / 20.0f);

    if (Node* badge = noticeOutfitStore.Get()) badge->SetActive(SetNoticeOutfitStorePanel());
    if (Node* badge = noticeBowStore.Get()) badge->SetActive(SetNoticeBowStorePanel());
    if (DailyBonusManager* daily = DailyBonusManager::instance) daily->UpdateMissionIconOnHome();
}

bool UIManager::SetNoticeOutfitStorePanel() {
    GameController* gc = GameController::instance;
    UpgradeManager* upgrades = UpgradeManager::instance;
    if (!gc || !upgrades) return false;
    for (int id : outfitUnlockeds) {
        // Owned outfits are kept by store id, which is the catalogue index + 1.
        const int index = id - 1;
        if (index < 0 || size_t(index) >= upgrades->outfitLevel.size() ||
            size_t(index) >= costUpgradeOutfits.size())
            continue;
        const int level = upgrades->OutfitLevelOf(index);
        // An outfit at the top level has no upgrade left to call for.
        if (level >= UpgradeManager::kMaxLevel) continue;
        const long long cost = (1LL << level) * costUpgradeOutfits[size_t(index)];
        if (cost < gc->gold) return true;
    }
    return false;
}

bool UIManager::SetNoticeBowStorePanel() {
    UpgradeManager* upgrades = UpgradeManager::instance;
    if (!upgrades) return false;
    const size_t entries =
        std::min({size_t(BowCatalogue::kBowCount), upgrades->bowPiece.size(), upgrades->bowLevel.size()});
    for (size_t i = 0; i < entries; ++i)
        if (upgrades->CanUpgradeBow(int(i))) return true;
    return false;
}

void UIManager::UpdateBowLockeds() {
    bowlockeds.clear();
    for (int id = 0; id < BowCatalogue::kStoreBowCount; ++id)
        if (std::find(bowUnlockeds.begin(), bowUnlockeds.end(), id) == bowUnlockeds.end())
            bowlockeds.push_back(id);
}

}  // namespace kelvo
