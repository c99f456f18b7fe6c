#pragma once
// The maker's pages, the store page and sharing. The desktop has no store review and no share
// sheet: rating opens the store page, and a share writes the screenshot to the cache folder and
// opens the share address with the store link.
#include <string>

namespace kelvo {

class CommunityController {
public:
    static CommunityController& Get();

    /// The game's own store page: `storeDetailsPattern` with `packageId` in place of "{id}".
    std::string url;
    std::string iOSAppID;
    std::string storeDetailsPattern = "https://www.example.org/store/details?id={id}";
    std::string packageId = "org.example.kelvo";
    /// Where a share goes: "{url}" takes the store link, "{text}" the message, both encoded.
    std::string sharePattern = "https://www.example.org/kelvo/share?url={url}&text={text}";
    /// The screenshot's file name in the cache folder.
    static constexpr const char* kShareFileName = "shared img.png";

    CommunityController();

    /// The maker's pages, as the services bridge names them (its `urlYoutube`, `urlFacebook`,
    /// `urlInstagram` and `urlOtherGame`, the developer page).
    void OpenYoutube();
    void OpenFacebook();
    void OpenInstagram();
    void MoreGame();
    void OpenStoreGame();
    /// Opens the store page; a warning when there is none.
    void RateGame();
    /// Opens an empty address: nothing is opened.
    void VisitGame();
    /// Takes the screenshot once the current frame is drawn, then shares it.
    void ShareGame();
    /// Captures the screen now, writes it as "shared img.png" in the cache folder and opens the
    /// share address. Returns the file written (empty when it could not be).
    std::string TakeSSAndShare();
    /// The share address for `url` and `text`.
    std::string ShareAddress(const std::string& text) const;
};

/// Percent-encodes everything but unreserved characters (letters, digits, "-._~").
std::string EncodeUrlComponent(const std::string& text);

}  // namespace kelvo
