#pragma once
// The social login for the leaderboard (name and avatar) and the avatars of other players on
// the board. On a device without a social client the login only says so.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    /// the main thread, and is not called when there is none. An avatar fetched before in this
    /// run is handed over at once; asks for an id already on its way wait for that download.
    void GetSpriteAvatarFB(const std::string& facebookId,
                           std::function<void(std::shared_ptr<const Picture>)> callback);
    /// The avatar fetched for an id in this run, or none (not yet, failed, not an id).
    std::shared_ptr<const Picture> CachedAvatar(const std::string& facebookId) const;
    /// Forgets every fetched avatar (tests; a logout).
    void ForgetAvatars();
    /// At most this many avatars are kept; the oldest go first.
    static constexpr size_t kMaxCachedAvatars = 128;
    /// The picture address for an id, or empty when the id is not one.
    std::string PictureUrl(const std::string& facebookId) const;

    static FacebookController& Get();

private:
    void OnLoginResult(const SocialLoginResult& result);
    void OnProfile(const SocialProfile& profile);
    void KeepAvatar(const std::string& id, std::shared_ptr<const Picture> picture);

    std::map<std::string, std::shared_ptr<const Picture>> avatars_;
    std::deque<std::string> avatarOrder_;
    /// Callbacks waiting for a download on its way, by id.
    std::map<std::string, std::vector<std::function<void(std::shared_ptr<const Picture>)>>>
        waiting_;
};

}  // namespace kelvo
