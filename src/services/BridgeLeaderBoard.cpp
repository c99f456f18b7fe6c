/*
 * Sends the player's results to the leaderboard and turns stored entries into rows for the panels.
 * Configure puts the data folder and the database client in one setup shared by the whole run, and
 * Board() builds the store from it on first use. AddScore picks a real-time or a non-real-time
 * write by the time of the last real-time one, kept in the preferences. The name, id and country
 * come from the preferences too, while myInfo holds the player's last entry and picture.
 */
#include "services/BridgeLeaderBoard.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "game/SaveKeys.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SocialClient.h"
#include "platform/WorkerPool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "services/BridgeController.h"
#include "services/FacebookController.h"
#include "services/LeaderboardNames.h"
#include "services/OrvLeaderBoard.h"

namespace kelvo {

namespace {
struct Setup {
    std::string dataDir;
    std::shared_ptr<RealtimeDatabaseClient> database;
};
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The time of the last real-time write when none was ever made: long enough ago.
constexpr char kLongAgo[] = "04/01/1995 00:00:00";

long long NowUtc() {
    return static_cast<long long>(std::floor(DeviceClock::NowUtc()));
}

void LogEvent(const std::string& name, const std::string& parameter) {
    BridgeController::Get().LogEvent(name, parameter, "1");
}
}  // namespace

// Gives local time in 19 characters for a four-digit year, such as "05/03/2024 14:07:09";
// ParseLeaderboardDate relies on that length.
std::string FormatLeaderboardDate(long long utcSeconds) {
    std::tm local = DeviceClock::LocalTmAt(static_cast<double>(utcSeconds));
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

bool ParseLeaderboardDate(const std::string& text, long long* utcSeconds) {
    int d, mo, y, h, mi, s;
    char tail;
    // The length rejects unpadded dates, and the extra %c rejects trailing text: "05/03/2024
    // 14:07:9x" has 19 characters but converts seven items instead of six, so it is refused.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &d, &mo, &y, &h, &mi, &s, &tail) != 6)
        return false;
    if (d < 1 || d > 31 || mo < 1 || mo > 12 || y < 1900 || y > 9999 || h > 23 || mi > 59 ||
        s > 59 || h < 0 || mi < 0 || s < 0)
        return false;
    LocalDateTime local{y, mo, d, h, mi, s};
    *utcSeconds = static_cast<long long>(std::floor(DeviceClock::UtcOfLocal(local)));
    return true;
}

void BridgeLeaderBoard::Configure(const std::string& dataDir,
                                  std::shared_ptr<RealtimeDatabaseClient> db) {
    TheSetup().dataDir = dataDir;
    TheSetup().database = std::move(db);
    // Dropping the built store makes the next Board() call create one with the new folder and
    // client.
    if (instance) instance->board_.reset();
    Get().board_.reset();
}

void BridgeLeaderBoard::Shutdown(double seconds) {
    auto db = TheSetup().database;
    // Work in flight gets its time before the references go; the local copy keeps the client alive
    // during the wait.
    if (db) db->WaitIdle(seconds);
    TheSetup().database.reset();
    if (instance) instance->board_.reset();
}

void BridgeLeaderBoard::OpenForRun(const std::string& dataDir, const DatabaseAddress& address) {
    auto client = std::make_shared<RealtimeDatabaseClient>(
        OpenRealtimeDatabase(address, dataDir),
        [](std::function<void()> step) { WorkerPool::Get().PostToMain(std::move(step)); });
    Log::Info("leaderboard: ", client->Describe());
    Configure(dataDir, std::move(client));
}

std::shared_ptr<RealtimeDatabaseClient> BridgeLeaderBoard::Database() {
    return TheSetup().database;
}

void BridgeLeaderBoard::Awake() {
    // A second copy stops here, so its node is not kept across scenes.
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
}

void BridgeLeaderBoard::OnDestroy() {
    ReleaseSingleInstance(this);
}

BridgeLeaderBoard& BridgeLeaderBoard::Get() {
    if (instance) return *instance;
    // A separate object with its own myInfo and store; nothing moves from it to a scene instance
    // that appears later.
    static BridgeLeaderBoard fallback;
    return fallback;
}

// The reference holds only until the store is dropped by Configure or Shutdown, so fetch it anew
// rather than keep it.
OrvLeaderBoard& BridgeLeaderBoard::Board() {
    if (!board_) {
        std::string path;
        if (!TheSetup().dataDir.empty())
            path = (std::filesystem::path(TheSetup().dataDir) / "KelvoData.fun").string();
        board_ = std::make_shared<OrvLeaderBoard>(path, TheSetup().database);
    }
    return *board_;
}

void BridgeLeaderBoard::AddScore(bool isCampain, int score, int level) {
    OrvLeaderBoard& board = Board();
    // Without a network or a usable name the result is dropped here: neither write is tried.
    if (!board.HasNetwork() || CleanName(PlayerPrefs::GetString(SaveKeys::MyName)).empty()) return;
    long long last = 0;
    std::string stored = PlayerPrefs::GetString(SaveKeys::DateTimeRefreshLeaderBoard, kLongAgo);
    // A date that cannot be read counts as long ago, so the score goes out now.
    if (!ParseLeaderboardDate(stored, &last)) ParseLeaderboardDate(kLongAgo, &last);
    long long now = NowUtc();
    // The absolute difference also lets a score out when the device clock was set far back,
    // instead of waiting for it to catch up. With 600 seconds, a gap of 600 is still too short and
    // 601 is enough.
    if (std::llabs(now - last) > static_cast<long long>(timeRefreshLeaderBoard)) {
        // The time is saved before the write and whatever its outcome, so a failed write also
        // starts a new wait.
        PlayerPrefs::SetString(SaveKeys::DateTimeRefreshLeaderBoard, FormatLeaderboardDate(now));
        board.AddScoreRealTime(isCampain, score, level);
        LogEvent("leaderboard", "realtime");
    } else {
        board.AddScoreNoRealTime(isCampain, score, level);
    }
}

void BridgeLeaderBoard::GetLeaderBoard(bool isCampain,
                                       std::function<void(std::vector<Users>)> callback) {
    LogEvent("leaderboard", "norealtime");
    Board().GetLeaderBoardNoRealTime(isCampain, [&](std::vector<Userss> list) {
        std::vector<Users> rows;
        rows.reserve(list.size());
        for (const Userss& e : list) {
            Users u;
            u.name = e.n;
            u.country = e.c;
            u.score = e.s;
            u.level = e.l;
            u.ID = e.ID;
            u.facebookId = e.f;
            // A picture fetched before shows at once; others are fetched now and shown when
            // they are in by the time the rows are filled.
            if (!e.f.empty()) {
                u.avatar = FacebookController::Get().CachedAvatar(e.f);
                if (!u.avatar) FacebookController::Get().GetSpriteAvatarFB(e.f, nullptr);
            }
            rows.push_back(std::move(u));
        }
        if (callback) callback(std::move(rows));
    });
}

void BridgeLeaderBoard::SetMyName(const std::string& strName) {
    std::string name = CleanName(strName);
    if (name.empty()) {
        Log::Info("a name must have a letter in it; the name stays \"",
                  PlayerPrefs::GetString(SaveKeys::MyName), "\"");
        return;
    }
    PlayerPrefs::SetString(SaveKeys::MyName, name);
    Board().FirstPushScore();
    // The mark is set once, at the first accepted name while logged in; while it is there,
    // GetMyName returns the saved name rather than the one in myInfo.
    if (IsSocialLoggedIn() && !PlayerPrefs::HasKey(SaveKeys::setNameAfterLoggedInFB)) {
        PlayerPrefs::SetInt(SaveKeys::setNameAfterLoggedInFB, 1);
        myInfo.name = name;
    }
}

std::string BridgeLeaderBoard::GetMyName() const {
    if (IsSocialLoggedIn() && !PlayerPrefs::HasKey(SaveKeys::setNameAfterLoggedInFB) &&
        !myInfo.name.empty())
        return myInfo.name;
    return PlayerPrefs::GetString(SaveKeys::MyName);
}

std::string BridgeLeaderBoard::GetMyID() const {
    return PlayerPrefs::GetString(SaveKeys::mUserID);
}

void BridgeLeaderBoard::ConnectFB() {
    FacebookController::Get().SignInFacebook();
}

bool BridgeLeaderBoard::IsSocialLoggedIn() const {
    return GetSocialClient().IsAvailable() && GetSocialClient().IsLoggedIn();
}

std::string BridgeLeaderBoard::GetCountryCode() const {
    std::string c = PlayerPrefs::GetString(SaveKeys::myCountry);
    // Without a dash, find gives npos and substr takes the whole text, so "US" and "US-United
    // States" both pass "US" to CleanName.
    return CleanName(c.substr(0, c.find('-')));
}

std::string BridgeLeaderBoard::GetCountryName() const {
    std::string c = PlayerPrefs::GetString(SaveKeys::myCountry);
    size_t dash = c.find('-');
    // Only the first dash splits: "GW-Guinea-Bissau" passes on "Guinea-Bissau".
    return dash == std::string::npos ? std::string() : CleanName(c.substr(dash + 1));
}

void BridgeLeaderBoard::TakeMyInfo(const Userss& entry) {
    myInfo.country = entry.c;
    myInfo.name = entry.n;
    myInfo.score = entry.s;
    myInfo.level = entry.l;
    myInfo.ID = entry.ID;
    // The player's picture from the social network, unless the login already brought one.
    if (!entry.f.empty() && !myInfo.avatar)
        FacebookController::Get().GetSpriteAvatarFB(entry.f, [](std::shared_ptr<const Picture> p) {
            // The picture may arrive later, so the bridge is looked up again instead of captured:
            // the one that asked may be gone.
            BridgeLeaderBoard& bridge = BridgeLeaderBoard::Get();
            // A picture set while this one was on its way stays.
            if (bridge.myInfo.avatar) return;
            bridge.myInfo.avatar = std::move(p);
            if (auto& changed = FacebookController::Get().onProfileChanged) changed();
        });
}

KELVO_REGISTER_COMPONENT(BridgeLeaderBoard, "BridgeLeaderBoard",
                         [](FieldReader& r, BridgeLeaderBoard& c) {
                             r.Field("timeRefreshLeaderBoard", c.timeRefreshLeaderBoard);
                         });

}  // namespace kelvo
