// Sharing, rating and the maker's pages: every callback runs before its action; a share writes
// the screen as a PNG in the cache folder once the frame is drawn, then opens the share address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../platform/TempDirectory.h"
#include "game/SaveKeys.h"
#include "platform/DataDir.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/PlayerPrefs.h"
#include "platform/WorkerPool.h"
#include "services/BridgeController.h"
#include "services/CommunityController.h"

namespace kelvo::test {
namespace {

// The tests press the bridge's buttons and judge them by the log, where an opened address appears
// as a line beginning "open", and by the file a share leaves. SetUp points the cache folder into a
// temporary directory, so SharedFile must build its path from that same folder. The controllers
// are shared by all tests, so a test that changes one has to put it back.
class CommunityTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        SetCacheDir(dir_ / "cache");
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        // An empty name drops the folder set for this test, before dir_ is destroyed along with
        // the fixture.
        SetCacheDir("");
    }
    std::string SharedFile() const {
        return (std::filesystem::path(dir_ / "cache") / CommunityController::kShareFileName)
            .string();
    }
    TempDirectory dir_;
};

TEST_F(CommunityTest, ShareRunsItsCallbackThenWritesTheScreenAsAPng) {
    bool rewarded = false;
    // The callback runs inside ShareGame itself: `rewarded` is checked straight after the call,
    // with no completions drained in between.
    BridgeController::Get().ShareGame([&] {
        rewarded = true;
        EXPECT_FALSE(std::filesystem::exists(SharedFile())) << "the callback comes first";
    });
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(Log::CapturedContains("=====Share Success====="));
    // The file is looked for only after this call; the share finishes its work in the completions
    // that are run here.
    WorkerPool::Get().DrainCompletions();  // the frame has been drawn
    std::ifstream in(SharedFile(), std::ios::binary);
    ASSERT_TRUE(in) << "no " << SharedFile();
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = DecodePicture(bytes, 4096);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, Input::screenWidth);
    EXPECT_EQ(picture->height, Input::screenHeight);
    const std::string& store = CommunityController::Get().url;
    EXPECT_EQ(store, "https://www.example.org/store/details?id=org.example.kelvo");
    EXPECT_TRUE(Log::CapturedContains("open " + CommunityController::Get().ShareAddress("Kelvo")));
    // The store address travels inside the share address, so it must be encoded; its own "?" and
    // "=" would otherwise mix with those of the outer address.
    EXPECT_NE(CommunityController::Get().ShareAddress("Kelvo").find(EncodeUrlComponent(store)),
              std::string::npos);
}

TEST_F(CommunityTest, RatingOpensTheStorePageAndWithoutOneOnlyWarns) {
    CommunityController& community = CommunityController::Get();
    bool rated = false;
    BridgeController::Get().RateGame([&] { rated = true; });
    EXPECT_TRUE(rated);
    EXPECT_TRUE(Log::CapturedContains("open " + community.url));
    const std::string store = community.url;
    // Blanks the shared controller's address for one call and then restores it, as later tests
    // read the same object. The warning is already in the log by then.
    community.url.clear();
    community.RateGame();
    community.url = store;
    EXPECT_TRUE(Log::CapturedContains("Unable to open URL, invalid OS"));
}

TEST_F(CommunityTest, EachYoutubePressStoresTheStateAndOpensTheChannel) {
    BridgeController& bridge = BridgeController::Get();
    for (int press = 0; press < 2; ++press) {
        // The state goes back to 0 before each press, so the 99 found in the second round must
        // come from the second press.
        PlayerPrefs::SetInt(SaveKeys::Subscribe_Ytb_State, 0);
        bridge.SubscribeYtb();
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Subscribe_Ytb_State), 99);
    }
    // The lines are counted because a plain search of the log would be satisfied by the first
    // press alone.
    int opened = 0;
    for (const std::string& line : Log::Captured())
        if (line.find("open " + bridge.urlYoutube) != std::string::npos) ++opened;
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(bridge.CheckAppInstallation("org.example.other"));
}

// With no data folder the result depends on the user's machine, so only the "kelvo" part of the
// path is checked.
TEST(CacheFolder, FollowsTheDataFolderElseTheUsersCache) {
    EXPECT_EQ(ResolveCacheDir("/tmp/d"), "/tmp/d/cache");
    EXPECT_NE(ResolveCacheDir("").find("kelvo"), std::string::npos);
}

}  // namespace
}  // namespace kelvo::test
