// The black list: the bosses of the current cycle of campaign levels. A cycle is built from the
// level it starts at and nothing else, so the same level always gives the same bosses.
#include "ui/UIManager.h"

#include <vector>

#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace kelvo {

namespace {

/// Regular outfits, the ones a boss may wear.
constexpr int kBossOutfits = 18;

int CycleLength(int level) {
    if (level < 10) return 3;
    if (level < 22) return 4;
    return 5;
}

// Bosses of a higher tier carry bows with more arrows: one arrow below level 18, two in turn
// up to 35, two at once or three in turn up to 53, three at once from 54.
std::vector<int> BossBowsOfTier(const GameController& gc, int tier) {
    switch (tier) {
        case 0: return gc.bow1;
        case 1: return gc.bow2Discrete;
        case 2: {
            std::vector<int> bows = gc.bow2Together;
            bows.insert(bows.end(), gc.bow3Discrete.begin(), gc.bow3Discrete.end());
            return bows;
        }
        default: return gc.bow3Together;
    }
}

int PositiveModulo(int value, int size) {
    const int m = value % size;
    return m < 0 ? m + size : m;
}

}  // namespace

UIManager::BlackListCycle UIManager::MakeBlackListCycle(int level) {
    BlackListCycle cycle;
    const int n = CycleLength(level);
    cycle.startLv = level;
    cycle.endLv = level + n - 1;
    const GameController* gc = GameController::instance;
    std::vector<int> bows = gc ? BossBowsOfTier(*gc, std::max(0, level) / 18) : std::vector<int>();
    if (bows.empty()) {
        // A catalogue without bows of the tier still has its first bow for every boss.
        Log::Error("no store bow fits the bosses of level ", level, "; they carry bow 0");
        bows.push_back(0);
    }
    for (int i = 0; i < n; ++i) {
        const int k = i + level - 1;
        cycle.bows.push_back(bows[size_t(PositiveModulo(k, int(bows.size())))]);
        cycle.outfits.push_back(PositiveModulo(k, kBossOutfits));
    }
    return cycle;
}

void UIManager::RandomBlackList() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    BlackListCycle cycle = MakeBlackListCycle(gc->level);
    gc->startLv = cycle.startLv;
    PlayerPrefs::SetInt(SaveKeys::StartLv, gc->startLv);
    gc->endLv = cycle.endLv;
    PlayerPrefs::SetInt(SaveKeys::EndLv, gc->endLv);
    bowBlackLists = std::move(cycle.bows);
    outfitBlackLists = std::move(cycle.outfits);
    PrefsArray::SetIntArray(SaveKeys::BowBoss, bowBlackLists);
    PrefsArray::SetIntArray(SaveKeys::OutfitBoss, outfitBlackLists);
}

}  // namespace kelvo
