/*
 * Collects usage events and user properties as JSON lines and appends them to a file once the
 * player agrees. LogEvent and SetUserProperty stamp a line and hand it to Accept, which drops,
 * holds or writes it according to the consent. SetConsent later flushes or discards the held
 * lines. All of this works on one shared State, which Open resets, so the consent and user id must
 * be set after Open.
 */
#include "platform/Analytics.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "platform/DeviceClock.h"
#include "platform/Log.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr size_t kRecentLimit = 256;

struct State {
    std::string dir;
    Analytics::Consent consent = Analytics::Consent::Unanswered;
    std::string user;
    std::vector<nlohmann::json> held;
    std::deque<nlohmann::json> recent;
    /// One error line per run of failures: a full disk must not fill the log too.
    bool failing = false;
};

State& S() {
    static State s;
    return s;
}

double NowSeconds() {
    return DeviceClock::NowUtc();
}

// Logs the first failure of a run and stays silent until WriteLine succeeds and clears the flag.
void Fail(const std::string& what) {
    State& s = S();
    if (s.failing) return;
    s.failing = true;
    Log::Error("analytics: ", what, "; usage statistics are not kept for now");
}

// Moves analytics.jsonl to analytics.1.jsonl, shifting the older numbered files up first.
bool MoveAside(const fs::path& file) {
    const fs::path dir = file.parent_path();
    auto numbered = [&](int n) { return dir / ("analytics." + std::to_string(n) + ".jsonl"); };
    std::error_code ec;
    int top = 1;
    while (fs::exists(numbered(top), ec)) ++top;
    // Goes from the highest number down, since a rename replaces an existing target. With files 1
    // and 2 present top is 3: 2 becomes 3, 1 becomes 2, and name 1 is free for the live file.
    for (int n = top - 1; n >= 1; --n) {
        fs::rename(numbered(n), numbered(n + 1), ec);
        if (ec) return false;
    }
    fs::rename(file, numbered(1), ec);
    return !ec;
}

void WriteLine(const nlohmann::json& line) {
    State& s = S();
    if (s.dir.empty()) return;
    const fs::path file = fs::path(s.dir) / "analytics.jsonl";
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        Fail(file.string() + " is a folder");
        return;
    }
    const auto size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    // With 1,048,000 bytes on disk, a 600-byte line passes the 1,048,576 limit and moves the file.
    // An empty file is never moved, so a line larger than the limit still gets written.
    if (!ec && size > 0 && size + text.size() > Analytics::kFileLimitBytes && !MoveAside(file)) {
        Fail("cannot move " + file.string() + " aside");
        return;
    }
    FILE* f = std::fopen(file.string().c_str(), "ab");
    if (!f) {
        Fail("cannot open " + file.string() + " for writing");
        return;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        Fail("cannot write " + file.string());
        return;
    }
    s.failing = false;
}

void Accept(nlohmann::json line) {
    State& s = S();
    // Comes before the recent list is touched, so a refused player leaves no trace in memory
    // either.
    if (s.consent == Analytics::Consent::Refused) return;
    s.recent.push_back(line);
    if (s.recent.size() > kRecentLimit) s.recent.pop_front();
    if (s.consent == Analytics::Consent::Unanswered) {
        if (s.held.size() >= Analytics::kHeldLimit) s.held.erase(s.held.begin());
        s.held.push_back(std::move(line));
        return;
    }
    WriteLine(line);
}

nlohmann::json Stamp() {
    // Takes the time of the event, so a held line keeps it however late it is written.
    return nlohmann::json{{"time", Analytics::IsoTime(NowSeconds())}, {"user", S().user}};
}

}  // namespace

void Analytics::Open(const std::string& dataDir) {
    Reset();
    S().dir = dataDir;
}

void Analytics::Reset() {
    S() = State{};
}

void Analytics::SetConsent(Consent consent) {
    State& s = S();
    s.consent = consent;
    if (consent == Consent::Unanswered) return;
    std::vector<nlohmann::json> held;
    // Empties the held list before writing, so a second yes cannot write the same lines again.
    held.swap(s.held);
    if (consent == Consent::Refused) {
        s.recent.clear();
        return;
    }
    for (nlohmann::json& line : held) {
        // Lines made before the id was known carry it now.
        if (line.value("user", std::string()).empty()) line["user"] = s.user;
        WriteLine(line);
    }
}

Analytics::Consent Analytics::GetConsent() {
    return S().consent;
}

void Analytics::SetUserId(const std::string& id) {
    // Held lines are not changed here; SetConsent fills in their empty ids, so set the id before
    // granting consent.
    S().user = id;
}

const std::string& Analytics::UserId() {
    return S().user;
}

std::string Analytics::NewUserId() {
    std::random_device entropy;
    std::string id;
    static const char* kHex = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        // Each of the four words gives eight digits, lowest four bits first: 0x1A yields
        // "a1000000". Together they make 32 digits.
        uint32_t word = entropy();
        for (int k = 0; k < 8; ++k) {
            id.push_back(kHex[word & 15u]);
            word >>= 4;
        }
    }
    return id;
}

void Analytics::LogEvent(const std::string& name, const nlohmann::json& params) {
    nlohmann::json line = Stamp();
    line["name"] = name;
    // Anything but an object, null included, is stored as an empty object, so params has one shape
    // in the file.
    line["params"] = params.is_object() ? params : nlohmann::json::object();
    Accept(std::move(line));
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::json line = Stamp();
    line["property"] = name;
    line["value"] = value;
    Accept(std::move(line));
}

size_t Analytics::HeldCount() {
    return S().held.size();
}

const std::deque<nlohmann::json>& Analytics::Recent() {
    return S().recent;
}

std::string Analytics::FilePath() {
    return S().dir.empty() ? std::string() : (fs::path(S().dir) / "analytics.jsonl").string();
}

std::string Analytics::IsoTime(double secondsSinceEpoch) {
    // Floor rounds times before 1970 down as well: -0.5 becomes -1, where a plain cast would give
    // 0.
    std::time_t t = std::time_t(std::floor(secondsSinceEpoch));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace kelvo
