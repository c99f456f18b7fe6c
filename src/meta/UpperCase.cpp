// Upper-casing of the game's texts, the same on every device whatever the C library's locale.
#include <cstdint>
#include <string>

#include "meta/LanguageManager.h"

namespace kelvo {

namespace {

// Reads one UTF-8 character at `i`; false (and nothing read) for a broken sequence.
bool Decode(const std::string& s, size_t i, char32_t& cp, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        length = 1;
        return true;
    }
    size_t n;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    length = n;
    return true;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// In these ranges capital and small letters alternate, the capital first when `evenUpper`.
bool InPairs(char32_t cp, char32_t first, char32_t last, bool evenUpper) {
    return cp >= first && cp <= last && ((cp % 2 == 1) == evenUpper);
}

char32_t ToUpper(char32_t cp) {
    // Basic Latin.
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    // Latin-1: à..þ except ÷; ÿ's capital lives in Latin Extended-A. ß has no one-letter
    // capital in everyday use and stays as it is.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    // Latin Extended-A (Polish, Czech, Turkish, ... names of players).
    if (cp == 0x131) return U'I';   // dotless i
    if (cp == 0x17F) return U'S';   // long s
    if (InPairs(cp, 0x100, 0x12F, true) || InPairs(cp, 0x132, 0x137, true) ||
        InPairs(cp, 0x139, 0x148, false) || InPairs(cp, 0x14A, 0x177, true) ||
        InPairs(cp, 0x179, 0x17E, false))
        return cp - 1;
    // Cyrillic: а..я, then ѐ..џ (ё among them), then the paired letters of other languages.
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    if (InPairs(cp, 0x460, 0x481, true) || InPairs(cp, 0x48A, 0x4BF, true) ||
        InPairs(cp, 0x4C1, 0x4CE, false) || InPairs(cp, 0x4D0, 0x52F, true))
        return cp - 1;
    if (cp == 0x4CF) return 0x4C0;
    return cp;
}

}  // namespace

std::string LanguageManager::UpperCase(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        size_t length;
        if (!Decode(utf8, i, cp, length)) {
            out += utf8[i++];  // a broken byte passes through untouched
            continue;
        }
        Encode(ToUpper(cp), out);
        i += length;
    }
    return out;
}

}  // namespace kelvo
