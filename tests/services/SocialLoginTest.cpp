// The social login with a scripted client: the first login on a device tells the registration
// panel and stores the id; a later one only refreshes the name and the picture.
#include <gtest/gtest.h>

#include "LeaderboardRig.h"
#include "platform/SocialClient.h"
#include "services/FacebookController.h"

namespace kelvo::test {
namespace {

// A scripted client answers login and profile requests inside the call itself, so the test can
// check the results as soon as SignInFacebook returns. The test logs in, logs out and logs in
// again with another name and picture, counting how often the first-login hook runs.
class ScriptedSocialClient : public SocialClient {
public:
    SocialProfile profile;
    bool loggedIn = false;
    bool IsAvailable() const override { return true; }
    bool IsLoggedIn() const override { return loggedIn; }
    void LogIn(std::function<void(const SocialLoginResult&)> done) override {
        // Set before the callback, so code that asks IsLoggedIn from inside it already gets true.
        loggedIn = true;
        SocialLoginResult r;
        r.ok = true;
        r.userId = "10203040";
        done(r);
    }
    void RequestProfile(std::function<void(const SocialProfile&)> done) override { done(profile); }
    void LogOut() override { loggedIn = false; }
};

Picture Blank(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    // Four bytes a pixel: 200 by 150 needs 120000. The casts make the product a size_t and not an
    // int.
    p.rgba.assign(size_t(w) * size_t(h) * 4, 200);
    return p;
}

TEST(SocialLogin, ASecondLoginSkipsRegistrationButRefreshesNameAndPicture) {
    LeaderboardRig rig;
    auto owned = std::make_unique<ScriptedSocialClient>();
    // Ownership moves to the social layer on the next line. This pointer is kept to change the
    // profile later and must not be used after ResetSocialClient.
    ScriptedSocialClient* client = owned.get();
    SetSocialClientForTests(std::move(owned));
    FacebookController& fb = FacebookController::Get();
    int registrations = 0;
    // The controller is shared and the new hook refers to a local counter, so the old hook has to
    // be put back before the test returns.
    auto savedHook = fb.onFirstLogin;
    fb.onFirstLogin = [&] { ++registrations; };

    // The tab must come back as a space, and the 200 by 150 picture as a 128 by 128 avatar.
    client->profile = {"Ann\tLee", Blank(200, 150)};
    fb.SignInFacebook();
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::userIDfacebook), "10203040");
    EXPECT_EQ(BridgeLeaderBoard::Get().myInfo.name, "Ann Lee");
    ASSERT_TRUE(BridgeLeaderBoard::Get().myInfo.avatar);
    EXPECT_EQ(BridgeLeaderBoard::Get().myInfo.avatar->width, 128);
    EXPECT_EQ(BridgeLeaderBoard::Get().myInfo.avatar->height, 128);

    fb.LogoutFromFB();
    client->profile = {"Ann B", Blank(64, 64)};  // smaller than an avatar: never cut past it
    fb.SignInFacebook();
    EXPECT_EQ(registrations, 1) << "the registration panel is told only once per device";
    EXPECT_EQ(BridgeLeaderBoard::Get().myInfo.name, "Ann B");
    ASSERT_TRUE(BridgeLeaderBoard::Get().myInfo.avatar);
    EXPECT_EQ(BridgeLeaderBoard::Get().myInfo.avatar->width, 64);
    rig.Settle();

    fb.onFirstLogin = savedHook;
    ResetSocialClient();
}

}  // namespace
}  // namespace kelvo::test
