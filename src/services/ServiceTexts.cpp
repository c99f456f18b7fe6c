/*
 * Finds a word in the "languages" array of a JSON file, using the saved language number as the
 * index. A miss falls back to entry 0 and then to the key itself, so the caller gets a string in
 * each case.
 */
#include "services/ServiceTexts.h"

#include <set>

#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Content.h"

namespace kelvo {

namespace {

constexpr const char* kFile = "settings/service_texts.json";

// Gives null for an index past the end, an entry that is not an object or a value that is not a
// string. The result points into `languages`, which must outlive it.
const nlohmann::json* Lookup(const nlohmann::json& languages, size_t index,
                             const std::string& key) {
    if (!languages.is_array() || index >= languages.size()) return nullptr;
    const nlohmann::json& table = languages[index];
    if (!table.is_object()) return nullptr;
    auto it = table.find(key);
    return it != table.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

std::string ServiceText(const std::string& key) {
    static std::set<std::string> reported;
    ContentJson doc = Content::ReadJson(kFile);
    const nlohmann::json empty;
    const nlohmann::json& languages = doc ? doc.doc->value("languages", empty) : empty;
    const int saved = PlayerPrefs::GetInt(SaveKeys::Language, 0);
    // A negative saved number reads entry 0.
    const size_t index = saved >= 0 ? size_t(saved) : 0;
    if (const nlohmann::json* word = Lookup(languages, index, key)) return word->get<std::string>();
    if (const nlohmann::json* word = Lookup(languages, 0, key)) return word->get<std::string>();
    if (reported.insert(key).second)
        Log::Error("content/", kFile, ": no text \"", key, "\"",
                   doc ? std::string() : " (" + doc.error + ")");
    return key;
}

}  // namespace kelvo
