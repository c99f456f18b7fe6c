/*
 * Fetches a JSON document of settings at start and copies the known ones into PlayerPrefs. Start
 * leads to CheckServices, which tests the data folder and then calls Fetch; the answer arrives
 * later in OnFetched, passes through ApplyDocument, and lets BridgeController take up the new
 * values. A web address and a file path take different routes but end in the same OnFetched. When
 * a step fails, the settings already stored stay in force and the game plays on.
 */
#include "services/RemoteConfig.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/FetchAddress.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/WebRequest.h"
#include "platform/WorkerPool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/FieldReader.h"
#include "services/BridgeController.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// 262144 bytes, the limit for both a web answer and a file; a file of exactly that size is still
// read.
constexpr size_t kMaxDocumentBytes = 256 * 1024;

// Whether the folder takes a new file: the services' own files (statistics, caches) go there.
bool FolderTakesAFile(const std::string& folder) {
    if (folder.empty()) return false;
    const fs::path probe = fs::path(folder) / ".kelvo-services-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        // The flush matters: two bytes would otherwise sit in the stream's buffer, and a full disk
        // would go unnoticed.
        if (!out || !(out << "ok") || !out.flush()) return false;
    }
    // The block above has closed the stream by now, which Windows needs before it deletes a file.
    // A failed removal is ignored, since the folder did take the file.
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
}

// How a value is checked and stored: Bool as the int 1 or 0, Truncated as an int, WholeAsFloat cut
// to a whole number but saved as a float. The stored type must match the one the setting's readers
// ask for.
enum class Kind { Bool, Truncated, WholeAsFloat };

// One row of the table: `remoteKey` is the document's key without the platform prefix, `storedKey`
// the PlayerPrefs key it is written to.
struct Setting {
    const char* remoteKey;
    Kind kind;
    const char* storedKey;
};

// The settings the game stores, in the order they are read.
constexpr Setting kSettings[] = {
    {"firstTime", Kind::Bool, SaveKeys::OpenAdsOnAwake},
    {"LevelAllowADS", Kind::Truncated, SaveKeys::LevelAllowInter},
    {"timeIntersitialDefault", Kind::WholeAsFloat, SaveKeys::TimeShowAds},
    {"showadsingame", Kind::Bool, SaveKeys::CanShowAdsIngame},
    {"timeshowadsingame", Kind::WholeAsFloat, SaveKeys::TimeShowAdsIngame},
    {"showadsAOA", Kind::Bool, SaveKeys::CanShowAOA},
    {"countShowAOA", Kind::Truncated, SaveKeys::aoa_show},
    {"showAdsPlay", Kind::Bool, SaveKeys::ShowAdsPlay},
};

// A number the int range holds, truncated toward zero; nothing for anything else.
std::optional<int> WholeNumber(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(n);
    }
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        if (n > unsigned(std::numeric_limits<int>::max())) return std::nullopt;
        return int(n);
    }
    if (!v.is_number_float()) return std::nullopt;
    // Truncating before the range check lets 2147483647.9 through as 2147483647, while
    // 2147483648.0 is refused. The check has to come before the cast, which is undefined for a
    // double outside the int range. Rounding is toward zero, so -3.9 gives -3.
    const double d = std::trunc(v.get<double>());
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

}  // namespace

void RemoteConfig::Awake() {
    // Only the copy that claims the instance is kept across scene loads.
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
}

void RemoteConfig::OnDestroy() {
    ReleaseSingleInstance(this);
}

void RemoteConfig::Start() {
    // Another copy stops here, so the services are checked and the settings fetched once, by the
    // claimed instance.
    if (instance != this) return;
    CheckServices();
}

void RemoteConfig::CheckServices() {
    dependencyStatus = FolderTakesAFile(dataFolder) ? DependencyStatus::Available
                                                    : DependencyStatus::UnavailableOther;
    // Set whatever the outcome, so it means that the check has run, not that it passed;
    // `dependencyStatus` holds the result.
    isCheckFinished = true;
    if (dependencyStatus != DependencyStatus::Available) {
        // A desktop game plays offline: no statistics, no remote settings, play on.
        Log::Error("services: the data folder \"", dataFolder,
                   "\" takes no new file; usage statistics and remote settings are off");
        return;
    }
    BridgeController& bridge = BridgeController::Get();
    bridge.LogEvent("app_open");
    bridge.isCheckServices = true;
    Log::Warn("Init Remote Config");
    Fetch();
    Log::Info("Init Listener Remote Config");
}

