/*
 * Packs arrays into one text value for PlayerPrefs and unpacks them again. Writers build a byte
 * list that opens with a type byte and pass it through ToBase64; readers run FromBase64, then
 * check shape and type before touching an element, so a bad value is logged and gives an empty
 * array. Text elements stay readable after a bar, and only their lengths are encoded.
 */
#include "game/PrefsArray.h"

#include <cstdint>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace kelvo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make 24 bits, read as four 6-bit digits from the top. The integer array {7} is bytes
// 1, 7, 0, 0, 0: the first three give AQcA, the two left over give AAA=.
std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

// Inverse of kAlphabet. The padding sign is no digit and gives -1, so FromBase64 rejects it
// anywhere but the places it counted as padding.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict reading: whole groups of four, padding only at the very end. A save edited by hand or
// cut short by a broken disk must read as damaged, never as some other array.
std::optional<std::vector<uint8_t>> FromBase64(const std::string& text) {
    // Empty text passes and gives no bytes, so callers must test for empty before reading the type
    // byte.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int d = 0;
            if (k < 4 - size_t(pad)) {
                d = Base64Value(text[i + k]);
                if (d < 0) return std::nullopt;
            }
            v = v << 6 | uint32_t(d);
        }
        out.push_back(uint8_t(v >> 16));
        if (pad < 2) out.push_back(uint8_t(v >> 8));
        if (pad < 1) out.push_back(uint8_t(v));
    }
    return out;
}

void LogCorrupt(const std::string& key) {
    Log::Error("Corrupt preference file for ", key);
}

void LogWrongType(const std::string& key, const char* typeName) {
    Log::Error(key, " is not a ", typeName, " array");
}

}  // namespace

void PrefsArray::SetIntArray(const std::string& key, const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(kIntType);
    for (int v : values) {
        // Shifting the unsigned form keeps negatives well defined: -2 is stored as 254, 255, 255,
        // 255.
        uint32_t u = uint32_t(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(u >> (8 * b)));
    }
    PlayerPrefs::SetString(key, ToBase64(bytes));
}

std::vector<int> PrefsArray::GetIntArray(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    auto bytes = FromBase64(PlayerPrefs::GetString(key));
    // One type byte plus four per element, so 1, 5 or 9 bytes fit. A text array under this key
    // also ends here as damaged, since its bar is not a Base64 character.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != kIntType) {
        LogWrongType(key, "int");
        return {};
    }
    std::vector<int> values;
    values.reserve((bytes->size() - 1) / 4);
    for (size_t i = 1; i < bytes->size(); i += 4) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= uint32_t((*bytes)[i + size_t(b)]) << (8 * b);
        values.push_back(int(u));
    }
    return values;
}

bool PrefsArray::SetStringArray(const std::string& key,
                                const std::vector<std::optional<std::string>>& values) {
    std::vector<uint8_t> header;
    header.reserve(1 + values.size());
    header.push_back(kStringType);
    std::string joined;
    for (const auto& v : values) {
        if (!v) {
            Log::Error("Can't save null entries in the string array when setting ", key);
            return false;
        }
        // Each length must fit one byte: 256 would be stored as 0. The size counts bytes, so a
        // UTF-8 letter of two bytes uses up two.
        if (v->size() > kMaxStringLength) {
            Log::Error("Strings cannot be longer than 255 characters when setting ", key);
            return false;
        }
        header.push_back(uint8_t(v->size()));
        joined += *v;
    }
    // Reached only once every element has passed, so a refusal leaves the old value in place.
    // {"ab", "c"} has header bytes 3, 2, 1 and is stored as AwIB|abc.
    PlayerPrefs::SetString(key, ToBase64(header) + "|" + joined);
    return true;
}

bool PrefsArray::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    std::vector<std::optional<std::string>> all(values.begin(), values.end());
    return SetStringArray(key, all);
}

std::vector<std::string> PrefsArray::GetStringArray(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    std::string stored = PlayerPrefs::GetString(key);
    // Base64 never holds "|", so the first one ends the lengths whatever the texts contain.
    size_t bar = stored.find('|');
    if (bar == std::string::npos) {
        LogCorrupt(key);
        return {};
    }
    auto header = FromBase64(stored.substr(0, bar));
    if (!header || header->empty()) {
        LogCorrupt(key);
        return {};
    }
    if ((*header)[0] != kStringType) {
        LogWrongType(key, "string");
        return {};
    }
    size_t total = 0;
    for (size_t i = 1; i < header->size(); ++i) total += (*header)[i];
    const size_t textStart = bar + 1;
    // The lengths must use up the text exactly. This also keeps every substr below in range; for
    // AwIB|abc, 2 + 1 equals the 3 bytes after the bar.
    if (total != stored.size() - textStart) {
        LogCorrupt(key);
        return {};
    }
    std::vector<std::string> values;
    values.reserve(header->size() - 1);
    size_t at = textStart;
    for (size_t i = 1; i < header->size(); ++i) {
        values.push_back(stored.substr(at, (*header)[i]));
        at += (*header)[i];
    }
    return values;
}

}  // namespace kelvo
