/*
 * Signs the player in, copies the profile to the leaderboard bridge and downloads other players'
 * avatars into a bounded cache. Login is a chain of callbacks: SignInFacebook() leads to
 * OnLoginResult(), which requests the profile that OnProfile() stores. An avatar request is
 * answered from the cache, joins a download under way or starts one on a worker. The worker job
 * touches only its own shared holders; the cache and the waiting lists are changed in the
 * completion step, on the main thread.
 */
#include "services/FacebookController.h"

#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/WebRequest.h"
#include "platform/WorkerPool.h"
#include "services/BridgeLeaderBoard.h"
#include "services/LeaderboardNames.h"
#include "services/OrvLeaderBoard.h"

namespace kelvo {

namespace {
constexpr int kAvatarSide = 128;
// A square avatar is a few kilobytes; anything far larger is not one.
constexpr size_t kMaxAvatarBytes = 512 * 1024;
constexpr int kMaxAvatarSide = 1024;
}

FacebookController& FacebookController::Get() {
    static FacebookController controller;
    return controller;
}

void FacebookController::SignInFacebook() {
    SocialClient& client = GetSocialClient();
    if (!client.IsAvailable()) {
        Log::Info("SignInFacebook: no social login on this device (not available)");
        return;
    }
    Log::Info("SignInFacebook");
    if (!BridgeLeaderBoard::Get().Board().HasNetwork()) return;
    if (client.IsLoggedIn()) {
        Log::Info("Already Logged in");
        return;
    }
    client.LogIn([this](const SocialLoginResult& r) { OnLoginResult(r); });
}

void FacebookController::LogoutFromFB() {
    GetSocialClient().LogOut();
}

void FacebookController::OnLoginResult(const SocialLoginResult& result) {
    if (result.cancelled) {
        Log::Info("User cancer login!");
        return;
    }
    if (!result.ok) {
        Log::Warn("social login failed: ", result.error);
        return;
    }
    std::string id = SafeSocialId(result.userId);
    Log::Info("UserID  ", id);
    // The saved key marks that a login has happened before. It is written ahead of the callback,
    // and a later login with another id leaves it as it is. An empty id saves nothing, yet the
    // profile is still requested.
    if (!PlayerPrefs::HasKey(SaveKeys::userIDfacebook) && !id.empty()) {
        PlayerPrefs::SetString(SaveKeys::userIDfacebook, id);
        if (onFirstLogin) onFirstLogin();
    }
    GetSocialClient().RequestProfile([this](const SocialProfile& p) { OnProfile(p); });
}

void FacebookController::OnProfile(const SocialProfile& profile) {
    BridgeLeaderBoard& bridge = BridgeLeaderBoard::Get();
    std::string name = CleanName(profile.name);
    // Name and picture are handled separately: an empty name keeps the old one, and a missing
    // picture keeps the old avatar. The change callback runs in either case.
    if (name.empty()) {
        Log::Info("Cann't get name");
    } else {
        bridge.myInfo.name = name;
        bridge.SetMyName(name);
    }
    if (profile.picture)
        bridge.myInfo.avatar =
            std::make_shared<const Picture>(CropLowerLeft(*profile.picture, kAvatarSide));
    if (onProfileChanged) onProfileChanged();
}

std::string FacebookController::PictureUrl(const std::string& facebookId) const {
    std::string id = SafeSocialId(facebookId);
    if (id.empty()) return {};
    std::string url = pictureUrlPattern;
    // Replaces the first "{id}" only; 4 is the length of that mark. A pattern without it gives an
    // empty address, which GetSpriteAvatarFB() treats as nothing to fetch.
    size_t at = url.find("{id}");
    if (at == std::string::npos) return {};
    return url.replace(at, 4, id);
}

std::shared_ptr<const Picture> FacebookController::CachedAvatar(
    const std::string& facebookId) const {
    auto it = avatars_.find(SafeSocialId(facebookId));
    return it == avatars_.end() ? nullptr : it->second;
}

void FacebookController::ForgetAvatars() {
    avatars_.clear();
    avatarOrder_.clear();
    // Callbacks still waiting are dropped without being called.
    waiting_.clear();
}

void FacebookController::KeepAvatar(const std::string& id,
                                    std::shared_ptr<const Picture> picture) {
    // An id enters the order once, when it is new, so the queue and the map hold the same ids.
    // Replacing a picture does not make it younger, and neither does reading it: the 129th id
    // pushes out the one stored earliest.
    if (avatars_.find(id) == avatars_.end()) avatarOrder_.push_back(id);
    avatars_[id] = std::move(picture);
    while (avatarOrder_.size() > kMaxCachedAvatars) {
        avatars_.erase(avatarOrder_.front());
        avatarOrder_.pop_front();
    }
}

void FacebookController::GetSpriteAvatarFB(
    const std::string& facebookId, std::function<void(std::shared_ptr<const Picture>)> callback) {
    const std::string id = SafeSocialId(facebookId);
    std::string url = PictureUrl(id);
    if (url.empty()) return;
    if (auto held = CachedAvatar(id)) {
        if (callback) callback(held);
        return;
    }
    // The entry itself marks a download under way, even with an empty list. Only the call that
    // creates it goes on to start the worker.
    auto [slot, first] = waiting_.try_emplace(id);
    if (callback) slot->second.push_back(std::move(callback));
    if (!first) return;  // already on its way
    // These holders carry the result from the worker to the completion step, and both lambdas keep
    // them alive.
    auto picture = std::make_shared<std::shared_ptr<const Picture>>();
    auto error = std::make_shared<std::string>();
    WorkerPool::Get().Run(
        [url, picture, error] {
            WebRequestOptions options;
            options.maxBodyBytes = kMaxAvatarBytes;
            WebResponse r = WebGetBlocking(url, options);
            if (!r.Succeeded()) {
                *error = r.error.empty() ? "status " + std::to_string(r.status) : r.error;
                return;
            }
            auto decoded = DecodePicture(r.body, kMaxAvatarSide);
            if (!decoded) {
                *error = "not a picture";
                return;
            }
            *picture = std::make_shared<const Picture>(CropLowerLeft(*decoded, kAvatarSide));
        },
        [this, picture, error, id] {
            // The list is taken out and its entry erased before any callback runs, so a callback
            // may ask for avatars without changing the list being walked. If ForgetAvatars()
            // removed the entry, this yields an empty list.
            auto waiting = std::move(waiting_[id]);
            waiting_.erase(id);
            if (!*picture) {
                // A failure keeps the default avatar and is tried again on the next ask.
                Log::Info("Cann't get avatar with fbID ", id, " (", *error, ")");
                return;
            }
            // Stored first, so the callbacks already find the picture through CachedAvatar().
            KeepAvatar(id, *picture);
            for (auto& done : waiting)
                if (done) done(*picture);
        });
}

}  // namespace kelvo
