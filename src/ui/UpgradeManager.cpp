#include "ui/UpgradeManager.h"

#include "game/BowCatalogue.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

// The state is read when the object wakes, so the menu's start, which counts the owned bows
// into `bowPiece`, always finds it ready.
void UpgradeManager::Awake() {
    if (!ClaimSingleInstance(this)) return;
    bowPiece.assign(size_t(BowCatalogue::kBowCount), 0);
    outfitLevel = LoadLevels(SaveKeys::OutfitLevel, outfitCount);
    bowLevel = LoadLevels(SaveKeys::BowLevel, BowCatalogue::kBowCount);
}

void UpgradeManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

std::vector<int> UpgradeManager::LoadLevels(const char* key, int count) {
    std::vector<int> levels = PrefsArray::GetIntArray(key);
    if (int(levels.size()) < count) {
        // A fresh save has none; an older one may know fewer items than the catalogue has now.
        if (!levels.empty())
            Log::Info("\"", key, "\" holds ", levels.size(), " levels for ", count,
                      " items; a full array of zeros replaces it");
        levels.assign(size_t(count), 0);
        PrefsArray::SetIntArray(key, levels);
    }
    return levels;
}

KELVO_REGISTER_COMPONENT(UpgradeManager, "UpgradeManager", [](FieldReader& r, UpgradeManager& c) {
    r.Field("outfitCount", c.outfitCount);
    if (c.outfitCount < 0) r.Fail("outfitCount", "must not be negative");
});

}  // namespace kelvo
