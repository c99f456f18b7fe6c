#pragma once
// ParticleCallBack: on a pooled particle effect (blood, explosion, flames); the effect goes back
// to the pool as soon as its particles have stopped.
#include "platform/Component.h"

namespace kelvo {

class ParticleCallBack : public Component {
public:
    void Awake() override;
};

}  // namespace kelvo
