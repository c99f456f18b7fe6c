/*
 * Looks up a text in a JSON word file whose top level maps language names to tables of keys,
 * trying the saved language before English.
 */
#include "services/NetworkTexts.h"

#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Content.h"

namespace kelvo {

std::string TextOfWordFile(const char* file, const std::string& key, const char* what) {
    static const char* kLanguages[] = {"English", "Russian", "German"};
    const ContentJson words = Content::ReadJson(file);
    int index = PlayerPrefs::GetInt(SaveKeys::Language, 0);
    // The saved number indexes kLanguages, so the order of that array is part of the save format.
    // An unknown number falls back to English.
    if (index < 0 || index > 2) index = 0;
    if (words) {
        for (const char* language : {kLanguages[index], kLanguages[0]}) {
            const auto table = words.doc->find(language);
            if (table == words.doc->end() || !table->is_object()) continue;
            const auto text = table->find(key);
            // An entry that is not a string counts as absent, and the search moves on to English.
            if (text != table->end() && text->is_string()) return text->get<std::string>();
        }
    }
    Log::Error("no ", what, " text \"", key, "\"", words ? "" : " (" + words.error + ")");
    return key;
}

std::string NetworkText(const std::string& key) {
    return TextOfWordFile("settings/network_texts.json", key, "network");
}

}  // namespace kelvo
