// Whole campaign matches played headless by the built-in player, through injected touches only,
// on the real game scene: the first level is won from a save whose tutorial is done, and a seed
// always plays the same match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "../services/LeaderboardRig.h"
#include "GameSceneRig.h"

#include "game/AutoPlayer.h"
#include "opponents/BarrierController.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "combat/BowAim.h"
#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/DataDir.h"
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

Vec2 TorsoOf(const StickMan& s) {
    const Rigidbody2D* torso = s.bodyPart.size() > 1 ? s.bodyPart[1].Get() : nullptr;
    return (torso ? torso->node : s.node)->transform.GetPosition().xy();
}

/// Puts the barrier up, standing still halfway between the player and the nearest opponent, as
/// high as the usual arc between them rises: in its way, not in the way of a lob.
void RaiseBarrierBetweenTheSides() {
    Manager* manager = Manager::instance;
    Node* barrier = manager ? manager->barrier.Get() : nullptr;
    const StickMan* player = manager ? manager->player1.Get() : nullptr;
    const Node* field = manager ? manager->characterTF.Get() : nullptr;
    if (!barrier || !player || player->isDie || !field) return;
    const StickMan* opponent = nullptr;
    for (const auto& child : field->Children()) {
        const auto* s = child->GetComponent<StickMan>();
        if (!s || s->isPlayer || s->isDie || !child->ActiveInHierarchy()) continue;
        if (!opponent || std::fabs(TorsoOf(*s).x - TorsoOf(*player).x) <
                             std::fabs(TorsoOf(*opponent).x - TorsoOf(*player).x))
            opponent = s;
    }
    if (!opponent) return;
    if (auto* moving = barrier->GetComponent<BarrierController>()) moving->SetEnabled(false);
    barrier->SetActive(true);
    // The usual arc's rise above the line at its middle, g T^2 / 8 over a flight of T seconds.
    const BowScript* bow = player->bow.Get();
    const Vec2 from = TorsoOf(*player), to = TorsoOf(*opponent);
    const float flight = float(BowAim::StepsFor(Vec2::Distance(from, to))) * Time::fixedDeltaTime;
    const float rise = bow ? bow->ArrowGravity() * flight * flight / 8 : 0;
    barrier->transform.SetPosition((from + to) * 0.5f + Vec2{0, rise});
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
MatchResult PlayLevelOne(uint64_t seed, float maxSeconds, bool barrierUp = false) {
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
        if (barrierUp) RaiseBarrierBetweenTheSides();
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

TEST(WholeMatchTest, TheBuiltInPlayerLobsOverTheBarrier) {
    // The barrier stands in the way of every low arc: only higher ones win the level.
    const MatchResult r = PlayLevelOne(2, 240, true);
    ASSERT_TRUE(r.won) << "no win after " << r.frames << " frames and " << r.shots << " shots";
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
    // the result panel and on to the next match, all by taps on the real buttons. After its
    // first win the player registers as a guest from the rank button and looks at the board.
    test::LeaderboardRig board;  // a fresh save in memory, a board of this test's own
    SetCacheDir(board.Dir() + "/cache");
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
    board.Settle();
    const std::string guest = PlayerPrefs::GetString(SaveKeys::MyName);
    EXPECT_EQ(guest.rfind("user", 0), 0u) << "registered as a guest, not \"" << guest << "\"";
    for (bool campaign : {true, false}) {
        std::vector<Userss> cached = board.Cached(campaign);
        EXPECT_TRUE(std::any_of(cached.begin(), cached.end(),
                                [&](const Userss& u) { return u.n == guest; }))
            << (campaign ? "campaign" : "survival") << " board";
    }
    SetCacheDir("");
    Template::ClearCache();
}

}  // namespace
}  // namespace kelvo
