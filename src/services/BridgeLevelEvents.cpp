// The services bridge's level and currency events, and the calls that only log on this desktop
// build. The game itself reports "level_reach" and the currency totals as user properties; these
// events are offered for the maker's reports.
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/BridgeController.h"

namespace kelvo {

namespace {

// A level written with at least three digits: 7 -> "007", 42 -> "042", 512 -> "512".
std::string ThreeDigits(int level) {
    // Only 0 to 99 is padded; larger and negative numbers stay as they are, so -5 gives "-5".
    return std::string(level >= 0 && level < 10 ? "00" : level >= 0 && level < 100 ? "0" : "") +
           std::to_string(level);
}

// With a game name the level follows "_00", "_0" or "_".
std::string NamedLevel(const std::string& name, int level) {
    // For example, "bird" and 7 give "bird_007".
    return name + "_" + ThreeDigits(level);
}

// Tests and marks in one go: a second call with the same key returns false, so ask once per event
// and keep the answer if it is needed twice.
bool FirstTime(const std::string& key) {
    if (PlayerPrefs::HasKey(key)) return false;
    PlayerPrefs::SetInt(key, 1);
    return true;
}

}  // namespace

void BridgeController::LogLevelStartWithParameter(int level) {
    const std::string n = std::to_string(level);
    LogEvent("start_level", "level", n);
    // The first start of level 7 marks "playlevel_7" and sends "level_start_007"; later ones send
    // "level_retry_007". The key holds the bare number, and changing its form would make levels
    // already played count as new.
    LogEvent((FirstTime("playlevel_" + n) ? "level_start_" : "level_retry_") + ThreeDigits(level));
}

void BridgeController::LogLevelStartWithParameter(const std::string& gameName, int level) {
    const std::string n = std::to_string(level);
    LogEvent("start_level_" + gameName, "level_" + gameName, n);
    // The name goes into the key, so a start of level 7 in "bird" marks "playlevel_bird7" and
    // leaves the plain "playlevel_7" alone.
    LogEvent((FirstTime("playlevel_" + gameName + n) ? "level_start_" : "level_retry_") +
             NamedLevel(gameName, level));
}

void BridgeController::LogLevelCompleteWithParameter(int level) {
    const std::string n = std::to_string(level);
    LogEvent("win_level", "level", n);
    // Each win sends "win_level", but this event goes out once per level: a second win of level 42
    // finds "winlevel_42" and sends no "level_complete_042".
    if (FirstTime("winlevel_" + n)) LogEvent("level_complete_" + ThreeDigits(level));
}

void BridgeController::LogLevelCompleteWithParameter(const std::string& gameName, int level) {
    const std::string n = std::to_string(level);
    LogEvent("win_level_" + gameName, "level_" + gameName, n);
    // The same once-only rule with the name in the key, as in "winlevel_bird_42"; the underscore
    // before the number is part of the stored keys.
    if (FirstTime("winlevel_" + gameName + "_" + n))
        LogEvent("level_complete_" + NamedLevel(gameName, level));
}

// Failures keep no mark, so every call is sent, with the bare level number.
void BridgeController::LogLevelFailWithParameter(int level) {
    LogEvent("level_fail", "level", std::to_string(level));
}

void BridgeController::LogLevelFailWithParameter(const std::string& gameName, int level) {
    LogEvent("level_fail_" + gameName, "level_" + gameName, std::to_string(level));
}

void BridgeController::LogSpendCurrency(const std::string& typeCurrency, int amountSpend,
                                        const std::string& itemName) {
    // The amount is sent as text with the sign it was given; spending is not turned negative.
    LogEvent("spend_virtual_currency", {{"virtual_currency_name", typeCurrency},
                                        {"value", std::to_string(amountSpend)},
                                        {"item_name", itemName}});
}

void BridgeController::LogEarnCurrency(const std::string& typeCurrency, int amountEarn,
                                       const std::string& source) {
    LogEvent("earn_virtual_currency", {{"virtual_currency_name", typeCurrency},
                                       {"value", std::to_string(amountEarn)},
                                       {"source", source}});
}

void BridgeController::AF_TrackingEventHalloween() {
    Log::Info("halloween event");
}

void BridgeController::AfLogEvent(const std::string& eventName) {
    Log::Info("af event ", eventName);
}

void BridgeController::PublishHighScore(int score) {
    Log::Info("publish high score ", score);
}

void BridgeController::ShowLeaderBoard() {
    Log::Info("show leaderboard");
}

void BridgeController::CheckTutComplete(int value) {
    Log::Info("tutorial complete ", value);
}

void BridgeController::InstallGame() {
    Log::Info("install game");
}

void BridgeController::OpenYoutube() {
    Log::Info("open youtube");
}

void BridgeController::ShowBeginPack() {}

}  // namespace kelvo
