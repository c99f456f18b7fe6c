#pragma once
// UIManager: the panels of the game scene. For now it holds what a fighter needs from it: the
// canvas that texts and health bars hang on, the two item buttons' count labels, and the coin
// counter routine through which every change of the coin balance goes.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace kelvo {

class Text;

class UIManager : public Component {
public:
    /// The single instance, set by the first one that wakes.
    static inline UIManager* instance = nullptr;

    /// The UI canvas node: parent of damage numbers, banners and health bars.
    Handle<Node> canvas;
    /// Count labels of the heal and shield buttons of the match screen.
    Handle<Text> healTxtModeCampainPanel;
    Handle<Text> shieldTxtModeCampainPanel;
    /// The coin counter's place on screen, where flying coins land.
    Handle<Node> goldMainPanel;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the heal count on its button (empty when there is none).
    void SetHealTxtModeCampain();
    /// Shows the shield count on its button (empty when there is none).
    void SetShieldTxtModeCampain();

    /// Credits (positive) or spends (negative) coins: the balance and, for gains, the total
    /// ever earned change and are stored at once.
    Routine EffectCoinMoneyPanel(int coinAdd, bool isSound);
    /// Starts EffectCoinMoneyPanel.
    void RunEffectGold(int goldAdded, bool isSound);
};

}  // namespace kelvo
