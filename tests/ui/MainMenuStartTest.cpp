// The scene's start as the menu sees it: owned bows counted into pieces, the black list kept or
// built anew, the language applied before the labels are written, and the menu shown with no
// match running.
#include "MainMenuTestScene.h"

#include <vector>

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"

namespace kelvo::test {
namespace {

class MainMenuStartTest : public MainMenuScene {};

TEST_F(MainMenuStartTest, FreshSaveOpensOnTheMenuWithTheFirstCycleBuilt) {
    Load();
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_TRUE(Shown(ui->mainPanel));
    EXPECT_FALSE(Shown(ui->settingPanel));
    EXPECT_FALSE(Shown(ui->notice));
    EXPECT_EQ(Manager::instance->characterTF->ChildCount(), 0) << "no match before a button";

    // Level 1 starts a cycle of three levels, stored with its bosses.
    EXPECT_EQ(gc->startLv, 1);
    EXPECT_EQ(gc->endLv, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::StartLv), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::EndLv), 3);
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowBoss), ui->bowBlackLists);
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::OutfitBoss), (std::vector<int>{0, 1, 2}));

    // The first bow is owned as one piece; none of the day's bonus videos is watched yet.
    EXPECT_EQ(ui->bowUnlockeds, std::vector<int>{0});
    EXPECT_EQ(upgrades->bowPiece[0], 1);
    EXPECT_TRUE(Shown(ui->watchAdsBonusIcon));
    EXPECT_EQ(ui->giftRewarded, -2);
}

TEST_F(MainMenuStartTest, EveryOwnedEntryIsOnePieceOfItsBow) {
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 4);
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0, 7, 7, 7, 7, 12, 99});
    PrefsArray::SetIntArray(SaveKeys::OutfitUnlocked, {1, 5});
    Load();
    EXPECT_EQ(upgrades->bowPiece[0], 1);
    EXPECT_EQ(upgrades->bowPiece[7], 4);
    EXPECT_EQ(upgrades->bowPiece[12], 1);
    EXPECT_EQ(upgrades->bowPiece[3], 0);
    // An id the catalogue does not know is kept, not counted, and reported.
    EXPECT_EQ(ui->bowUnlockeds.size(), 7u);
    EXPECT_TRUE(Log::CapturedContains("bow 99"));
    EXPECT_EQ(ui->outfitUnlockeds, (std::vector<int>{1, 5}));
    // Bow 7 at level 0 with four pieces has the three spare pieces of its first upgrade.
    EXPECT_TRUE(Shown(ui->noticeBowStore));
}

TEST_F(MainMenuStartTest, TheBlackListIsKeptUntilTheLevelPassesItsCycle) {
    struct Case {
        int level, startLv, endLv;
        std::vector<int> stored;
        int wantStart, wantEnd;
        bool kept;
    };
    const Case cases[] = {
        {2, 1, 3, {5, 6, 8}, 1, 3, true},      // inside the cycle: the stored bosses stay
        {3, 1, 3, {5, 6, 8}, 1, 3, true},      // its last level still belongs to it
        {4, 1, 3, {5, 6, 8}, 4, 6, false},     // past it: a new cycle from the level
        {12, 1, 3, {5, 6, 8}, 12, 15, false},  // a level from 10 on has four bosses
        {2, 1, 3, {}, 2, 4, false},            // nothing stored: built from the level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
        PlayerPrefs::SetInt(SaveKeys::Level, c.level);
        PlayerPrefs::SetInt(SaveKeys::StartLv, c.startLv);
        PlayerPrefs::SetInt(SaveKeys::EndLv, c.endLv);
        PrefsArray::SetIntArray(SaveKeys::BowBoss, c.stored);
        PrefsArray::SetIntArray(SaveKeys::OutfitBoss, {3, 4, 5});
        Load();
        EXPECT_EQ(gc->startLv, c.wantStart);
        EXPECT_EQ(gc->endLv, c.wantEnd);
        EXPECT_EQ(int(ui->bowBlackLists.size()), c.wantEnd - c.wantStart + 1);
        if (c.kept) {
            EXPECT_EQ(ui->bowBlackLists, c.stored);
            EXPECT_EQ(ui->outfitBlackLists, (std::vector<int>{3, 4, 5}));
        } else {
            EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowBoss), ui->bowBlackLists);
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::StartLv), c.wantStart);
        }
    }
}

TEST_F(MainMenuStartTest, TheSavedLanguageIsAppliedBeforeTheMenuTextsAreWritten) {
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 7);
    PlayerPrefs::SetInt(SaveKeys::BestScore, 340);
    PlayerPrefs::SetInt(SaveKeys::Language, 1);
    Load();
    ASSERT_NE(lm, nullptr);
    const std::string level = lm->Current().level;
    const std::string best = lm->Current().best;
    ASSERT_NE(level, BuiltInEnglish().level) << "the test needs a language other than English";
    EXPECT_EQ(TextOf(ui->levelTxtMainPanel), level + " <color=yellow>7</color>");
    EXPECT_EQ(TextOf(ui->bestScoreTxtMainPanel), best + ": <color=yellow>340</color>");
    EXPECT_EQ(TextOf(ui->languageTxtSettingPanel), "RUS");
    EXPECT_EQ(TextOf(ui->controlTxtSettingPanel), lm->Current().left);
}

// Bosses come from the bow lists of their tier and turn through the 18 regular outfits.
TEST_F(MainMenuStartTest, ACycleDependsOnlyOnTheLevelItStartsAt) {
    Load();
    struct Case {
        int level;
        size_t length;
        const std::vector<int>* bows;
    };
    std::vector<int> tier2 = gc->bow2Together;
    tier2.insert(tier2.end(), gc->bow3Discrete.begin(), gc->bow3Discrete.end());
    const Case cases[] = {
        {1, 3, &gc->bow1},           {9, 3, &gc->bow1},      {10, 4, &gc->bow1},
        {18, 4, &gc->bow2Discrete},  {22, 5, &gc->bow2Discrete}, {36, 5, &tier2},
        {54, 5, &gc->bow3Together},  {80, 5, &gc->bow3Together},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_FALSE(c.bows->empty());
        gc->level = c.level;
        ui->RandomBlackList();
        EXPECT_EQ(gc->startLv, c.level);
        EXPECT_EQ(gc->endLv, c.level + int(c.length) - 1);
        ASSERT_EQ(ui->bowBlackLists.size(), c.length);
        for (size_t i = 0; i < c.length; ++i) {
            const size_t k = i + size_t(c.level) - 1;
            EXPECT_EQ(ui->bowBlackLists[i], (*c.bows)[k % c.bows->size()]);
            EXPECT_EQ(ui->outfitBlackLists[i], int(k % 18));
        }
        const std::vector<int> first = ui->bowBlackLists;
        ui->RandomBlackList();
        EXPECT_EQ(ui->bowBlackLists, first);
    }
}

}  // namespace
}  // namespace kelvo::test
