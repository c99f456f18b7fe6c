/*
 * Opens the game's web pages and shares a screenshot. The store address is built once in the
 * constructor and reused for the store page, rating and the share link. ShareGame posts to the
 * main thread, where TakeSSAndShare captures the screen, writes the picture and only then opens
 * the share address.
 */
#include "services/CommunityController.h"

#include <filesystem>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "platform/ScreenCapture.h"
#include "platform/WorkerPool.h"
#include "services/BridgeController.h"

namespace kelvo {

namespace {
// Replaces the first match only; text without the key comes back unchanged.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}
}  // namespace

std::string EncodeUrlComponent(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep both table indexes within 0 to 15. Text is encoded byte by byte: a space
    // gives "%20", a UTF-8 "é" gives "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

CommunityController& CommunityController::Get() {
    static CommunityController controller;
    return controller;
}

CommunityController::CommunityController() {
    // Built once: changing packageId or the pattern later does not change url.
    url = Replace(storeDetailsPattern, "{id}", EncodeUrlComponent(packageId));
}

void CommunityController::OpenYoutube() {
    OpenUrl(BridgeController::Get().urlYoutube);
}

void CommunityController::OpenFacebook() {
    OpenUrl(BridgeController::Get().urlFacebook);
}

void CommunityController::OpenInstagram() {
    OpenUrl(BridgeController::Get().urlInstagram);
}

void CommunityController::MoreGame() {
    OpenUrl(BridgeController::Get().urlOtherGame);
}

void CommunityController::OpenStoreGame() {
    OpenUrl(url);
}

void CommunityController::RateGame() {
    if (url.empty()) {
        Log::Warn("Unable to open URL, invalid OS");
        return;
    }
    OpenUrl(url);
}

void CommunityController::VisitGame() {
    OpenUrl("");
}

void CommunityController::ShareGame() {
    // Main-thread work posted now runs once this frame is drawn: the picture is what the
    // player saw when pressing share.
    WorkerPool::Get().PostToMain([] { Get().TakeSSAndShare(); });
}

std::string CommunityController::ShareAddress(const std::string& text) const {
    // The link goes in first; encoding turns its braces into "%7B" and "%7D", so it cannot hold a
    // "{text}" for the second step to match.
    return Replace(Replace(sharePattern, "{url}", EncodeUrlComponent(url)), "{text}",
                   EncodeUrlComponent(text));
}

std::string CommunityController::TakeSSAndShare() {
    Picture shot = CaptureScreen();
    // Without a picture or a written file the share address is not opened, and the empty result
    // tells the caller.
    if (shot.rgba.empty()) return {};
    const std::string path = (std::filesystem::path(CacheDir()) / kShareFileName).string();
    if (!WritePng(shot, path)) return {};
    shot = {};  // the picture's memory goes before the share opens
    Log::Info("screenshot to share: ", path);
    OpenUrl(ShareAddress("Kelvo"));
    return path;
}

}  // namespace kelvo
