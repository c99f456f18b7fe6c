// Whole campaign matches played headless by the built-in player, through injected touches only,
// on the real game scene: the first level is won from a save whose tutorial is done, and a seed
// always plays the same match.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameSceneRig.h"

#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "platform/Harness.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Template.h"

namespace kelvo {
namespace {

/// What a finished match leaves in the store.
using Store = std::map<std::string, std::string>;

Store Snapshot() {
    Store s;
    for (const char* key : {SaveKeys::Level, SaveKeys::CurScore, SaveKeys::BestScore,
                            SaveKeys::Gold, SaveKeys::MaxGold, SaveKeys::Heal, SaveKeys::Shield,
                            SaveKeys::EnemyCount, SaveKeys::ArrowShootedCount,
                            SaveKeys::CountPassLevel})
        s[key] = std::to_string(PlayerPrefs::GetInt(key));
    return s;
}

struct MatchResult {
    bool won = false;
    int frames = 0;
    int shots = 0;
    Store store;
};

/// Loads the game scene from a save whose first-run tutorial is played and lets the built-in
/// player start level 1 from the main menu and play until the level is won or `maxSeconds` of
/// play have passed.
MatchResult PlayLevelOne(uint64_t seed, float maxSeconds) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
    Harness harness(seed);
    test::GameSceneRig rig;
    if (!rig.Load(harness)) return {};
    // The game opens on the main menu: the built-in player taps its campaign button.
    AutoPlayer autoplay;
    MatchResult result;
    const int maxFrames = int(maxSeconds * 60);
    for (; result.frames < maxFrames; ++result.frames) {
        autoplay.BeforeFrame();
        harness.Step();
        if (PlayerPrefs::GetInt(SaveKeys::Level) >= 2) {
            result.won = true;
            break;
        }
    }
    result.shots = autoplay.ShotsReleased();
    result.store = Snapshot();
    Template::ClearCache();
    return result;
}

TEST(WholeMatchTest, TheBuiltInPlayerWinsTheFirstLevel) {
    const MatchResult r = PlayLevelOne(1, 240);
    ASSERT_TRUE(r.won) << "no win after " << r.frames << " frames and " << r.shots << " shots";
    EXPECT_EQ(r.store.at(SaveKeys::Level), "2");
    EXPECT_GT(std::stoi(r.store.at(SaveKeys::Gold)), 0);
    EXPECT_GT(std::stoi(r.store.at(SaveKeys::EnemyCount)), 0);
    EXPECT_GT(std::stoi(r.store.at(SaveKeys::ArrowShootedCount)), 0);
}

TEST(WholeMatchTest, TheSameSeedPlaysTheSameMatch) {
    const MatchResult first = PlayLevelOne(7, 90);
    const MatchResult second = PlayLevelOne(7, 90);
    EXPECT_GT(first.shots, 0);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.shots, second.shots);
    EXPECT_EQ(first.store, second.store);
}

TEST(WholeMatchTest, FromAFreshSaveTheMenusLeadFromMatchToMatch) {
    // A first launch: the menu, the tutorial's scripted hand (the built-in player only watches),
    // the result panel and on to the next match, all by taps on the real buttons.
    PlayerPrefs::UseMemory();
    Harness harness(3);
    test::GameSceneRig rig;
    ASSERT_TRUE(rig.Load(harness));
    AutoPlayer autoplay;
    bool shotDuringTutorial = false;
    int matchesEnded = 0;
    for (int frame = 0; frame < 60 * 600 && matchesEnded < 3; ++frame) {
        const bool tutorial = PlayerPrefs::GetInt(SaveKeys::IsPlayTutorial) == 0;
        const int shots = autoplay.ShotsReleased();
        autoplay.BeforeFrame();
        harness.Step();
        shotDuringTutorial = shotDuringTutorial || (tutorial && autoplay.ShotsReleased() > shots);
        matchesEnded = PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime);
    }
    EXPECT_EQ(matchesEnded, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPlayTutorial), 1) << "the hand's lesson is over";
    EXPECT_FALSE(shotDuringTutorial) << "the built-in player waits while the hand plays";
    EXPECT_GT(autoplay.ButtonsTapped(), 3) << "campaign, then a result button after each match";
    EXPECT_GT(PlayerPrefs::GetInt(SaveKeys::Level), 1);
    EXPECT_GT(PlayerPrefs::GetInt(SaveKeys::EnemyCount), 0);
    Template::ClearCache();
}

}  // namespace
}  // namespace kelvo
