// The desktop's language from the locale variables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/SystemLanguage.h"

namespace kelvo {
namespace {

TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
    // "rue" starts with "ru" and still gives 0, so the language part has to match as a whole and
    // not by its first two letters. Case is ignored, as "RU_ru" shows.
    const std::pair<const char*, int> cases[] = {
        {"ru_RU.UTF-8", 1}, {"ru", 1},      {"ru_UA", 1},       {"RU_ru", 1},     {"russian", 1},
        {"de_AT", 2},       {"de_DE@euro", 2}, {"de-CH", 2},     {"de", 2},        {"deutsch", 2},
        {"en_US.UTF-8", 0}, {"en", 0},      {"C", 0},           {"C.UTF-8", 0},   {"POSIX", 0},
        {"", 0},            {"fr_FR", 0},   {"rue", 0},         {"dsb_DE", 0},
    };
    for (const auto& [locale, index] : cases) EXPECT_EQ(LanguageIndexOfLocale(locale), index) << locale;
}

TEST(SystemLanguage, FirstSetVariableWinsInTheOrderOfMessages) {
    using Env = std::map<std::string, std::string>;
    // A variable that is set ends the search even when its language is not a known one: LC_ALL "C"
    // gives 0 although LANG says ru_RU.
    const std::pair<Env, int> cases[] = {
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, 1},
        {{{"LC_ALL", "en_GB"}, {"LANG", "de_DE"}}, 0},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, 0},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_AT"}, {"LANG", "ru_RU"}}, 2},
        {{{"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, 1},
        {{{"LANG", "de_DE.UTF-8"}}, 2},
        {{}, 0},
    };
    for (const auto& [env, index] : cases) {
        const int got = SystemLanguageIndex([&env](const char* name) -> const char* {
            auto it = env.find(name);
            // The pointer stays valid because the string belongs to env, which outlives the call;
            // nullptr stands for an unset variable, as with getenv.
            return it == env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, index) << (env.empty() ? "nothing set" : env.begin()->second);
    }
}

}  // namespace
}  // namespace kelvo
