#pragma once
// Texts shared by the result panels' files.
#include <string>

#include "meta/ContentLanguage.h"

namespace kelvo {

/// The current language's texts; the built-in English ones when the scene has no
/// LanguageManager.
const ContentLanguage& ResultTexts();
/// The level caption of a result panel: the word for level, ": " and the number.
std::string ResultLevelText(int level);

}  // namespace kelvo
