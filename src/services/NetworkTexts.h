#pragma once
// The words of the network popups in the saved language (content/settings/network_texts.json):
// the no-network popup can show before the game's language table is loaded.
#include <string>

namespace kelvo {

/// The text under `key` in the saved language, else in English, else the key itself (logged).
std::string NetworkText(const std::string& key);

/// The same lookup in another small word file of content ("settings/online.json"); `what` names
/// its words in the error line ("online").
std::string TextOfWordFile(const char* file, const std::string& key, const char* what);

}  // namespace kelvo
