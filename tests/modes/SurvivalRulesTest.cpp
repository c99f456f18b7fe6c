// The survival chain's numbers and records on their own: the stage boss's numbers, its coin
// gift, the blocks of five and where the strip opens, the gift phase's clock text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "modes/GiftNoel.h"
#include "modes/ModeSurvivalManager.h"
#include "modes/SurvivalBlock.h"
#include "opponents/BossController.h"
#include "opponents/BossSurvivalController.h"
#include "platform/Random.h"

namespace kelvo {
namespace {

namespace SB = SurvivalBlock;

TEST(SurvivalBossNumbersTest, FollowTheStage) {
    struct Row {
        int stage;
        float wait;
        int shoot;
        float exact;
    };
    // A lower wait, a lower shooting value and a higher exact-shot chance come with later stages.
    // The shooting value holds at 25 up to stage 19 and drops to 20 at stage 20, so the last two
    // rows sit on both sides of that step.
    const Row rows[] = {{1, 0.6f, 25, 0.0216f}, {19, 0.5f * 0.83451f + 0.1f, 25, 0.0863f},
                        {20, 0.5131f, 20, 0.1373f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        EXPECT_NEAR(BossController::WaitTimeForLevel(r.stage, true), r.wait, 1e-3);
        EXPECT_EQ(BossSurvivalController::ShootingChance(r.stage), r.shoot);
        EXPECT_NEAR(BossController::ExactShotChance(r.stage, true, false), r.exact, 1e-3);
        // The last argument halves the chance: stage 20 gives 0.1373 without it and about 0.0687
        // with it.
        EXPECT_NEAR(BossController::ExactShotChance(r.stage, true, true), r.exact / 2, 1e-3);
    }
    // The expected chances are multiples of this weight, so with 0.3 level 11 gives 0.6 for the
    // shield and level 36 about 1.93. Levels 10 and 11 are the two sides of the shield's
    // threshold.
    const float w = 0.3f;
    EXPECT_EQ(BossController::ShieldChance(10, w), 0);
    EXPECT_FLOAT_EQ(BossController::ShieldChance(11, w), 2 * w);
    EXPECT_NEAR(BossController::ShieldChance(36, w), 6.44f * w, 1e-4);
    // The teleport zone is judged by the campaign level.
    EXPECT_EQ(BossController::TeleportChance(30, w), 0);
    EXPECT_FLOAT_EQ(BossController::TeleportChance(31, w), 5 * w);
}

TEST(SurvivalBossNumbersTest, GiftPaysTenPerStageOnlyAtTheHighest) {
    // At the highest stage the gift is ten times the stage, 12 * 10 = 120, and the third argument
    // plays no part. Below the highest, that third argument comes back as it is.
    EXPECT_EQ(BossSurvivalController::GiftCoins(12, 12, 7), 120);
    EXPECT_EQ(BossSurvivalController::GiftCoins(7, 9, 5), 5);
    EXPECT_EQ(BossSurvivalController::GiftCoins(7, 9, 9), 9);
}

TEST(SurvivalBlockTest, EveryDrawIsFiveDistinctOpponentsForConsecutiveStages) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        // Gives the first stage of a block: 1, 6, 11 and so on up to 31. Seed 1 starts at stage 6,
        // seed 7 at stage 1.
        const int first = 1 + 5 * int(seed % 7);
        const auto block = SB::Draw(first);
        ASSERT_TRUE(SB::IsValid(block));
        std::set<int> outfits, bows;
        for (int i = 0; i < SB::kSize; ++i) {
            const std::string& e = block[size_t(i)];
            const auto parsed = SB::Parse(e);
            ASSERT_TRUE(parsed) << e;
            outfits.insert(parsed->outfit);
            bows.insert(parsed->bow);
            // Writing the parsed entry back with its stage must give the same string. With first =
            // 6 the five entries are held against stages 6 to 10 in order.
            EXPECT_EQ(e, SB::Text(*parsed, first + i));
        }
        // A set drops duplicates, so five members mean that no outfit and no bow came twice in the
        // block.
        EXPECT_EQ(outfits.size(), 5u);
        EXPECT_EQ(bows.size(), 5u);
    }
}

TEST(SurvivalBlockTest, StagesMapToTheirEntryAndBlock) {
    struct Row {
        int stage, entry, first;
    };
    // The rows fit entry = (stage - 1) % 5 and first = stage - entry: stage 10 gives 9 % 5 = 4 and
    // 10 - 4 = 6. Stages 5 and 6 check the change of block.
    for (const Row& r : {Row{1, 0, 1}, Row{5, 4, 1}, Row{6, 0, 6}, Row{9, 3, 6}, Row{10, 4, 6},
                         Row{12, 1, 11}}) {
        EXPECT_EQ(SB::EntryIndex(r.stage), r.entry) << r.stage;
        EXPECT_EQ(SB::FirstStageOfBlock(r.stage), r.first) << r.stage;
    }
}

TEST(SurvivalBlockTest, EntriesOutsideTheCataloguesOrMisformedDoNotRead) {
    // The first number reads up to 17 and the second up to 29; 18 and 30 are refused in the list
    // below, along with a missing, extra, spaced or non-numeric part.
    EXPECT_TRUE(SB::Parse("7-12-16"));
    EXPECT_TRUE(SB::Parse("17-29-1"));
    for (const char* bad : {"", "7-12", "18-0-1", "0-30-1", "-1-2-3", "a-b-c", "7-12-16-1",
                            "7 -12-16", "7-12-"}) {
        EXPECT_FALSE(SB::Parse(bad)) << bad;
    }
    // These entries are well formed, but there are four of them and a block needs five.
    EXPECT_FALSE(SB::IsValid({"1-2-1", "3-4-2", "5-6-3", "7-8-4"}));
}

TEST(SurvivalBlockTest, TheStripOpensOnTheStageSlot) {
    struct Row {
        int stage;
        bool hasBlock;
        int isPass;
        int slot;
    };
    // Without a pass the slot is (stage - 1) % 5, plus one beyond the first block: stage 5 opens
    // on 4, stage 6 on 1 and stage 10 on 5. A pass takes one off, so stage 7 opens on 1 instead of
    // 2. No block gives -1.
    const Row rows[] = {
        {1, false, 0, -1},  // first visit: the reveal slides to slot 0
        {1, true, 0, 0},
        {1, true, 1, -1},   // left before the first reveal: revealed on the next visit
        {3, true, 0, 2},  {5, true, 0, 4},  {6, true, 0, 1},  {10, true, 0, 5},
        {12, true, 0, 2}, {7, true, 1, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SB::OpeningSlot(r.stage, r.hasBlock, r.isPass), r.slot)
            << "stage " << r.stage << " pass " << r.isPass;
}

TEST(GiftPhaseClockTest, ReadsMinutesAndSeconds) {
    // Both parts are padded to two digits and parted by a space, not a colon: 65 is one minute and
    // five seconds, "01 05".
    EXPECT_EQ(ModeSurvivalManager::TimeText(60), "01 00");
    EXPECT_EQ(ModeSurvivalManager::TimeText(65), "01 05");
    EXPECT_EQ(ModeSurvivalManager::TimeText(9), "00 09");
    EXPECT_EQ(ModeSurvivalManager::TimeText(600), "10 00");
}

TEST(GiftNoelRulesTest, OnlyBonusGiftsPayAndOnlyBelowTheCap) {
    EXPECT_TRUE(GiftNoel::PaysCoin(TypeGift::Bonus, 999));
    // The cap itself no longer pays: 999 coins still allow one more, 1000 do not.
    EXPECT_FALSE(GiftNoel::PaysCoin(TypeGift::Bonus, 1000));
    EXPECT_FALSE(GiftNoel::PaysCoin(TypeGift::NotBonus, 0));
}

}  // namespace
}  // namespace kelvo
