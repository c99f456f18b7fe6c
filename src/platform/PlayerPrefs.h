#pragma once
// The persistent key-value store the game saves its progress in: integers, floats and texts under
// string keys. Every write is committed when it is made. Keys are never deleted.
#include <memory>
#include <string>

namespace kelvo {

class KeyValueStore;

class PlayerPrefs {
public:
    /// Opens DIR/prefs.sqlite3 (creating it); a damaged file is moved aside and the game starts
    /// from defaults. Returns false only when no file store could be opened (memory is used then).
    static bool OpenFile(const std::string& dataDir);
    /// An empty in-memory store (tests, and the fallback when the disk fails).
    static void UseMemory();
    /// Replaces the backend.
    static void Use(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& Store();

    static bool HasKey(const std::string& key);
    /// Reads an integer; absent keys and keys of another kind read as `def`.
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace kelvo
