/*
 * Picks the folders for saved progress and for cached files. Both searches go from the
 * command-line choice to the XDG variable, then the home folder, then a last resort.
 * ResolveDataDir also creates its folder, while ResolveCacheDir only works out a path; SetCacheDir
 * stores one, and CacheDir creates it when asked.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace kelvo {
namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers, and both fall through to the
    // next choice.
    return value ? value : "";
}

std::string HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // Launched from a service or a stripped environment: the account still has a home.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir)
        return account->pw_dir;
    return "";
}

std::string ChooseDataDir(const std::string& cliOverride) {
    if (!cliOverride.empty()) return cliOverride;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "kelvo").string();
    std::string home = HomeDir();
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "kelvo").string();
    Log::Warn("no home folder known; keeping saved progress in ./kelvo-data");
    return "kelvo-data";
}
}  // namespace

std::string ResolveDataDir(const std::string& cliOverride) {
    std::string dir = ChooseDataDir(cliOverride);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Having no error code is not enough, so the path is also checked to be a folder. A failure is
    // logged but the path is still returned, so callers must expect their writes to fail.
    if (ec || !fs::is_directory(dir, ec))
        Log::Error("cannot create data folder ", dir, " (",
                   ec ? ec.message() : "a file is in the way", ")");
    return dir;
}

namespace {
std::string& TheCacheDir() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string ResolveCacheDir(const std::string& cliDataDir) {
    // A data folder given on the command line takes the cache with it, leaving the user's usual
    // cache folder alone.
    if (!cliDataDir.empty()) return (fs::path(cliDataDir) / "cache").string();
    std::string xdg = Env("XDG_CACHE_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "kelvo").string();
    std::string home = HomeDir();
    if (!home.empty()) return (fs::path(home) / ".cache" / "kelvo").string();
    return (fs::temp_directory_path() / "kelvo-cache").string();
}

void SetCacheDir(const std::string& dir) {
    TheCacheDir() = dir;
}

std::string CacheDir() {
    std::error_code ec;
    std::string dir = TheCacheDir();
    // Used until SetCacheDir has been given a path.
    if (dir.empty()) dir = (fs::temp_directory_path(ec) / "kelvo-cache").string();
    // Runs on each call, so a cache folder deleted during play is made again.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        Log::Error("cannot create cache folder ", dir, " (",
                   ec ? ec.message() : "a file is in the way", ")");
    return dir;
}

}  // namespace kelvo
