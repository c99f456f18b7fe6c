#pragma once
// UIEffect: the press effects of buttons and the hooks that buttons and animation events call
// in the scene: a pressed button shrinks (with a click, except the four big mode buttons) and
// springs back when let go, a close button hides its panel, and the tutorials hand the match
// back to the player when their animations end.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace kelvo {

class Transform;

class UIEffect : public Component {
public:
    /// Its own audio source, if any, becomes the sound manager's effects source.
    void Start() override;

    /// A button pressed: the click sound, and the button shrinks to 0.9.
    void EffectClickDownButton(Transform* pressed);
    /// The four mode buttons of the main menu shrink the same way, without a sound.
    void EffectClickDownModeCampain(Transform* pressed);
    void EffectClickDownMode2Player(Transform* pressed);
    void EffectClickDownModeSurvival(Transform* pressed);
    void EffectClickDownModeOnline(Transform* pressed);
    /// The finger lifted: back to full size.
    void EffectClickUpButton(Transform* pressed);
    /// Hides a panel, unless the reward wheel is turning under it.
    void SetDeactivePanel(Node* panel);
    /// End of the firing tutorial: the tutorial is done for good and the player's fighter is
    /// handed back, idle and ready to draw.
    void EndTutorial();
    /// Animation event: stops this object's own animation.
    void EndAnimation();
    /// End of the item tutorial's first card: a hurt player is shown the heal card and the next
    /// enemy shot is steered to hit; an unhurt one waits for that hit first.
    void OnEndTutorialItem();

private:
    Routine EndTutorialItem(bool hurt);
};

}  // namespace kelvo
