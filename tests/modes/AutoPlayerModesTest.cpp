// The built-in player in the two-player match and at the revive offer: two people play a match
// to its end with their own fingers, the same seed plays it the same way, and the four revive
// answers come in turn.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "combat/StickMan.h"
#include "game/AutoPlayer.h"
#include "game/SaveKeys.h"
#include "platform/DeviceClock.h"
#include "platform/KeyValueStore.h"
#include "ui/ResultPanelRig.h"

namespace kelvo::test {
namespace {

class AutoPlayerModesTest : public ResultSceneTest {
protected:
    void Play(float seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            autoplay.BeforeFrame();
            harness.Step();
        }
    }
    AutoPlayer autoplay;
};

/// A save kept in a map, so a whole run's save can be compared with another's.
class MapStore : public KeyValueStore {
public:
    explicit MapStore(std::map<std::string, StoredValue>& values) : values_(values) {}
    std::optional<StoredValue> Read(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Write(const std::string& key, const StoredValue& value) override { values_[key] = value; }

private:
    std::map<std::string, StoredValue>& values_;
};

struct TwoPlayerRun {
    int score1 = 0, score2 = 0, shots = 0, ended = 0;
    std::map<std::string, StoredValue> save;
    bool operator==(const TwoPlayerRun&) const = default;
};

TwoPlayerRun PlayOneTwoPlayerMatch(uint64_t seed) {
    TwoPlayerRun run;
    PlayerPrefs::Use(std::make_unique<MapStore>(run.save));
    Harness harness(seed);
    // Both runs on the same device moment: the first-login books hold the time they were kept.
    DeviceClock::SetLocal(*DeviceClock::ParseLocal("2026-03-10T09:30"));
    GameSceneRig rig;
    if (!rig.Load(harness)) return run;
    rig.gc->isPlayTutorial = 1;
    harness.Step();
    // The day's video bonus opens over a fresh save's menu: closed first, as a player would.
    rig.ui->PressedBackWatchAdsBonusPanel();
    rig.ui->PressedMode2PlayerBtnMainPanel();
    AutoPlayer autoplay("two-player");
    for (int frame = 0; frame < 62 * 60; ++frame) {
        autoplay.BeforeFrame();
        harness.Step();
        run.score1 = std::max(run.score1, rig.gc->score1);
        run.score2 = std::max(run.score2, rig.gc->score2);
    }
    run.shots = PlayerPrefs::GetInt(SaveKeys::ArrowShootedCount);
    run.ended = PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime);
    Template::ClearCache();
    PlayerPrefs::UseMemory();
    return run;
}

TEST(AutoPlayerTwoPlayersTest, TwoPeoplePlayAMatchToItsEndAndTheSameSeedPlaysItAgain) {
    const TwoPlayerRun first = PlayOneTwoPlayerMatch(11);
    EXPECT_EQ(first.ended, 1) << "the match ran to its end (or was left once)";
    EXPECT_GT(first.shots, 10) << "both people shoot";
    EXPECT_GT(first.score1 + first.score2, 0) << "and hit";
    const TwoPlayerRun second = PlayOneTwoPlayerMatch(11);
    EXPECT_TRUE(first == second) << "the same seed plays the same match and leaves the same save";
}

TEST_F(AutoPlayerModesTest, TheFourReviveAnswersComeInTurn) {
    gc->isPlayTutorial = 1;
    harness.Step();
    ui->PressedBackWatchAdsBonusPanel();  // the day's video bonus, over the menu
    struct Case {
        const char* answer;
        bool videoReady;
        int gold;
        bool revived;
    };
    const Case cases[] = {{"video", true, 0, true},
                          {"coins", true, 700, true},
                          {"video, then no thanks", false, 0, false},
                          {"time runs out", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        BridgeController::Get().testGame = c.videoReady;
        if (Shown(ui->endLoseModeCampainPanel)) ui->PressedHomeLoseGameModeCampain();
        ui->PressedModeCampainBtnMainPanel();
        harness.Step();
        gc->gold = c.gold;
        ASSERT_TRUE(m->player1);
        const int losses = PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime);
        const int offers = autoplay.ReviveOffers();
        m->player1->GetHit(1000, "Torso", nullptr, nullptr, 0);
        Play(3.5f);
        ASSERT_TRUE(Shown(ui->revivePanel));
        int goldOffered = gc->gold;
        for (int i = 0; i < 12 * 60 && Shown(ui->revivePanel); ++i) {
            goldOffered = gc->gold;
            autoplay.BeforeFrame();
            harness.Step();
        }
        EXPECT_FALSE(Shown(ui->revivePanel));
        EXPECT_EQ(autoplay.ReviveOffers(), offers + 1);
        EXPECT_EQ(bool(m->player1), c.revived);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime),
                  losses + (c.revived ? 0 : 1));
        if (c.gold > 0) {
            EXPECT_EQ(gc->gold, goldOffered - 500);
        }
        if (c.revived) {
            // Close the match as a loss so the next one starts from the menu.
            ui->OnLoseGameModeCampain();
            m->OnEndLoseGameCampain();
        }
    }
}

}  // namespace
}  // namespace kelvo::test