void RemoteConfig::Fetch() {
    if (address.empty()) {
        // Nothing to fetch is no fault: the stored settings (or their defaults) stay in force.
        Log::Info("Fetch failed for unknown reason: no remote settings address "
                  "(--remote-config or KELVO_REMOTE_CONFIG); the stored settings stay");
        return;
    }
    isFetching = true;
    // The answer can come after this component is gone, so the callbacks hold a handle and drop
    // the result when it is empty.
    Handle<RemoteConfig> self = this;
    const std::string from = address;
    if (IsWebAddress(from)) {
        WebRequestOptions options;
        options.timeoutSeconds = fetchSeconds;
        options.maxBodyBytes = kMaxDocumentBytes;
        WebGet(from, options, [self, from](const WebResponse& r) {
            RemoteConfig* rc = self.Get();
            if (!rc) return;
            // `ok` false means that no usable response came, so the error text is passed on; a
            // response with a failing HTTP status is reported by its number. Only the last branch
            // hands over a body.
            if (!r.ok)
                rc->OnFetched(false, "", from + ": " + r.error);
            else if (!r.Succeeded())
                rc->OnFetched(false, "", from + ": HTTP status " + std::to_string(r.status));
            else
                rc->OnFetched(true, r.body, "");
        });
        return;
    }
    // A file is read on a worker too: a slow disk or a network folder must not hold a frame.
    auto result = std::make_shared<std::pair<std::string, std::string>>();
    WorkerPool::Get().Run(
        [result, from] {
            std::error_code ec;
            const auto size = fs::file_size(from, ec);
            if (ec) {
                result->second = from + ": cannot be read (" + ec.message() + ")";
                return;
            }
            // Checked before reading, so an oversized file is not loaded into memory first.
            if (size > kMaxDocumentBytes) {
                result->second = from + ": over " + std::to_string(kMaxDocumentBytes) + " bytes";
                return;
            }
            std::ifstream in(from, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // A stream that failed to open is reported here. An empty file is no error at this
            // point; ApplyDocument refuses it later, as empty text is not a JSON object.
            if (!in && !in.eof()) result->second = from + ": cannot be read";
            result->first = text.str();
        },
        [self, result] {
            if (RemoteConfig* rc = self.Get())
                rc->OnFetched(result->second.empty(), result->first, result->second);
        });
}

// Both routes of Fetch end here, on success and on failure, and this is where `isFetching` is
// cleared.
void RemoteConfig::OnFetched(bool ok, const std::string& body, const std::string& error) {
    isFetching = false;
    if (!ok) {
        Log::Error("Fetch encountered an error.");
        Log::Error("Fetch failed for unknown reason: ", error, "; the stored settings stay");
        return;
    }
    Log::Info("Fetch completed successfully!");
    // The document is applied first, then read: the settings take effect on this launch.
    if (!ApplyDocument(body, address)) return;
    BridgeController::Get().GetData();
    Log::Info("cross promotion: set up from the remote settings");
}

// Each setting stands alone: one bad value is logged and skipped while the others are still
// applied. The result is false only when the text is not a JSON object; a document with none of
// the known keys still gives true.
bool RemoteConfig::ApplyDocument(const std::string& text, const std::string& source) {
    // With exceptions turned off, bad JSON yields a discarded value instead of throwing.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("remote settings ", source, ": not one JSON object; the stored settings stay");
        return false;
    }
    for (const Setting& s : kSettings) {
        // The prefix is joined on directly, so a `platform` of "pc_" would look for
        // "pc_firstTime". A key without the prefix is not found, and a missing key is passed over
        // silently.
        const std::string key = platform + s.remoteKey;
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        const nlohmann::json& v = *it;
        if (s.kind == Kind::Bool) {
            // Only a JSON true or false will do; 1 or "true" is refused and the stored value
            // stays.
            if (!v.is_boolean()) {
                Log::Error("remote settings ", source, ": \"", key, "\" is ", Content::KindOf(v),
                           ", not true or false; \"", s.storedKey, "\" stays");
                continue;
            }
            PlayerPrefs::SetInt(s.storedKey, v.get<bool>() ? 1 : 0);
            continue;
        }
        std::optional<int> n = WholeNumber(v);
        if (!n) {
            Log::Error("remote settings ", source, ": \"", key, "\" is not a number a whole ",
                       "number can hold (", v.dump(), "); \"", s.storedKey, "\" stays");
            continue;
        }
        // A value of 45.9 has become 45 by now and is stored as the int 45 or the float 45.0.
        // Whole numbers above 16777216 may be rounded as floats.
        if (s.kind == Kind::Truncated)
            PlayerPrefs::SetInt(s.storedKey, *n);
        else
            PlayerPrefs::SetFloat(s.storedKey, float(*n));
    }
    return true;
}

// Content supplies `platform` alone. Start goes straight on to use `dataFolder`, `address` and
// `fetchSeconds`, so they need their values before it runs.
KELVO_REGISTER_COMPONENT(RemoteConfig, "RemoteConfig", [](FieldReader& r, RemoteConfig& c) {
    r.Field("platform", c.platform);
});

}  // namespace kelvo
