#pragma once
// A label whose words come from the language table: each time it is shown, and whenever the
// language changes while it is shown, it writes the text the table names `word` in the current
// language (with `prefix` and `suffix` around it).
#include <string>

#include "platform/Component.h"

namespace kelvo {

class WordLabel : public Component {
public:
    std::string word;
    std::string prefix;
    std::string suffix;

    void OnEnable() override;
    void Update() override;
    /// Writes the label now (after a change of language).
    void Refresh();

private:
    /// The language written last (-1: none yet).
    int shownLanguage_ = -1;
};

}  // namespace kelvo
