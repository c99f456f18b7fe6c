// The heal and shield buttons of the campaign HUD: a stored item is used at a tap; with none
// stored the button offers one for its price, and is dimmed when the coins do not reach it.
#include <string>

#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kDimmedOpacity = 0.3f;
constexpr float kShieldSeconds = 5.0f;

void RefreshItemButton(Text* count, Image* image, Node* priceTag, int stored) {
    if (count) count->text = stored != 0 ? std::to_string(stored) : std::string();
    const GameController* gc = GameController::instance;
    const int gold = gc ? gc->gold : 0;
    const bool usable = gold >= UIManager::kItemPrice || stored != 0;
    if (image) {
        image->color = Color(1, 1, 1, usable ? 1.0f : kDimmedOpacity);
        image->raycastTarget = usable;
        // The icon drawn over the button fades with it.
        for (const auto& child : image->node->Children())
            if (auto* group = child->GetComponent<CanvasGroup>())
                group->alpha = usable ? 1.0f : kDimmedOpacity;
    }
    // The price shows whenever a tap would buy rather than use.
    if (priceTag) priceTag->SetActive(!usable || stored <= 0);
}

StickMan* PlayerFighter() {
    Manager* m = Manager::instance;
    StickMan* player = m ? m->player1.Get() : nullptr;
    return player && !player->node->IsDestroyRequested() ? player : nullptr;
}

}  // namespace

void UIManager::SetHealTxtModeCampain() {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    RefreshItemButton(healTxtModeCampainPanel.Get(), healImgModeCampainPanel.Get(),
                      valueHealModeCampain.Get(), gc->heal);
}

void UIManager::SetShieldTxtModeCampain() {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    RefreshItemButton(shieldTxtModeCampainPanel.Get(), shieldImgModeCampainPanel.Get(),
                      valueShieldModeCampain.Get(), gc->shield);
}

// Paying (the stored item or the price) and the effect are the fighter's; it refreshes the
// buttons afterwards.
void UIManager::PressedHealBtnModeCampain() {
    if (StickMan* player = PlayerFighter()) player->GetHealItem(false);
}

void UIManager::PressedShieldBtnModeCampain() {
    if (StickMan* player = PlayerFighter()) player->GetShieldItem(kShieldSeconds, false);
}

/// Wires the two item buttons of the HUD to UIManager, with the click of every button (the
/// buttons shrink under the finger by themselves).
class ItemButtonsModeCampain : public Component {
public:
    Handle<Button> healButton;
    Handle<Button> shieldButton;

    void Awake() override {
        Wire(healButton.Get(), [] {
            if (UIManager* ui = UIManager::instance) ui->PressedHealBtnModeCampain();
        });
        Wire(shieldButton.Get(), [] {
            if (UIManager* ui = UIManager::instance) ui->PressedShieldBtnModeCampain();
        });
    }

private:
    template <class F>
    static void Wire(Button* button, F pressed) {
        if (!button) return;
        button->onClick.AddListener(pressed);
        button->onPress.AddListener([] {
            if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
                sound->SetAudioOther(sound->clickButton);
        });
    }
};

KELVO_REGISTER_COMPONENT(ItemButtonsModeCampain, "ItemButtonsModeCampain",
                         [](FieldReader& r, ItemButtonsModeCampain& c) {
                             r.Ref("healButton", c.healButton);
                             r.Ref("shieldButton", c.shieldButton);
                         });

}  // namespace kelvo
