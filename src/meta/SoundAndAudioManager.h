#pragma once
// SoundAndAudioManager: the game's sound clips by role and the gates of the two sound settings.
// The fighters' voices play on their own sources; the heal and shield sounds play once on this
// object's own source. Clips are named in content by their names in content/sounds.json.
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/audio/AudioClip.h"

namespace kelvo {

class AudioSource;

class SoundAndAudioManager : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    /// The single instance, set by the first one that wakes.
    static inline SoundAndAudioManager* instance = nullptr;

    /// This object's own source: the music, and the one-shot heal and shield sounds.
    Handle<AudioSource> audioSourceBG;
    /// The source of the effect clips.
    Handle<AudioSource> otherSource;

    /// A fighter killed by a head hit.
    Clip headshot;
    /// A fighter killed by any other hit.
    Clip dead;
    /// A fighter hit who survives.
    Clip trungnguoi;
    /// A fire arrow sets a fighter alight.
    Clip fireGrowSmall;
    /// An ice arrow freezes a fighter.
    Clip ice;
    /// The player uses a heal item.
    Clip heal;
    /// The player raises a shield.
    Clip useShield;

    void Awake() override;
    void OnDestroy() override;

    /// Puts the clip on a fighter's (or an arrow's) source and plays it; a source disabled by the
    /// sound setting stays silent.
    void SetAudioHuman(AudioSource* source, const Clip& clip);
    /// Enables a fighter's source exactly when effect sounds are on.
    void SetAudio(AudioSource* source);
    /// Plays the clip once on the music source, when effect sounds are on.
    void PlayOneShotBG(const Clip& clip);

private:
    /// Fills the clips content left unnamed with the game's own sounds.
    void FillDefaultClips();
};

}  // namespace kelvo
