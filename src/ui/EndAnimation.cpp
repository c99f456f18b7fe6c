/*
 * Pays out the gold gift exactly once per showing. OnEnable marks the amount as owed, then either
 * End or OnDisable leads to Credit, which clears the mark and sends the amount read from the label
 * to UIManager.
 */
#include "ui/EndAnimation.h"

#include <charconv>
#include <string>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo {

bool EndAnimation::ParseAmount(const std::string& label, int& amount) {
    // Needs the sign and at least one more character, so "+" alone is rejected.
    if (label.size() < 2) return false;
    const char* first = label.data() + 1;
    const char* last = label.data() + label.size();
    auto [end, error] = std::from_chars(first, last, amount);
    // The whole rest must be a number: "+250" gives 250, while "+1,000" stops at the comma and
    // fails. The amount may already be overwritten on failure, so use it only when this returns
    // true.
    return error == std::errc() && end == last;
}

void EndAnimation::OnEnable() {
    owed_ = true;
}

void EndAnimation::OnDisable() {
    if (owed_) Credit();
}

void EndAnimation::End() {
    if (!owed_) return;
    if (UIManager* ui = UIManager::instance)
        if (ParticleSystem* sparkles = ui->goldEffectMainPanel.Get()) {
            sparkles->node->SetActive(true);
            sparkles->Play();
        }
    // Credit comes before the panel is hidden, so the OnDisable that follows finds nothing owed.
    Credit();
    node->SetActive(false);
    if (UIManager* ui = UIManager::instance) ui->OnEndEffectGoldGiftPanel();
}

void EndAnimation::Credit() {
    owed_ = false;
    Text* label = goldAddCoin.Get();
    int amount = 0;
    if (!label || !ParseAmount(label->text, amount)) {
        Log::Error("the gold gift panel \"", node->Path(), "\" shows no amount to credit (label \"",
                   label ? label->text : std::string("missing"), "\")");
        return;
    }
    UIManager* ui = UIManager::instance;
    if (!ui) {
        Log::Error("the gold gift of ", amount, " could not be credited: no UIManager");
        return;
    }
    ui->RunEffectGold(amount, true);
}

KELVO_REGISTER_COMPONENT(EndAnimation, "EndAnimation", [](FieldReader& r, EndAnimation& c) {
    r.Ref("goldAddCoin", c.goldAddCoin);
});

}  // namespace kelvo
