/*
 * Cleans the texts that players supply, one UTF-8 character at a time. CleanName decodes each
 * character, then keeps it, drops it or treats it as a space, while SafeSocialId accepts or
 * refuses an id as a whole.
 */
#include "services/LeaderboardNames.h"

namespace kelvo {

namespace {
// Decodes one UTF-8 character at `i`; its length, or 0 when the bytes there are not UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
int DecodeOne(const std::string& s, size_t i, char32_t* out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The lead byte's top bits give the length; a continuation byte or an invalid lead gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest value allowed for each length, indexed by length. The bytes C0 80 decode to 0,
    // below the 0x80 needed for two bytes, so they are refused as overlong.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return len;
}

bool IsLineBreakOrTab(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 ||
           c == 0x2028 || c == 0x2029;
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x200B || c == 0xFEFF ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
}  // namespace

// A space is only remembered until the next kept character, so leading and trailing ones are never
// written: "  Ann \t Lee " becomes "Ann Lee".
std::string CleanName(const std::string& raw) {
    std::string out;
    int chars = 0;
    bool pendingSpace = false;
    for (size_t i = 0; i < raw.size();) {
        char32_t c = 0;
        int len = DecodeOne(raw, i, &c);
        if (len == 0) {
            ++i;  // a stray byte: dropped
            continue;
        }
        size_t start = i;
        i += len;
        if (IsLineBreakOrTab(c) || c == ' ' || c == 0xA0) {
            pendingSpace = !out.empty();
            continue;
        }
        // This test must follow the one for line breaks and tabs, which are control characters
        // too; dropped here, they would join the words on either side.
        if (IsControl(c)) continue;
        int need = pendingSpace ? 2 : 1;
        // The pending space counts with its character: after 19 characters the two would make 21,
        // so the name ends without a trailing space.
        if (chars + need > kMaxNameChars) break;
        if (pendingSpace) {
            out += ' ';
            ++chars;
            pendingSpace = false;
        }
        out.append(raw, start, len);
        ++chars;
    }
    return out;
}

std::string SafeSocialId(const std::string& raw) {
    if (raw.size() > 64) return {};
    for (char ch : raw) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                  c == '-' || c == '_';
        if (!ok) return {};
    }
    return raw;
}

int CountChars(const std::string& utf8) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character counts
    // once.
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace kelvo
