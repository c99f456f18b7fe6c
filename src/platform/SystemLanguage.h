#pragma once
// The desktop's language, as the text language index the game uses: 0 English, 1 Russian,
// 2 German. Read from the locale variables in the order the C library honours them for
// messages: LC_ALL, then LC_MESSAGES, then LANG; the first one set to something wins.
#include <functional>
#include <string_view>

namespace kelvo {

/// The language index of one locale name ("ru_RU.UTF-8" -> 1, "de_AT" -> 2, "C", "POSIX",
/// "en_GB", "" and anything else -> 0). Letter case does not matter.
int LanguageIndexOfLocale(std::string_view locale);

/// Looks a variable up; returns nullptr when it is not set.
using EnvLookup = std::function<const char*(const char* name)>;

/// The language index of the environment that `lookup` reads.
int SystemLanguageIndex(const EnvLookup& lookup);
/// The language index of this process's environment.
int SystemLanguageIndex();

}  // namespace kelvo
