#pragma once
// The social login for the leaderboard (name and avatar) and the avatars of other players on
// the board. On a device without a social client the login only says so.
#include <functional>
#include <memory>
#include <string>

#include "platform/Picture.h"
#include "platform/SocialClient.h"

namespace kelvo {

class FacebookController {
public:
    /// The address of a player's public picture; "{id}" is replaced by the (checked) id.
    std::string pictureUrlPattern =
        "https://graph.facebook.com/{id}/picture?width=128&height=128&type=square&redirect=true";

    /// The registration panel's step after the first login on this device.
    std::function<void()> onFirstLogin;
    /// The profile panel's refresh after a new name or picture.
    std::function<void()> onProfileChanged;

    void SignInFacebook();
    void LogoutFromFB();
    /// Another player's avatar, fetched and decoded off the main thread; `callback` gets it on
    /// the main thread, and is not called when there is none.
    void GetSpriteAvatarFB(const std::string& facebookId,
                           std::function<void(std::shared_ptr<const Picture>)> callback);
    /// The picture address for an id, or empty when the id is not one.
    std::string PictureUrl(const std::string& facebookId) const;

    static FacebookController& Get();

private:
    void OnLoginResult(const SocialLoginResult& result);
    void OnProfile(const SocialProfile& profile);
};

}  // namespace kelvo
