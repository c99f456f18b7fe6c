#pragma once
// The words of the current language for the menu's own captions.
#include "meta/ContentLanguage.h"

namespace kelvo {

/// The current language's texts; English when the scene has no LanguageManager.
const ContentLanguage& MenuWords();

}  // namespace kelvo
