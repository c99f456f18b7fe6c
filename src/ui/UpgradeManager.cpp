/*
 * Keeps the levels of bows and outfits and the pieces held of each bow, and spends those pieces on
 * upgrades. Awake reads both level arrays through LoadLevels, which repairs them and stores what
 * it changed. An upgrade checks its limits first, then changes memory and saves at once. Bow
 * pieces live in two places, `bowPiece` and the owned list shared with UIManager, and UpgradeBow
 * must take the same number from both.
 */
#include "ui/UpgradeManager.h"

#include <algorithm>

#include "game/BowCatalogue.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "ui/UIManager.h"

namespace kelvo {

// The state is read when the object wakes, so the menu's start, which counts the owned bows
// into `bowPiece`, always finds it ready.
void UpgradeManager::Awake() {
    // An instance that loses the claim keeps empty arrays, for which the getters below answer 0.
    if (!ClaimSingleInstance(this)) return;
    bowPiece.assign(size_t(BowCatalogue::kBowCount), 0);
    outfitLevel = LoadLevels(SaveKeys::OutfitLevel, outfitCount);
    bowLevel = LoadLevels(SaveKeys::BowLevel, BowCatalogue::kBowCount);
}

void UpgradeManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

std::vector<int> UpgradeManager::LoadLevels(const char* key, int count) {
    // Tells a first start, where zeros are stored quietly, from a damaged value, which is logged.
    const bool stored = PlayerPrefs::HasKey(key);
    const std::string text = stored ? PlayerPrefs::GetString(key) : std::string();
    std::vector<int> levels = PrefsArray::GetIntArray(key);
    bool changed = !stored;
    if (stored && levels.empty() && count > 0) {
        // GetIntArray has said the value is damaged; the text goes to the log so a player's
        // levels can still be recovered by hand.
        Log::Error("\"", key, "\" held \"", text, "\", which is not a level array; ", count,
                   " levels of 0 replace it");
        changed = true;
    }
    // An array longer than `count` keeps its extra levels.
    if (int(levels.size()) < count) {
        if (!levels.empty())
            Log::Info("\"", key, "\" holds ", levels.size(), " levels for ", count,
                      " items; the new items start at level 0");
        levels.resize(size_t(count), 0);
        changed = true;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // A stored 9 reads as 6 and a stored -2 as 0.
        const int level = std::clamp(levels[i], 0, kMaxLevel);
        if (level == levels[i]) continue;
        Log::Error("\"", key, "\" holds level ", levels[i], " for item ", i, "; it reads as ", level);
        levels[i] = level;
        changed = true;
    }
    if (changed) PrefsArray::SetIntArray(key, levels);
    return levels;
}

// Clamped again on reading, since `bowLevel` is public and can be changed after loading.
int UpgradeManager::BowLevelOf(int id) const {
    if (id < 0 || size_t(id) >= bowLevel.size()) return 0;
    return std::clamp(bowLevel[size_t(id)], 0, kMaxLevel);
}

int UpgradeManager::BowPieceOf(int id) const {
    if (id < 0 || size_t(id) >= bowPiece.size()) return 0;
    return bowPiece[size_t(id)];
}

int UpgradeManager::OutfitLevelOf(int index) const {
    if (index < 0 || size_t(index) >= outfitLevel.size()) return 0;
    return std::clamp(outfitLevel[size_t(index)], 0, kMaxLevel);
}

bool UpgradeManager::CanUpgradeBow(int id) const {
    if (id < 0 || size_t(id) >= bowLevel.size() || size_t(id) >= bowPiece.size()) return false;
    const int level = BowLevelOf(id);
    // One piece is held back because it is the bow itself: level 0 needs 3 and so 4 held, level 5
    // needs 18 and so 19 held.
    return level < kMaxLevel && BowPieceOf(id) - 1 >= PiecesForUpgrade(level);
}

bool UpgradeManager::UpgradeBow(int ID) {
    if (!CanUpgradeBow(ID)) {
        Log::Info("bow ", ID, " cannot be upgraded: ", BowPieceOf(ID), " pieces at level ",
                  BowLevelOf(ID));
        return false;
    }
    // Taken before the level rises, as the price depends on the old level.
    const int n = PiecesForUpgrade(BowLevelOf(ID));
    bowPiece[size_t(ID)] -= n;
    bowLevel[size_t(ID)] = BowLevelOf(ID) + 1;
    PrefsArray::SetIntArray(SaveKeys::BowLevel, bowLevel);
    // The pieces spent are the first n entries of the id in the owned list.
    std::vector<int> owned = UIManager::instance ? UIManager::instance->bowUnlockeds
                                                  : PrefsArray::GetIntArray(SaveKeys::BowUnlocked);
    // With n = 3 and ID = 3, the list {3, 5, 3, 3, 3} becomes {5, 3}: the order of the rest is
    // kept and one entry of the bow stays.
    int left = n;
    for (auto it = owned.begin(); it != owned.end() && left > 0;) {
        if (*it == ID) {
            it = owned.erase(it);
            --left;
        } else {
            ++it;
        }
    }
    // The menu's list is replaced too; otherwise it would still hold the spent pieces.
    if (UIManager::instance) UIManager::instance->bowUnlockeds = owned;
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, owned);
    return true;
}

bool UpgradeManager::UpgradeOutfit(int ID) {
    if (ID < 0 || size_t(ID) >= outfitLevel.size() || OutfitLevelOf(ID) >= kMaxLevel) return false;
    outfitLevel[size_t(ID)] = OutfitLevelOf(ID) + 1;
    PrefsArray::SetIntArray(SaveKeys::OutfitLevel, outfitLevel);
    return true;
}

KELVO_REGISTER_COMPONENT(UpgradeManager, "UpgradeManager", [](FieldReader& r, UpgradeManager& c) {
    r.Field("outfitCount", c.outfitCount);
    if (c.outfitCount < 0) r.Fail("outfitCount", "must not be negative");
});

}  // namespace kelvo
