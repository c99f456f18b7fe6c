/*
 * Writes a word of the current language into the Text on the same object, when shown and again
 * when the language index differs from the one written last. Refresh does the work for both
 * OnEnable and Update.
 */
#include "ui/WordLabel.h"

#include "meta/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Text.h"

namespace kelvo {

void WordLabel::OnEnable() {
    Refresh();
}

// Compares indices only, so a frame without a change of language costs no lookup of the word.
void WordLabel::Update() {
    // The first launch picks its language after the menu's labels were first shown.
    const int language = LanguageManager::instance ? LanguageManager::instance->CurrentIndex() : 0;
    if (language != shownLanguage_) Refresh();
}

void WordLabel::Refresh() {
    Text* label = GetComponent<Text>();
    if (!label) return;
    // Without a LanguageManager the built-in English is used, matching index 0 in Update.
    const ContentLanguage& words =
        LanguageManager::instance ? LanguageManager::instance->Current() : BuiltInEnglish();
    const std::string* text = WordOf(words, word);
    if (!text) {
        Log::Error("label \"", node->Path(), "\" asks for the text \"", word,
                   "\", which the language table does not have");
        return;
    }
    label->text = prefix + *text + suffix;
    shownLanguage_ = LanguageManager::instance ? LanguageManager::instance->CurrentIndex() : 0;
}

KELVO_REGISTER_COMPONENT(WordLabel, "WordLabel", [](FieldReader& r, WordLabel& c) {
    r.Field("word", c.word);
    r.Field("prefix", c.prefix);
    r.Field("suffix", c.suffix);
});

}  // namespace kelvo
