// Start-up: the bootstrap scene hands over to the loading screen, which asks the consent question
// on a first run, loads the game behind its bar, waits (each at most 5 s) for the connectivity
// state, the remote settings and the services check, and lets the game in. The services bridge
// and the remote settings come with the bootstrap and stay for the whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/LoadingManager.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "game/StandInFighter.h"
#include "platform/Analytics.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/BridgeController.h"
#include "services/ConnectInternetManager.h"
#include "services/RemoteConfig.h"
#include "services/UsageStatistics.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        Template::ClearCache();
        Analytics::Reset();
        SceneManager::ClearRegistry();
        RegisterGameScenes();
        StandInForMissingKinds();
        dir = fs::temp_directory_path() / ("kelvo-startup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        RemoteConfig::dataFolder = dir.string();
        RemoteConfig::address.clear();
        StartUsageStatistics(dir.string());
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Analytics::Reset();
        RemoteConfig::dataFolder.clear();
        Template::ClearCache();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// Taps a UI button where a player would, at its centre on the screen.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        Vec2 corners[4];
        button->node->GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vec2 at = UiSystem::Get().CurrentView().WorldToScreen((corners[0] + corners[2]) * 0.5f);
        h.TouchDown(at);
        h.Step();
        h.TouchUp(at);
        h.Step();
    }

    /// Runs frames until the game scene is active (at most `seconds`), noting what the bar shows.
    void RunUntilTheGame(float seconds = 12) {
        for (int f = 0; f < int(seconds * 60) && !Manager::instance; ++f) {
            h.Step();
            if (LoadingManager* l = LoadingManager::instance) {
                if (Text* t = l->txtPercent.Get()) labels.push_back(t->text);
                shown.push_back(l->shown);
                p0 = l->p0;
            }
        }
    }

    /// Index of the first captured line holding `part`, or -1.
    static int LineOf(const std::string& part) {
        const auto& lines = Log::Captured();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return int(i);
        return -1;
    }

    Harness h{7};
    fs::path dir;
    std::vector<std::string> labels;
    std::vector<float> shown;
    float p0 = 0;
};

TEST_F(StartUpTest, TheThreeScenesHoldTheirBuildIndexes) {
    EXPECT_EQ(SceneManager::NameAt(0), "bootstrap");
    EXPECT_EQ(SceneManager::NameAt(1), "loading");
    EXPECT_EQ(SceneManager::NameAt(2), "game");
}

TEST_F(StartUpTest, AFirstRunAsksForConsentThenLoadsTheGameBehindTheBar) {
    SceneManager::LoadScene(0);
    h.Step(3);
    LoadingManager* loading = LoadingManager::instance;
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "loading");
    EXPECT_EQ(loading->txtPercent->text, "0%");
    EXPECT_EQ(loading->imgProgress->fillAmount, 0.0f);
    ASSERT_TRUE(loading->consentPanel->ActiveInHierarchy());
    EXPECT_NE(ConnectInternetManager::instance, nullptr);
    EXPECT_EQ(ConnectInternetManager::instance->node->name, "Connect Internet Manager");
    // The first-run progress is written before the game scene exists.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsFirstPlay), 1);
    // Nothing reaches the file before the answer.
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    h.Step(120);
    EXPECT_EQ(LineOf("Load Scene "), -1) << "the game loads only once the question is answered";

    Tap(loading->consentYesBtn.Get());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::googleconsent), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::AnalyticsConsent), 1);
    RunUntilTheGame();
    ASSERT_NE(Manager::instance, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "game");
    EXPECT_EQ(LoadingManager::instance, nullptr);

    // The bar: up to p0 in the first phase, then the real progress (0.9 here: "99%").
    ASSERT_FALSE(labels.empty());
    EXPECT_GE(p0, 0.08f);
    EXPECT_LE(p0, 0.58f);
    const auto top = std::find(labels.begin(), labels.end(), "99%");
    ASSERT_NE(top, labels.end());
    const auto firstAt99 = size_t(top - labels.begin());
    for (size_t i = 1; i < firstAt99; ++i) ASSERT_GE(shown[i], shown[i - 1]) << i;
    EXPECT_NEAR(shown[firstAt99 - 1], p0, 1e-4f);
    EXPECT_GT(shown.back(), 0.99f);
    EXPECT_LT(shown.back(), 1.0f);

    const int load = LineOf("Load Scene 2"), online = LineOf("isOnline: False"),
              active = LineOf("Active!");
    EXPECT_GE(load, 0);
    EXPECT_GT(online, load);
    EXPECT_GT(active, online);

    // The bridge and the remote settings came with the bootstrap and are still there.
    ASSERT_NE(BridgeController::instance, nullptr);
    ASSERT_NE(RemoteConfig::instance, nullptr);
    EXPECT_EQ(BridgeController::instance->node->name, "BridgeController");
    EXPECT_EQ(RemoteConfig::instance->node->name, "RemoteConfig");
    EXPECT_NE(BridgeController::instance->node, RemoteConfig::instance->node);
    EXPECT_TRUE(BridgeController::instance->isCheckServices);
    // The held "app_open" went to the file with the yes.
    std::ifstream file(dir / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(all.find("\"app_open\""), std::string::npos);
}

