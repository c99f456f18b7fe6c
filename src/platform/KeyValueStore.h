#pragma once
// The backend behind PlayerPrefs: integers, floats and texts under string keys. Every write is
// committed before it returns, so whatever a player earned survives the game being killed.
#include <optional>
#include <string>
#include <variant>

namespace kelvo {

/// The kind of a stored value; the numbers are the kind codes written to disk.
enum class ValueKind : int { Int = 0, Float = 1, Text = 2 };

/// A stored value; its alternative index equals its ValueKind.
using StoredValue = std::variant<int, float, std::string>;

/// The kind of `value`.
inline ValueKind KindOf(const StoredValue& value) {
    return static_cast<ValueKind>(value.index());
}

/// Typed reads and writes over a backend; keys are never deleted. Use it from the game thread.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The value under `key` of whatever kind, or nothing when the key was never written.
    virtual std::optional<StoredValue> Read(const std::string& key) const = 0;
    /// Stores `value` under `key`, replacing its old kind and value, committed before returning.
    virtual void Write(const std::string& key, const StoredValue& value) = 0;

    /// True when `key` holds a value of any kind.
    bool HasKey(const std::string& key) const { return Read(key).has_value(); }
    /// The integer under `key`; absent keys and keys of another kind read as `def`.
    int GetInt(const std::string& key, int def = 0) const { return ReadAs<int>(key, def); }
    /// The float under `key`; absent keys and keys of another kind read as `def`.
    float GetFloat(const std::string& key, float def = 0) const { return ReadAs<float>(key, def); }
    /// The text under `key`; absent keys and keys of another kind read as `def`.
    std::string GetString(const std::string& key, const std::string& def = "") const {
        return ReadAs<std::string>(key, def);
    }
    void SetInt(const std::string& key, int value) { Write(key, StoredValue(value)); }
    void SetFloat(const std::string& key, float value) { Write(key, StoredValue(value)); }
    void SetString(const std::string& key, const std::string& value) {
        Write(key, StoredValue(value));
    }

private:
    template <class T>
    T ReadAs(const std::string& key, const T& def) const {
        std::optional<StoredValue> stored = Read(key);
        if (!stored) return def;
        if (T* v = std::get_if<T>(&*stored)) return std::move(*v);
        return def;
    }
};

}  // namespace kelvo
