#include "ui/UIManager.h"

#include <string>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Text.h"

namespace kelvo {

namespace {

void WriteCount(Text* label, int count) {
    if (label) label->text = count != 0 ? std::to_string(count) : std::string();
}

}  // namespace

void UIManager::Awake() {
    ClaimSingleInstance(this);
}

void UIManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void UIManager::SetHealTxtModeCampain() {
    if (GameController* gc = GameController::instance)
        WriteCount(healTxtModeCampainPanel.Get(), gc->heal);
}

void UIManager::SetShieldTxtModeCampain() {
    if (GameController* gc = GameController::instance)
        WriteCount(shieldTxtModeCampainPanel.Get(), gc->shield);
}

Routine UIManager::EffectCoinMoneyPanel(int coinAdd, bool /*isSound*/) {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("coins ", coinAdd, " could not be counted: no GameController in the scene");
        co_return;
    }
    gc->gold += coinAdd;
    if (coinAdd > 0) {
        gc->maxGold += coinAdd;
        PlayerPrefs::SetInt(SaveKeys::MaxGold, gc->maxGold);
    }
    PlayerPrefs::SetInt(SaveKeys::Gold, gc->gold);
    co_return;
}

void UIManager::RunEffectGold(int goldAdded, bool isSound) {
    StartCoroutine(EffectCoinMoneyPanel(goldAdded, isSound));
}

KELVO_REGISTER_COMPONENT(UIManager, "UIManager", [](FieldReader& r, UIManager& c) {
    r.Ref("canvas", c.canvas);
    r.Ref("healTxtModeCampainPanel", c.healTxtModeCampainPanel);
    r.Ref("shieldTxtModeCampainPanel", c.shieldTxtModeCampainPanel);
    r.Ref("goldMainPanel", c.goldMainPanel);
});

}  // namespace kelvo
