#pragma once
// EventAnimation: animation hooks a scene's timeline calls: the teleport effect, the glow effect,
// and the present that opens (its opening once, then its open idle looping).
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class ParticleSystem;
class SkeletonAnimation;

class EventAnimation : public Component {
public:
    Handle<ParticleSystem> teleportEffect;
    Handle<ParticleSystem> glowEffect;
    /// The present's figure (the chest skeleton).
    Handle<SkeletonAnimation> present;

    void PlayTeleport();
    void PlayGlow();
    /// "in-time_open" once, then "open_idle" looping.
    void OpenPresent();
};

}  // namespace kelvo
