#include "platform/SocialClient.h"

#include "platform/Log.h"

namespace kelvo {

namespace {
class DesktopSocialClient : public SocialClient {
public:
    bool IsAvailable() const override { return false; }
    bool IsLoggedIn() const override { return false; }
    void LogIn(std::function<void(const SocialLoginResult&)> done) override {
        SocialLoginResult r;
        r.error = "not available";
        if (done) done(r);
    }
    void RequestProfile(std::function<void(const SocialProfile&)> done) override {
        if (done) done(SocialProfile{});
    }
    void LogOut() override {}
};

// Created on first use. Replacing the client destroys the old one, so references from
// GetSocialClient must not be kept across a swap.
std::unique_ptr<SocialClient>& Slot() {
    static std::unique_ptr<SocialClient> client = std::make_unique<DesktopSocialClient>();
    return client;
}
}  // namespace

SocialClient& GetSocialClient() {
    return *Slot();
}

void SetSocialClientForTests(std::unique_ptr<SocialClient> client) {
    // Passing null puts the desktop client back, so the slot is not left empty.
    Slot() = client ? std::move(client) : std::make_unique<DesktopSocialClient>();
}

void ResetSocialClient() {
    Slot() = std::make_unique<DesktopSocialClient>();
}

}  // namespace kelvo
