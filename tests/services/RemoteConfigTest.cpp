// Remote settings: fetched at start-up from a file or an http(s) address on a worker, checked key
// by key and stored before the bridge reads them. A bad document, a failing server or a value of
// the wrong kind changes nothing it does not name, and the frames run on meanwhile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/SaveKeys.h"
#include "platform/Harness.h"
#include "platform/HttpFixture.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "services/BridgeController.h"
#include "services/RemoteConfig.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

// Each test places a settings document in a temporary file or behind a local HTTP server, lets a
// RemoteConfig component fetch it while frames run, and then reads back the stored settings, the
// captured log and the bridge's flag. Most tests go through Fetch, which starts the component and
// steps frames until its worker is done. StoreMarkers before a fetch and ExpectMarkers after it
// show which settings were left alone. The address, folder, time limit, log capture and bridge
// flag are shared by the whole process, so SetUp and TearDown must set and clear them around each
// test.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        // The process id keeps test processes that run side by side apart. Tests within one
        // process reuse the same folder name, which is why TearDown removes the folder.
        dir = fs::temp_directory_path() / ("kelvo-remote-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        RemoteConfig::dataFolder = dir.string();
        // One second in place of the 5 that TearDown puts back, so a server that never answers is
        // given up well inside the ten-second deadline in Fetch.
        RemoteConfig::fetchSeconds = 1;
        // Cleared first, so a true value after a fetch must come from this test's own run.
        BridgeController::Get().isCheckServices = false;
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        RemoteConfig::address.clear();
        RemoteConfig::dataFolder.clear();
        RemoteConfig::fetchSeconds = 5;
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // cannot break the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// Starts the remote settings at `address` and runs frames until the fetch has ended;
    /// returns the frames it took (each one ran: no frame waits on the fetch).
    int Fetch(const std::string& address) {
        // The address is a static that the component picks up by itself, so it has to be set
        // before the first frame is stepped.
        RemoteConfig::address = address;
        RemoteConfig* rc = Node::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        h.Step();
        int frames = 1;
        // The fetch runs on a worker in wall time; frames go on meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A fetch that hangs ends this loop after ten seconds, and the expectation below then
        // fails with the address instead of blocking the whole run.
        while (rc->isFetching && std::chrono::steady_clock::now() < deadline) {
            // The pause gives the worker real time. At 2 ms or more a frame, a one-second wait
            // costs at most about 500 frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h.Step();
            ++frames;
        }
        EXPECT_FALSE(rc->isFetching) << address;
        // This holds only when no frame ran before Fetch, since the local count starts from this
        // call's first step. A test can therefore call Fetch once, and must not step the harness
        // before it.
        EXPECT_EQ(Time::frameCount, frames);
        return frames;
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(p) << text;
        return p.string();
    }

    /// Every stored setting set to a value no document below sends.
    static void StoreMarkers() {
        // ExpectMarkers repeats these six whole-number keys and the two float keys, so a new
        // setting has to be added in both places.
        for (const char* key : {SaveKeys::OpenAdsOnAwake, SaveKeys::LevelAllowInter,
                                SaveKeys::CanShowAdsIngame, SaveKeys::CanShowAOA, SaveKeys::aoa_show,
                                SaveKeys::ShowAdsPlay})
            PlayerPrefs::SetInt(key, 7);
        PlayerPrefs::SetFloat(SaveKeys::TimeShowAds, 7.5f);
        PlayerPrefs::SetFloat(SaveKeys::TimeShowAdsIngame, 7.5f);
    }
    static void ExpectMarkers() {
        for (const char* key : {SaveKeys::OpenAdsOnAwake, SaveKeys::LevelAllowInter,
                                SaveKeys::CanShowAdsIngame, SaveKeys::CanShowAOA, SaveKeys::aoa_show,
                                SaveKeys::ShowAdsPlay})
            EXPECT_EQ(PlayerPrefs::GetInt(key), 7) << key;
        // 7.5 has an exact binary form, so plain equality works without a tolerance.
        EXPECT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeShowAds), 7.5f);
        EXPECT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeShowAdsIngame), 7.5f);
    }
    static ValueKind StoredKind(const char* key) {
        const auto value = PlayerPrefs::Store().Read(key);
        // A key that was never stored gives the kind -1 instead of reading an empty value.
        return value ? KindOf(*value) : ValueKind(-1);
    }

    Harness h{3};
    fs::path dir;
};

