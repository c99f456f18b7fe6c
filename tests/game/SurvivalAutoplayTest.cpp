// The built-in player in the survival mode, headless and seeded, through injected touches only:
// from the main menu it opens the strip, fights stage after stage, loses back to the block's
// first stage (its archer felled by a blast from the fourth stage on), shoots the gifts of the gift
// phase that follows; and a seed always plays the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "GameSceneRig.h"

#include "combat/StickMan.h"
#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "modes/ModeSurvivalManager.h"
#include "modes/SurvivalBlock.h"
#include "platform/Harness.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Template.h"

namespace kelvo {
namespace {

using Store = std::map<std::string, std::string>;

Store Snapshot() {
    Store s;
    for (const char* key : {SaveKeys::LevelSurvival, SaveKeys::MaxLevelSurvival,
                            SaveKeys::IsPassSurvival, SaveKeys::Gold, SaveKeys::ArrowShootedCount})
        s[key] = std::to_string(PlayerPrefs::GetInt(key));
    for (const char* key : {SaveKeys::DataSurvival, SaveKeys::PointSurvival})
        s[key] = PlayerPrefs::GetString(key);
    return s;
}

struct SurvivalRun {
    int frames = 0;
    int shots = 0;
    /// A duel of the survival mode was under way at some frame.
    bool fought = false;
    /// The stage fell from a later stage of a block to the block's first one.
    bool lostToBlockStart = false;
    int stageBeforeLoss = 0;
    /// Coins credited while a gift phase ran.
    int giftCoins = 0;
    Store store;
};

/// The built-in player wins most early duels (the early bosses rarely aim true); from this
/// stage on (a block's first stage apart) a blast fells its archer every few seconds of a duel,
/// so a run shows a loss (the revive offer answered as the player answers it) within the
/// test's time.
constexpr int kFellFromStage = 4;

void FellThePlayerNowAndThen(const Manager& m, int frame) {
    // A block's first stage is left alone: a loss there goes nowhere.
    const int stage = PlayerPrefs::GetInt(SaveKeys::LevelSurvival);
    if (stage < kFellFromStage || stage == SurvivalBlock::FirstStageOfBlock(stage) ||
        frame % 300 != 0)
        return;
    const GameController* gc = GameController::instance;
    const ModeSurvivalManager* mode = ModeSurvivalManager::instance;
    // Only in a duel: the gift phase has no one to fell the player.
    if (!gc || gc->stateGame != StateGame::RunningGame || !mode || mode->isRun) return;
    if (StickMan* player = m.player1.Get(); player && !player->isDie) player->GetBomb(1000);
}

/// Plays the survival mode from the main menu of a save whose lesson is done, for at most
/// `maxSeconds` of game time; with `untilSeen` it stops once a loss to the block's start and
/// paid gifts have both happened.
SurvivalRun PlaySurvival(uint64_t seed, float maxSeconds, bool untilSeen) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
    Harness harness(seed);
    test::GameSceneRig rig;
    if (!rig.Load(harness)) return {};
    AutoPlayer autoplay("survival");
    SurvivalRun run;
    int stage = PlayerPrefs::GetInt(SaveKeys::LevelSurvival);
    const int maxFrames = int(maxSeconds * 60);
    for (; run.frames < maxFrames; ++run.frames) {
        const int gold = PlayerPrefs::GetInt(SaveKeys::Gold);
        FellThePlayerNowAndThen(*rig.m, run.frames);
        autoplay.BeforeFrame();
        harness.Step();
        const ModeSurvivalManager* mode = ModeSurvivalManager::instance;
        if (mode && mode->isRun) run.giftCoins += std::max(0, PlayerPrefs::GetInt(SaveKeys::Gold) - gold);
        run.fought = run.fought || (rig.gc->modePlay == Mode::Survival &&
                                    rig.gc->stateGame == StateGame::RunningGame);
        const int now = PlayerPrefs::GetInt(SaveKeys::LevelSurvival);
        if (now < stage && now == SurvivalBlock::FirstStageOfBlock(stage)) {
            run.lostToBlockStart = true;
            run.stageBeforeLoss = stage;
        }
        stage = now;
        if (untilSeen && run.lostToBlockStart && run.giftCoins > 0) break;
    }
    run.shots = autoplay.ShotsReleased();
    run.store = Snapshot();
    Template::ClearCache();
    return run;
}

TEST(SurvivalAutoplayTest, FromTheMenuThroughStagesALossAndTheGifts) {
    const SurvivalRun r = PlaySurvival(4, 600, true);
    EXPECT_TRUE(r.fought) << "the survival button led to a duel";
    EXPECT_TRUE(r.lostToBlockStart) << "no loss back to the block's first stage in " << r.frames
                                    << " frames and " << r.shots << " shots";
    EXPECT_GE(r.stageBeforeLoss, kFellFromStage) << "stages were won before the loss";
    EXPECT_GT(r.giftCoins, 0) << "gifts of a gift phase were shot";
    EXPECT_GE(std::stoi(r.store.at(SaveKeys::MaxLevelSurvival)), r.stageBeforeLoss);
    EXPECT_FALSE(r.store.at(SaveKeys::DataSurvival).empty()) << "the block is stored";
}

TEST(SurvivalAutoplayTest, TheSameSeedPlaysTheSameRun) {
    const SurvivalRun first = PlaySurvival(9, 100, false);
    const SurvivalRun second = PlaySurvival(9, 100, false);
    EXPECT_GT(first.shots, 0);
    EXPECT_TRUE(first.fought);
    EXPECT_EQ(first.shots, second.shots);
    EXPECT_EQ(first.giftCoins, second.giftCoins);
    EXPECT_EQ(first.store, second.store);
}

}  // namespace
}  // namespace kelvo
