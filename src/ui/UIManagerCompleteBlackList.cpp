// The black-list completion panel's entry point. Its panel and wheel are not in the game yet:
// until they are, a finished survival block goes straight on to the next stage.
#include "game/GameController.h"
#include "modes/SurvivalUI.h"
#include "platform/Log.h"
#include "ui/UIManager.h"

namespace kelvo {

void UIManager::OnCompleteBlackListPanel(bool isRandom, bool isClearBlackList) {
    // TODO(lead): the completion panel and its wheel (the survival block is in
    // GameController.dataBossSurvival until the caller draws the next one); its back button
    // calls SurvivalUI::OnNextLevelSurvival() in the survival mode.
    const GameController* gc = GameController::instance;
    Log::Info("black list complete (random ", isRandom, ", new cycle ", isClearBlackList,
              "): the reward wheel is not in the game yet");
    if (gc && gc->modePlay == Mode::Survival)
        if (SurvivalUI* survival = SurvivalUI::instance) survival->ContinueNextFrame();
}

}  // namespace kelvo
