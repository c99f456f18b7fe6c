#pragma once
// RigidBodyEffect: on a loose piece (a knocked-off helmet, a dropped arrow). One second after it
// touches a screen edge it goes back to the pool.
#include "platform/Component.h"

namespace kelvo {

class RigidBodyEffect : public Component {
public:
    void OnEnable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    /// Seconds between touching an edge and going back to the pool.
    static constexpr float kDelay = 1;

private:
    void TouchedSomething(const Node* other);
    Routine ReturnToPool();
    bool leaving_ = false;
};

}  // namespace kelvo
