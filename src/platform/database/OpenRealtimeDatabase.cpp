/*
 * Parses the leaderboard setting into a DatabaseAddress, then opens the backend it selects. The
 * host alone decides between the two. Parsing stores it only after every check has passed, so both
 * an empty and a rejected text leave an address that means the SQLite file.
 */
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/database/RealtimeDatabase.h"
#include "platform/database/RedisRealtimeDatabase.h"
#include "platform/database/SqliteRealtimeDatabase.h"

namespace kelvo {

namespace {
constexpr char kScheme[] = "redis://";
}

bool ParseDatabaseAddress(const std::string& text, DatabaseAddress* out, std::string* error) {
    *out = DatabaseAddress{};
    if (text.empty()) return true;
    auto bad = [&](const std::string& why) {
        *error = "--leaderboard wants redis://[USER:PASSWORD@]HOST:PORT (" + why + ")";
        return false;
    };
    if (text.rfind(kScheme, 0) != 0) return bad("it must start with redis://");
    // sizeof counts the terminating zero too, so 8 characters are cut.
    std::string rest = text.substr(sizeof kScheme - 1);
    // The last @ ends the login and the first colon splits it, so a password may hold both:
    // u:a@b:c@h:70 gives password a@b:c, host h and port 70.
    size_t at = rest.rfind('@');
    if (at != std::string::npos) {
        std::string login = rest.substr(0, at);
        rest = rest.substr(at + 1);
        size_t colon = login.find(':');
        if (colon == std::string::npos) return bad("a login is USER:PASSWORD");
        out->user = login.substr(0, colon);
        out->password = login.substr(colon + 1);
        if (out->password.empty()) return bad("the password is empty");
    }
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    // Splitting at the last colon leaves any earlier one in the host, where the character check
    // refuses it.
    size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return bad("HOST:PORT is missing");
    std::string host = rest.substr(0, colon), port = rest.substr(colon + 1);
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            return bad("the host name has a character it cannot have");
    // strtol reports overflow through errno but never clears it, so an old error would reject a
    // good port.
    errno = 0;
    char* end = nullptr;
    long p = std::strtol(port.c_str(), &end, 10);
    if (port.empty() || errno || *end != '\0' || p < 1 || p > 65535)
        return bad("the port must be 1 to 65535");
    out->host = host;
    out->port = static_cast<int>(p);
    return true;
}

std::unique_ptr<RealtimeDatabase> OpenRealtimeDatabase(const DatabaseAddress& address,
                                                       const std::string& dataDir) {
    if (address.IsRedis()) return std::make_unique<RedisRealtimeDatabase>(address);
    return std::make_unique<SqliteRealtimeDatabase>(
        (std::filesystem::path(dataDir) / "leaderboard.sqlite3").string());
}

}  // namespace kelvo
