#pragma once
// Drag-and-release control for a fighter in the sandbox scenes: a touch starts a draw at its
// point, dragging pulls the bow, lifting the finger lets go. It is the plain scheme the player's
// own control uses outside the campaign, for trying bows and arrows one shot at a time.
#include "platform/Component.h"
#include "platform/Math.h"

namespace kelvo {

class StickMan;

class SandboxDrag : public Component {
public:
    /// Nocks the first arrow once the scene is awake (the bow's set-up needs the managers).
    void Start() override;
    void Update() override;

private:
    void StartDraw(StickMan& archer, Vec3 point);
};

}  // namespace kelvo
