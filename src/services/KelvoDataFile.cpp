/*
 * Turns the two leaderboard texts into a snapshot and back, and keeps it in a file. The layout is
 * a fixed prefix, a length in 7-bit groups, JSON text and one end byte. Decoding checks these from
 * the outside in and stops at the first mismatch with a reason, which LoadKelvoDataFile() logs.
 * Encoder and decoder share Prefix(), so changing it makes existing snapshots unreadable.
 */
#include "services/KelvoDataFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>
#include "platform/Log.h"

namespace kelvo {

namespace {
constexpr unsigned char kHeader[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kStringRecord[] = {0x06, 0x01, 0x00, 0x00, 0x00};
constexpr unsigned char kEnd = 0x0B;
// A length takes at most five 7-bit groups (a 32-bit value).
constexpr int kMaxLengthBytes = 5;
constexpr size_t kMaxLength = 0x7FFFFFFF;

std::string Prefix() {
    // The sizes are passed explicitly because the bytes include zeros, which would end a C string
    // early.
    std::string s(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
    s.append(reinterpret_cast<const char*>(kStringRecord), sizeof kStringRecord);
    return s;
}
}  // namespace

std::string EncodeLength7Bit(size_t length) {
    std::string out;
    // The lowest group goes first, and the high bit says that another follows. 300 gives 0xAC
    // 0x02; zero still gives one byte, since the body runs before the test.
    do {
        unsigned char b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        out += static_cast<char>(b);
    } while (length);
    return out;
}

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b0 = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence; 0 marks a byte that cannot start one.
        int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        // Strips the length bits from the lead byte. For 0xC3 0xA9 that leaves 3, and the loop
        // then adds six bits to make 0xE9.
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; k < len; ++k) {
            unsigned char b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            c = (c << 6) | (b & 0x3F);
        }
        // Smallest value allowed for each length, indexed by it. 0xC0 0x80 decodes to 0, below
        // 0x80, and is refused as an overlong form; surrogates and values past 0x10FFFF are
        // refused too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string EncodeKelvoData(const CharacterData& data) {
    nlohmann::ordered_json record;
    record["LeaderBoardCampain"] = data.LeaderBoardCampain;
    record["LeaderBoardSurvival"] = data.LeaderBoardSurvival;
    // Invalid UTF-8 in a board is replaced instead of throwing, so the written text passes the
    // decoder's UTF-8 check.
    std::string json = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string out = Prefix();
    // The length counts bytes, not characters, so it is taken from the finished text.
    out += EncodeLength7Bit(json.size());
    out += json;
    out += static_cast<char>(kEnd);
    return out;
}

std::optional<CharacterData> DecodeKelvoData(const std::string& bytes, std::string* error) {
    auto bad = [&](const char* why) -> std::optional<CharacterData> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::string prefix = Prefix();
    // After the prefix there must be at least one length byte and the end byte.
    if (bytes.size() < prefix.size() + 2) return bad("too short");
    if (bytes.compare(0, prefix.size(), prefix) != 0) return bad("not a snapshot stream");
    size_t at = prefix.size();
    size_t length = 0;
    int shift = 0;
    for (int n = 0;; ++n) {
        // Stops at a sixth group, so the shift never goes past 28. The bytes 0xAC 0x02 give 44 +
        // (2 << 7) = 300.
        if (n == kMaxLengthBytes) return bad("bad length");
        if (at >= bytes.size()) return bad("too short");
        unsigned char b = static_cast<unsigned char>(bytes[at++]);
        length |= size_t(b & 0x7F) << shift;
        shift += 7;
        if (!(b & 0x80)) break;
    }
    // Compared with the bytes left, because adding the length to the position could overflow; the
    // position never exceeds the size here.
    if (length > kMaxLength || length > bytes.size() - at) return bad("bad length");
    // Exactly one byte may follow the text, so extra data after the end byte is refused as well.
    if (bytes.size() - at - length != 1 || static_cast<unsigned char>(bytes.back()) != kEnd)
        return bad("no end record after the text");
    std::string json = bytes.substr(at, length);
    if (!IsValidUtf8(json)) return bad("the text is not UTF-8");
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return bad("the text is not a JSON record");
    auto campaign = parsed.find("LeaderBoardCampain");
    auto survival = parsed.find("LeaderBoardSurvival");
    if (campaign == parsed.end() || !campaign->is_string() || survival == parsed.end() ||
        !survival->is_string())
        return bad("the record lacks a board");
    CharacterData data;
    data.LeaderBoardCampain = campaign->get<std::string>();
    data.LeaderBoardSurvival = survival->get<std::string>();
    return data;
}

std::optional<CharacterData> LoadKelvoDataFile(const std::string& path) {
    std::error_code ec;
    // A missing file gives no value and no log line, unlike one that exists but cannot be opened
    // or decoded.
    if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("the leaderboard snapshot ", path, " cannot be read");
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto data = DecodeKelvoData(bytes, &why);
    if (!data) Log::Error("the leaderboard snapshot ", path, " is unreadable (", why, "); boards read as empty");
    return data;
}

bool SaveKelvoDataFile(const std::string& path, const CharacterData& data) {
    if (path.empty()) return false;
    std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        std::string bytes = EncodeKelvoData(data);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // Tested after the flush, so a failure to write out buffered bytes is noticed too.
        if (!out) {
            Log::Error("the leaderboard snapshot cannot be written to ", temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    // On POSIX systems the rename replaces an existing file in one step, so a failed write or
    // rename leaves the previous snapshot in place.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("the leaderboard snapshot cannot be renamed to ", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace kelvo
