#include "services/NetworkTexts.h"

#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Content.h"

namespace kelvo {

std::string NetworkText(const std::string& key) {
    static const char* kLanguages[] = {"English", "Russian", "German"};
    const ContentJson file = Content::ReadJson("settings/network_texts.json");
    int index = PlayerPrefs::GetInt(SaveKeys::Language, 0);
    if (index < 0 || index > 2) index = 0;
    if (file) {
        for (const char* language : {kLanguages[index], kLanguages[0]}) {
            const auto table = file.doc->find(language);
            if (table == file.doc->end() || !table->is_object()) continue;
            const auto text = table->find(key);
            if (text != table->end() && text->is_string()) return text->get<std::string>();
        }
    }
    Log::Error("no network text \"", key, "\"", file ? "" : " (" + file.error + ")");
    return key;
}

}  // namespace kelvo