TEST_F(StartUpTest, ALaterRunSkipsTheQuestionAndARefusalKeepsNoFile) {
    SceneManager::LoadScene(0);
    h.Step(3);
    ASSERT_NE(LoadingManager::instance, nullptr);
    h.Step(60);  // the question is read
    Tap(LoadingManager::instance->consentNoBtn.Get());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::googleconsent), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::AnalyticsConsent, 9), 0);
    RunUntilTheGame();
    ASSERT_NE(Manager::instance, nullptr);
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));

    // The next launch: no question, straight to the game, still no file.
    Engine::Reset();
    Analytics::Reset();
    StartUsageStatistics(dir.string());
    SceneManager::LoadScene(0);
    h.Step(3);
    ASSERT_NE(LoadingManager::instance, nullptr);
    EXPECT_FALSE(LoadingManager::instance->consentPanel->ActiveInHierarchy());
    RunUntilTheGame();
    ASSERT_NE(Manager::instance, nullptr);
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}

// The waits give up after 5 s each with an error line: the menu comes whatever the services do.
TEST_F(StartUpTest, TheMenuComesWithoutTheServices) {
    PlayerPrefs::SetInt(SaveKeys::googleconsent, 1);
    struct Case {
        const char* name;
        void (*arrange)();
        const char* errorLine;
    };
    for (const Case& c : {Case{"no remote settings object", [] { SceneManager::LoadScene(1); },
                               "loading: no answer from the remote settings within 5 s"},
                          Case{"a services check that never ends",
                               [] {
                                   // The remote settings exist but never start their check.
                                   Node* n = Node::Create("RemoteConfig");
                                   SceneManager::DontDestroyOnLoad(n);
                                   n->AddComponent<RemoteConfig>()->SetEnabled(false);
                                   SceneManager::LoadScene(1);
                               },
                               "loading: no answer from the services check within 5 s"},
                          Case{"an unwritable data folder",
                               [] {
                                   RemoteConfig::dataFolder = "/proc/kelvo-not-here";
                                   SceneManager::LoadScene(0);
                               },
                               "takes no new file; usage statistics and remote settings are off"}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Log::StartCapture();
        c.arrange();
        RunUntilTheGame(20);
        EXPECT_NE(Manager::instance, nullptr);
        EXPECT_GE(LineOf("Active!"), 0);
        EXPECT_GE(LineOf(c.errorLine), 0);
    }
}

// A loading bar whose real progress is below the start it ran up to goes back to the real value.
TEST_F(StartUpTest, TheBarFollowsARealProgressBelowItsStart) {
    PlayerPrefs::SetInt(SaveKeys::googleconsent, 1);
    SceneManager::LoadScene(1);
    h.Step(2);
    LoadingManager* loading = LoadingManager::instance;
    ASSERT_NE(loading, nullptr);
    // Hold the real load back at a low value.
    auto slow = std::make_shared<AsyncOperation>();
    slow->progress = 0.05f;
    slow->allowSceneActivation = false;
    loading->asyncOperation = slow;
    h.Step(110);
    EXPECT_NEAR(loading->shown, 0.05f, 1e-6f);
    EXPECT_EQ(loading->txtPercent->text, "5%");
    slow->progress = 0.9f;
    h.Step(2);
    EXPECT_EQ(loading->txtPercent->text, "99%");
}

// The built-in player from a first launch: it answers the question, the game loads, and it plays
// matches and watches the win panel's video through a reward break that pays its coins.
TEST_F(StartUpTest, TheBuiltInPlayerGoesFromAFreshSaveToPaidBreaks) {
    SceneManager::LoadScene(0);
    AutoPlayer autoplay("campaign");
    int matches = 0, watched = 0, frame = 0;
    for (; frame < 60 * 400 && (matches < 2 || watched < 1); ++frame) {
        autoplay.BeforeFrame();
        h.Step();
        matches = PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime);
        watched = PlayerPrefs::GetInt(SaveKeys::WatchAds);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::AnalyticsConsent), 1);
    EXPECT_GE(matches, 2) << frame << " frames";
    EXPECT_GE(watched, 1) << frame << " frames";
    EXPECT_GT(autoplay.ShotsReleased(), 0);
    std::ifstream file(dir / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(all.find("\"app_open\""), std::string::npos);
    EXPECT_NE(all.find("\"ads_reward_complete\""), std::string::npos);
}

TEST(LoadingScreenSize, APhoneDrawsAtMost720Lines) {
    struct Case {
        ScreenSize screen, want;
    };
    for (const Case& c : {Case{{2400, 1080}, {1600, 720}}, Case{{1280, 720}, {1280, 720}},
                          Case{{2563, 1440}, {1282, 720}}, Case{{1281, 1000}, {922, 720}}}) {
        EXPECT_EQ(LoadingManager::CappedResolution(c.screen), c.want)
            << c.screen.width << "x" << c.screen.height;
    }
    // The desktop leaves window and monitor alone.
    EXPECT_FALSE(kCapsDrawingSize);
}

}  // namespace
}  // namespace kelvo::test
