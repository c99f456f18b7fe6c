#pragma once
// The social-network client: login, the signed-in user's id, name and picture. The desktop has
// no such client; its side says so, and the game hides what needs one.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Picture.h"

namespace kelvo {

struct SocialLoginResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;
    std::string userId;
};

struct SocialProfile {
    /// Empty when the name could not be read.
    std::string name;
    std::optional<Picture> picture;
};

class SocialClient {
public:
    virtual ~SocialClient() = default;
    /// Whether there is a client at all on this device.
    virtual bool IsAvailable() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Asks the player to log in with read permissions only; `done` runs on the main thread.
    virtual void LogIn(std::function<void(const SocialLoginResult&)> done) = 0;
    /// The signed-in user's name and square picture; `done` runs on the main thread.
    virtual void RequestProfile(std::function<void(const SocialProfile&)> done) = 0;
    virtual void LogOut() = 0;
};

/// The client of this device (the desktop's: not available).
SocialClient& GetSocialClient();
/// Replaces the client (tests); ResetSocialClient puts the desktop one back.
void SetSocialClientForTests(std::unique_ptr<SocialClient> client);
void ResetSocialClient();

}  // namespace kelvo