// Nine keys are sent. Eight are checked below, and android_enableCrossPromotion is not looked at.
// The numbers cross kinds on purpose: 3.9 goes to a whole-number setting, while 30 and 45 go to
// float settings.
constexpr const char* kAllEight = R"({
  "android_firstTime": false, "android_LevelAllowADS": 3.9, "android_timeIntersitialDefault": 30,
  "android_showadsingame": true, "android_timeshowadsingame": 45, "android_showadsAOA": false,
  "android_countShowAOA": 4, "android_showAdsPlay": true, "android_enableCrossPromotion": true
})";

TEST_F(RemoteConfigTest, AServedDocumentSetsTheEightSettingsInTheirKinds) {
    HttpFixture server(nlohmann::json{{"/config", {{"status", 200}, {"body", kAllEight}}}}, 0);
    Fetch(server.Url("/config"));
    // The default of 9 tells a stored false, which reads as 0, from a key that was never written,
    // which would read as 9.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::OpenAdsOnAwake, 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelAllowInter), 3);  // 3.9 truncated
    EXPECT_EQ(StoredKind(SaveKeys::LevelAllowInter), ValueKind::Int);
    EXPECT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeShowAds), 30.0f);
    // JSON holds 30 as an integer, so this shows the value is converted to the setting's kind
    // before it is stored.
    EXPECT_EQ(StoredKind(SaveKeys::TimeShowAds), ValueKind::Float);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CanShowAdsIngame), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeShowAdsIngame), 45.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CanShowAOA, 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::aoa_show), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ShowAdsPlay), 1);
    EXPECT_TRUE(BridgeController::Get().IsShowAdsPlay());
    EXPECT_TRUE(Log::CapturedContains("CanShowAdsIngame : True       android_showadsingame"));
    EXPECT_TRUE(Log::CapturedContains("Fetch completed successfully!"));
    EXPECT_TRUE(BridgeController::Get().isCheckServices);
}

TEST_F(RemoteConfigTest, AOneKeyFileChangesOneSetting) {
    StoreMarkers();
    Fetch(WriteFile("one.json", R"({"android_countShowAOA": 1})"));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::aoa_show), 1);
    // Putting the marker back lets ExpectMarkers check the other seven settings without a special
    // case for this one.
    PlayerPrefs::SetInt(SaveKeys::aoa_show, 7);
    ExpectMarkers();
}

// The address is built by a function because the server's port is known only once the test runs.
// Lambdas without captures convert to this plain pointer.
struct BadSource {
    const char* name;
    /// The address to fetch, given the server.
    std::string (*address)(const HttpFixture& server, const std::string& dir);
    /// A part of the error line.
    const char* error;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class RemoteConfigBadSourceTest : public RemoteConfigTest,
                                  public ::testing::WithParamInterface<BadSource> {};

TEST_P(RemoteConfigBadSourceTest, ChangesNothingAndNamesTheSource) {
    // "/broken" stops in the middle of "true", and "/nothing" is not listed, which gives the 404.
    // "/huge" is valid JSON with four refused values: 1e30 is beyond int, 1 is no boolean, "true"
    // is a string, and -3000000000 lies below the int minimum of -2147483648 although its setting
    // is a float.
    HttpFixture server(R"({"/broken": {"body": "{\"android_showAdsPlay\": tru"},
                           "/list": {"body": "[1, 2]"},
                           "/silent": {"silent": true},
                           "/huge": {"body": "{\"android_countShowAOA\": 1e30, \"android_showadsingame\": 1, \"android_firstTime\": \"true\", \"android_timeshowadsingame\": -3000000000}"}})");
    StoreMarkers();
    const std::string address = GetParam().address(server, dir.string());
    Fetch(address);
    ExpectMarkers();
    EXPECT_TRUE(Log::CapturedContains(GetParam().error)) << address;
}

