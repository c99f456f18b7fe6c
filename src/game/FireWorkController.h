#pragma once
// FireWorkController: a firework of the scenery. When it is shown it plays its firework (and its
// sound, when it has one) at once if `playOnShow` is set, and then again each time `interval`
// seconds of game time have passed, until it is hidden.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class AudioSource;
class ParticleSystem;

class FireWorkController : public Component {
public:
    Handle<ParticleSystem> firework;
    /// May be absent: a silent firework.
    Handle<AudioSource> sound;
    bool playOnShow = true;
    /// Seconds between two fireworks; 0 or less: only the one on showing.
    float interval = 3;

    void OnEnable() override;
    void Update() override;

    /// Plays the firework and its sound now.
    void Play();
    /// Fireworks played since the object was made.
    int PlayedCount() const { return played_; }

private:
    float sinceLast_ = 0;
    int played_ = 0;
};

}  // namespace kelvo
