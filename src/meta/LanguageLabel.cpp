/*
 * Looks its word up in the current language's texts and puts the result on the Text of its own
 * node, remembering which language index it used so that Update can notice a change by comparing
 * numbers.
 */
#include "meta/LanguageLabel.h"

#include "meta/ContentLanguage.h"
#include "meta/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace kelvo {

void LanguageLabel::ReadFields(FieldReader& r, LanguageLabel& l) {
    r.Field("word", l.word);
    r.Field("upperCase", l.upperCase);
}

KELVO_REGISTER_COMPONENT(LanguageLabel, "LanguageLabel", &LanguageLabel::ReadFields);

void LanguageLabel::OnEnable() {
    Refresh();
}

void LanguageLabel::Update() {
    const LanguageManager* lm = LanguageManager::instance;
    if (lm && lm->CurrentIndex() != shownLanguage_) Refresh();
}

void LanguageLabel::Refresh() {
    const LanguageManager* lm = LanguageManager::instance;
    const ContentLanguage& words = lm ? lm->Current() : BuiltInEnglish();
    // Recorded before the lookup can fail, so a label that found no word or no Text is not tried
    // again on the next Update. With no manager, the built-in English counts as index 0.
    shownLanguage_ = lm ? lm->CurrentIndex() : 0;
    const std::string* value = FindLanguageField(words, word);
    Text* label = GetComponent<Text>();
    if (!value || !label) {
        // Logged once: the label keeps the words it was made with.
        if (!word.empty())
            Log::Error("label \"", node->Path(), "\": ", value ? "no text on the node"
                                                               : "no text named \"" + word + "\"");
        word.clear();
        return;
    }
    label->text = upperCase ? LanguageManager::UpperCase(*value) : *value;
}

}  // namespace kelvo
