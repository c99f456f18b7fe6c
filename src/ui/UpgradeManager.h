#pragma once
// UpgradeManager: the upgrade state of bows and outfits. Levels are saved; the pieces held of
// each bow are not: they are counted again from the owned bows at every start (one entry of
// "BowUnlocked" per piece).
#include <vector>

#include "platform/Component.h"

namespace kelvo {

class UpgradeManager : public Component {
public:
    /// The single instance, set by the first one that wakes.
    static inline UpgradeManager* instance = nullptr;

    /// Level 0 to 6 of each bow, by catalogue id ("BowLevel").
    std::vector<int> bowLevel;
    /// Pieces held of each bow, by catalogue id; one piece is the bow itself.
    std::vector<int> bowPiece;
    /// Level 0 to 6 of each outfit, by catalogue index ("OutfitLevel").
    std::vector<int> outfitLevel;
    /// Number of outfits in the catalogue (scene content).
    int outfitCount = 20;

    void Awake() override;
    void OnDestroy() override;

    /// Pieces needed to raise a bow from `level` to the next: 3 × level + 3.
    static int PiecesForUpgrade(int level) { return 3 * level + 3; }

private:
    /// Reads a saved level array; a missing or short one is replaced by zeros of full length
    /// and stored at once.
    static std::vector<int> LoadLevels(const char* key, int count);
};

}  // namespace kelvo
