#pragma once
// EndAnimation: the end of the gold gift panel's animation. It credits the amount the panel's
// label announces ("+" and the amount: the label is the only carrier of it), sparkles the coin
// counter and closes the panel. A panel closed before its animation ends credits its amount as
// it closes, so a reward the player was shown is never lost.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Text;

class EndAnimation : public Component {
public:
    /// The panel's label, the same as UIManager.goldAddEffectGoldGift.
    Handle<Text> goldAddCoin;

    void OnEnable() override;
    void OnDisable() override;

    /// Animation event at the end of the panel's animation.
    void End();

    /// Reads an amount written "+" and a number: drops the first character and parses the rest.
    /// False for anything else.
    static bool ParseAmount(const std::string& label, int& amount);

private:
    void Credit();
    /// The panel announced an amount it has not credited yet.
    bool owed_ = false;
};

}  // namespace kelvo
