#pragma once
// A component that plays clips: a fighter's voice, an effect source, the music. A disabled
// source (or one on an inactive node) plays nothing, and disabling it stops what it plays.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace kelvo {

class AudioSource : public Component {
public:
    /// What Play() plays.
    std::shared_ptr<const AudioClip> clip;
    /// 0..1, applied at once to what is playing.
    float volume = 1;
    /// Play() repeats the clip until Stop() (music).
    bool loop = false;
    /// Plays the clip as soon as the source is enabled (or first updated, when built in code).
    bool playOnAwake = false;

    /// Puts the library's clip of that name on the source (silence if it does not exist).
    void SetClip(const std::string& name);
    /// Plays the clip from its start, cutting what Play() started before.
    void Play();
    /// Plays a clip over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    /// Stops everything the source plays.
    void Stop();
    /// True while anything this source started is sounding (in game frames, device or not).
    bool IsPlaying() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool hasPlayed_ = false;
};

}  // namespace kelvo
