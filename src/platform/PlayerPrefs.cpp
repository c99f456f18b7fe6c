/*
 * Forwards typed reads and writes to one process-wide key-value backend, held by a function-local
 * pointer. OpenFile installs a SQLite store and Use swaps in another. An access made before either
 * gets an in-memory store created on demand, whose contents are dropped when another backend is
 * installed.
 */
#include "platform/PlayerPrefs.h"

#include <filesystem>
#include <system_error>

#include "platform/KeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace kelvo {

namespace {
// Built on the first call, so it also works during static initialisation of other files.
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

bool PlayerPrefs::OpenFile(const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);  // a failure shows up when opening
    std::unique_ptr<SqliteKeyValueStore> file =
        SqliteKeyValueStore::Open((std::filesystem::path(dataDir) / "prefs.sqlite3").string());
    if (!file) {
        UseMemory();
        return false;
    }
    Use(std::move(file));
    return true;
}

void PlayerPrefs::UseMemory() {
    Use(std::make_unique<MemoryKeyValueStore>());
}

// Frees the previous backend, so references obtained earlier from Store dangle. Null is accepted:
// the next access then falls back to memory.
void PlayerPrefs::Use(std::unique_ptr<KeyValueStore> store) {
    Current() = std::move(store);
}

KeyValueStore& PlayerPrefs::Store() {
    if (!Current()) UseMemory();
    return *Current();
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
    return Store().GetInt(key, def);
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    return Store().GetFloat(key, def);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

}  // namespace kelvo
