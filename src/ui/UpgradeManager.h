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

    /// The highest level a bow or an outfit can reach.
    static constexpr int kMaxLevel = 6;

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

    /// The level of a bow (0 for an id outside the catalogue).
    int BowLevelOf(int id) const;
    /// Pieces held of a bow (0 for an id outside the catalogue).
    int BowPieceOf(int id) const;
    /// The level of an outfit by index (0 outside the catalogue).
    int OutfitLevelOf(int index) const;
    /// True when the bow holds the pieces for its next level and is not at the top.
    bool CanUpgradeBow(int id) const;

    /// Spends the pieces of the bow's next level and raises it: its first 3 × level + 3
    /// entries leave "BowUnlocked" (the bow itself stays), "BowLevel" and "BowUnlocked" are
    /// stored. Does nothing (false) without enough pieces or at the top level.
    bool UpgradeBow(int ID);
    /// Raises an outfit's level by one and stores "OutfitLevel"; nothing (false) at the top
    /// level or for an index outside the catalogue. The price is the outfit store's.
    bool UpgradeOutfit(int ID);

    /// Reads a saved level array for `count` items: a damaged one is logged with its text and
    /// replaced by zeros, a short one is padded with zeros (an older save keeps its levels),
    /// levels outside 0 to 6 read as the nearest bound. Stored again when anything changed.
    static std::vector<int> LoadLevels(const char* key, int count);
};

}  // namespace kelvo
