// The main menu's refresh: the three collection bars and the two store badges for a few saved
// states.
#include "MainMenuTestScene.h"

#include <vector>

#include "game/SaveKeys.h"
#include "platform/ui/Image.h"

namespace kelvo::test {
namespace {

// Puts level, owned items, upgrades and coins straight into a loaded menu, calls OnHome() and
// reads the bars and badges back. No frame is stepped in between, so the refresh has to be
// complete when the call returns. The cases of a test share one Load() and overwrite the values
// they vary.
class MainMenuHomeTest : public MainMenuScene {
protected:
    // A missing bar reads as -1, which matches no expected fill, so it fails even where 0 is
    // expected.
    float Fill(const Handle<Image>& bar) const { return bar ? bar->fillAmount : -1; }
};

TEST_F(MainMenuHomeTest, BarsShowTheCycleWonAndTheBowsAndOutfitsOwned) {
    Load();
    std::vector<int> allStoreBows;
    for (int id = 0; id < 30; ++id) allStoreBows.push_back(id);
    struct Case {
        const char* what;
        int level, startLv, endLv;
        std::vector<int> bows;
        int isRewarded;
        std::vector<int> outfits;
        float blackList, bowStore, outfit;
    };
    // The first bar is (level - startLv) / (endLv - startLv + 1): level 24 in 22 to 26 gives 2 /
    // 5. The bow bar is the distinct bows, plus isRewarded, plus 4, over 35: {0, 4, 4} gives 2 + 0
    // + 4 = 6. The outfit bar is the owned outfits plus 2, over 20.
    const Case cases[] = {
        {"fresh", 1, 1, 3, {0}, 0, {}, 0.0f, 5 / 35.0f, 2 / 20.0f},
        {"last level of a cycle of 3", 3, 1, 3, {0, 4, 4}, 0, {1, 2, 3}, 2 / 3.0f, 6 / 35.0f,
         5 / 20.0f},
        {"middle of a cycle of 5", 24, 22, 26, {0, 1, 2}, 1, {1}, 2 / 5.0f, 8 / 35.0f, 3 / 20.0f},
        {"every store bow and the mission bow", 40, 40, 44, allStoreBows, 1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->level = c.level;
        gc->startLv = c.startLv;
        gc->endLv = c.endLv;
        ui->bowUnlockeds = c.bows;
        ui->UpdateBowLockeds();
        PlayerPrefs::SetInt(SaveKeys::IsRewarded, c.isRewarded);
        ui->outfitUnlockeds = c.outfits;
        ui->OnHome();
        EXPECT_NEAR(Fill(ui->progressBlackListMainPanel), c.blackList, 1e-5f);
        EXPECT_NEAR(Fill(ui->progressBowStoreMainPanel), c.bowStore, 1e-5f);
        EXPECT_NEAR(Fill(ui->progressOutfitMainPanel), c.outfit, 1e-5f);
    }
}

TEST_F(MainMenuHomeTest, TheBowBadgeLightsWithThePiecesOfTheNextUpgrade) {
    Load();
    struct Case {
        int pieces, level;
        bool lit;
    };
    // Pieces beyond the bow itself must reach 3 × level + 3.
    const Case cases[] = {{4, 0, true}, {3, 0, false}, {7, 1, true}, {6, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces at level " << c.level);
        // Clearing all bows also removes the starting bow's piece, so index 9 alone decides the
        // badge.
        std::fill(upgrades->bowPiece.begin(), upgrades->bowPiece.end(), 0);
        // Seven pieces at level 1 leave six spare, exactly the 3 × 1 + 3 needed; six pieces leave
        // five, one short.
        upgrades->bowPiece[9] = c.pieces;
        upgrades->bowLevel[9] = c.level;
        ui->OnHome();
        EXPECT_EQ(Shown(ui->noticeBowStore), c.lit);
        EXPECT_EQ(ui->SetNoticeBowStorePanel(), c.lit);
    }
}

TEST_F(MainMenuHomeTest, TheOutfitBadgeLightsOnlyWhenAnUpgradeCostsLessThanTheCoins) {
    Load();
    ASSERT_GE(ui->costUpgradeOutfits.size(), 20u);
    const int cost = ui->costUpgradeOutfits[3];  // store id 4
    ASSERT_GT(cost, 0);
    upgrades->outfitLevel[3] = 3;  // the next upgrade costs 8 times the first
    struct Case {
        std::vector<int> owned;
        int gold;
        bool lit;
    };
    // If the first upgrade costs 100, the one at level 3 costs 800: 801 coins light the badge and
    // 800 do not. The last case relies on store id 1 costing no more at level 0 than id 4 does.
    const Case cases[] = {
        {{4}, 8 * cost + 1, true},
        {{4}, 8 * cost, false},  // exactly enough is not more than enough
        {{}, 1000000, false},    // nothing owned, nothing to upgrade
        {{1}, cost + 1, true},   // store id 1 at level 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        ui->outfitUnlockeds = c.owned;
        gc->gold = c.gold;
        ui->OnHome();
        EXPECT_EQ(Shown(ui->noticeOutfitStore), c.lit);
    }
}

}  // namespace
}  // namespace kelvo::test
