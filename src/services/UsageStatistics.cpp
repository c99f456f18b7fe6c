#include "services/UsageStatistics.h"

#include "game/SaveKeys.h"
#include "platform/Analytics.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace kelvo {

namespace {

// The saved id when it is a text; a damaged one is replaced by a fresh id (the id is anonymous
// and carries nothing the player earned).
std::string UserIdFromSave() {
    if (PlayerPrefs::HasKey(SaveKeys::AnalyticsUserId)) {
        std::string id = PlayerPrefs::GetString(SaveKeys::AnalyticsUserId);
        if (!id.empty()) return id;
        Log::Error("saved \"", SaveKeys::AnalyticsUserId, "\" is unreadable; a new id is made");
    }
    std::string id = Analytics::NewUserId();
    PlayerPrefs::SetString(SaveKeys::AnalyticsUserId, id);
    return id;
}

}  // namespace

void StartUsageStatistics(const std::string& dataDir) {
    Analytics::Open(dataDir);
    Analytics::SetUserId(UserIdFromSave());
    if (IsConsentAnswered())
        Analytics::SetConsent(PlayerPrefs::GetInt(SaveKeys::AnalyticsConsent, 0) == 1
                                  ? Analytics::Consent::Granted
                                  : Analytics::Consent::Refused);
}

bool IsConsentAnswered() {
    return PlayerPrefs::HasKey(SaveKeys::googleconsent);
}

void AnswerConsent(bool keepStatistics) {
    PlayerPrefs::SetInt(SaveKeys::googleconsent, 1);
    PlayerPrefs::SetInt(SaveKeys::AnalyticsConsent, keepStatistics ? 1 : 0);
    Log::Info("usage statistics: ", keepStatistics ? "kept on this computer" : "not kept");
    Analytics::SetConsent(keepStatistics ? Analytics::Consent::Granted
                                         : Analytics::Consent::Refused);
}

}  // namespace kelvo
