#pragma once
// Integer and text arrays kept as one text value each in the key-value store.
//
// Integer array: Base64 of [1][each element as 4 bytes, least significant first].
// Text array: Base64 of [3][each element's length as one byte], then "|", then the elements
// joined with no separator. An empty array still writes its type byte, so it reads back as
// empty rather than absent. Damaged values log an error and read as empty arrays.
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

class PrefsArray {
public:
    /// Stores the array under `key`, replacing what was there.
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    /// Reads an integer array; an absent or damaged value gives an empty array.
    static std::vector<int> GetIntArray(const std::string& key);

    /// Stores the texts under `key`; refuses (writes nothing, returns false) an element longer
    /// than 255 bytes or a missing element.
    static bool SetStringArray(const std::string& key,
                               const std::vector<std::optional<std::string>>& values);
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
    /// Reads a text array; an absent or damaged value gives an empty array.
    static std::vector<std::string> GetStringArray(const std::string& key);

    static constexpr unsigned char kIntType = 1;
    static constexpr unsigned char kStringType = 3;
    static constexpr size_t kMaxStringLength = 255;
};

}  // namespace kelvo
