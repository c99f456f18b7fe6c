#pragma once
// LanguageLabel: a label that shows one text of the current language, named by its field in the
// language table ("modeHalloween", "resume", ...). It writes it whenever it shows and again when
// the player picks another language while it is on screen, so the panels of a mode can carry
// their own words without a reference from LanguageManager for each.
#include <string>

#include "platform/Component.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class LanguageLabel : public Component {
public:
    /// The field of the language table this label shows.
    std::string word;
    /// Shown in capitals (titles on ribbons).
    bool upperCase = false;

    /// Writes the word of the current language into the label on this node.
    void Refresh();

    static void ReadFields(FieldReader& r, LanguageLabel& l);

    void OnEnable() override;
    void Update() override;

private:
    int shownLanguage_ = -1;
};

}  // namespace kelvo
