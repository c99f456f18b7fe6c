#include "platform/DamagedFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace kelvo {
namespace fs = std::filesystem;

namespace {
// SQLite keeps the tail of a database in these; they belong to the damaged file and must travel
// with it, or a fresh file under the old name would pick up pages that are not its own.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool NameIsFree(const std::string& target) {
    if (Exists(target)) return false;
    for (const char* companion : kCompanions)
        if (Exists(target + companion)) return false;
    return true;
}
}  // namespace

std::optional<std::string> MoveDamagedFileAside(const std::string& path, std::string* why) {
    const std::string base = path + ".damaged-" + LocalTimestamp();
    std::string target = base;
    for (int n = 2; !NameIsFree(target); ++n) {
        if (n > 1000) {
            if (why) *why = "no free name next to it";
            return std::nullopt;
        }
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        if (why) *why = ec.message();
        return std::nullopt;
    }
    for (const char* companion : kCompanions) {
        if (!Exists(path + companion)) continue;
        fs::rename(path + companion, target + companion, ec);
        if (ec) {
            // The caller must not start a fresh file next to a stray companion of the old one.
            if (why)
                *why = "moved to " + target + " but its " + companion + " stayed: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace kelvo