// The last lambda turns each row's name into a test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, RemoteConfigBadSourceTest,
    ::testing::Values(
        BadSource{"ADamagedDocument", [](const HttpFixture& s, const std::string&) { return s.Url("/broken"); },
                  "not one JSON object"},
        BadSource{"AListInsteadOfAnObject",
                  [](const HttpFixture& s, const std::string&) { return s.Url("/list"); },
                  "not one JSON object"},
        BadSource{"NotFound", [](const HttpFixture& s, const std::string&) { return s.Url("/nothing"); },
                  "HTTP status 404"},
        BadSource{"ASilentServer", [](const HttpFixture& s, const std::string&) { return s.Url("/silent"); },
                  "/silent"},
        BadSource{"NothingListening",
                  [](const HttpFixture&, const std::string&) {
                      // The port differs from run to run, so the expected error text stops just
                      // before it.
                      return "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()) + "/config";
                  },
                  "Fetch failed for unknown reason: http://127.0.0.1:"},
        BadSource{"HttpsToAPlainPort",
                  [](const HttpFixture& s, const std::string&) {
                      // The TLS handshake fails against a plain HTTP port, so the list at this
                      // path is never read and the error is a failed fetch, not a bad document.
                      return "https://127.0.0.1:" + std::to_string(s.Port()) + "/list";
                  },
                  "Fetch failed for unknown reason: https://127.0.0.1:"},
        BadSource{"ValuesOfTheWrongKindOrBeyondInt",
                  [](const HttpFixture& s, const std::string&) { return s.Url("/huge"); },
                  "\"android_countShowAOA\" is not a number a whole number can hold"},
        BadSource{"AMissingFile",
                  [](const HttpFixture&, const std::string& d) { return d + "/absent.json"; },
                  "absent.json: cannot be read"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, EachBadValueIsNamedAndTheGoodOnesStillApply) {
    StoreMarkers();
    Fetch(WriteFile("mixed.json", R"({"android_showadsingame": "yes", "android_countShowAOA": 1e30,
                                      "android_showAdsPlay": true})"));
    EXPECT_TRUE(Log::CapturedContains("\"android_showadsingame\" is a string"));
    EXPECT_TRUE(Log::CapturedContains("\"android_countShowAOA\" is not a number"));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ShowAdsPlay), 1);
    // The two refused settings must still hold their markers, so only the one that applied is put
    // back.
    PlayerPrefs::SetInt(SaveKeys::ShowAdsPlay, 7);
    ExpectMarkers();
}

TEST_F(RemoteConfigTest, AnUnwritableDataFolderTurnsTheServicesOffAndPlaysOn) {
    RemoteConfig::dataFolder = (dir / "not-a-folder").string();
    // A regular file now has the data folder's name, so no folder can be created or written there.
    std::ofstream(RemoteConfig::dataFolder) << "a file where the folder should be";
    StoreMarkers();
    RemoteConfig* rc = Node::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    // The source is a good file in the real temporary folder, so unchanged markers mean the
    // settings were turned off, not that the document was bad. Setting the address after
    // AddComponent works because no frame has run yet.
    RemoteConfig::address = WriteFile("one.json", R"({"android_countShowAOA": 1})");
    h.Step(3);
    EXPECT_TRUE(rc->isCheckFinished);
    EXPECT_FALSE(BridgeController::Get().isCheckServices);
    EXPECT_TRUE(Log::CapturedContains("usage statistics and remote settings are off"));
    ExpectMarkers();
}

}  // namespace
}  // namespace kelvo::test
