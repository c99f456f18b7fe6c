#pragma once
// SurvivalShowcase: opens one survival screen by itself, for the `--scene` names that show them
// (survival, survival-duel, survival-gifts, survival-pause): it presses the menu's survival
// button, or starts a gift phase, as a player would get there.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace kelvo {

class UIManager;

class SurvivalShowcase : public Component {
public:
    enum class Screen { Strip, Duel, Gifts, Pause };
    Screen screen = Screen::Strip;

    void Start() override;

    /// Registers the scenes "survival", "survival-duel", "survival-gifts" and "survival-pause":
    /// the game scene with its survival screen opened. `buildGame` builds the game scene.
    static void RegisterScenes(bool (*buildGame)());

private:
    Routine Open();
    static Routine PutMenuPopupsAway(UIManager& ui);
};

}  // namespace kelvo
