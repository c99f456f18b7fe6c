#pragma once
// BowUIAnim: the bow preview of the bow store. It alternates a move phase, where the bow and its
// nocked arrow sway, and a fire phase, where the arrow flies off and a new one is nocked.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class BowUIAnim : public Component {
public:
    float timeMove = 2.0f;
    float timeFire = 0.8f;
    /// The phase now playing: false moving, true firing.
    bool isFire = false;
    /// The holders of the bow picture and of the arrow picture.
    Handle<Node> bowHolder;
    Handle<Node> arrowHolder;
    /// How far the arrow flies in the fire phase, reference units.
    float flight = 520;

    void Start() override;
    void Update() override;
    void OnStartMove();
    void OnStartFire();

private:
    float time_ = 0;
};

}  // namespace kelvo
