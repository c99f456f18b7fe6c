#include "platform/SystemLanguage.h"

#include <cstdlib>
#include <string>

namespace kelvo {

namespace {

constexpr int kEnglish = 0;
constexpr int kRussian = 1;
constexpr int kGerman = 2;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

int LanguageIndexOfLocale(std::string_view locale) {
    // The language code comes first: "ru", "ru_RU", "ru_RU.UTF-8", "de_DE@euro", "de-AT".
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += Lower(c);
    }
    // The long names are the C library's locale aliases ("russian", "german", "deutsch").
    if (code == "ru" || code == "russian") return kRussian;
    if (code == "de" || code == "german" || code == "deutsch") return kGerman;
    return kEnglish;
}

int SystemLanguageIndex(const EnvLookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value && *value) return LanguageIndexOfLocale(value);
    }
    return kEnglish;
}

int SystemLanguageIndex() {
    return SystemLanguageIndex([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace kelvo
