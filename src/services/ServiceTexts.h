#pragma once
// The words of the screens around the game scene (loading, consent, reward break), in the saved
// language. These screens can show before the game's language table is loaded, so they keep
// their own small table (content/settings/service_texts.json).
#include <string>

namespace kelvo {

/// The text under `key` in the saved language; English when that language lacks it, the key
/// itself when the table lacks it too (logged once per key).
std::string ServiceText(const std::string& key);

}  // namespace kelvo
