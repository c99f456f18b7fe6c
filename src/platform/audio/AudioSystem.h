#pragma once
// The sound device (SDL2_mixer, 44100 Hz 16-bit stereo) and every sound playing on it. Without
// a device, or in a headless run, the same sounds play silently: sources still report playing
// for their clips' lengths, so nothing in the game depends on a sound card.
#include <map>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

namespace kelvo {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    /// Sounds the mixer can play at once; beyond that a sound plays silently.
    static constexpr int kMixChannels = 32;

    static AudioSystem& Get();

    /// Opens the sound device and joins the frame loop. Without a device it falls back to
    /// silence with one warning line. True when a device is open.
    bool Init();
    /// Joins the frame loop with a silent device (headless runs, tests): nothing is heard.
    void InitSilent();
    /// Stops every sound, frees the mixer's copies of the clips and closes the device.
    void Shutdown();
    bool IsInitialised() const { return initialised_; }
    /// True unless a real device is open.
    bool IsSilent() const { return !deviceOpen_; }
    /// Sounds playing now, over all sources.
    int PlayingCount() const { return int(voices_.size()); }
    /// Sounds the device is mixing now (0 when silent).
    int MixingCount() const;

    /// AudioSource's side: starts `clip`; the main sound of a source replaces its previous one.
    void Start(AudioSource* source, std::shared_ptr<const AudioClip> clip, float volumeScale,
               bool loop, bool main);
    /// Stops every sound of the source.
    void StopAll(const AudioSource* source);
    bool IsPlaying(const AudioSource* source) const;

    /// Holds every sound where it is (a full-screen break over the game) or lets them play on.
    /// Sounds started while held wait too.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    /// Moves every sound on by the frame's unscaled time (the device plays on while the game is
    /// paused) and ends those past their clip's length.
    void BeforeUpdate() override;
    void OnReset() override;
    /// Holds every sound, music and effects alike, while the game is in the background: they
    /// neither sound nor move on, and go on from where they were when it returns. A sound
    /// started while held waits too.
    void OnApplicationPause(bool pauseStatus) override;
    bool IsHeld() const { return held_; }

private:
    struct Voice {
        HandleId owner;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        bool loop = false;
        bool main = false;
        int channel = -1;
        int appliedVolume = -1;
    };
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    AudioSystem() = default;
    void Join();
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel() const;
    void Halt(Voice& voice);
    /// Pauses or resumes the device for the two holds (background, break).
    void ApplyHold();
    void ApplyVolume(Voice& voice);

    bool initialised_ = false;
    bool deviceOpen_ = false;
    bool sdlAudio_ = false;
    bool held_ = false;
    bool paused_ = false;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, Chunk> chunks_;
};

}  // namespace kelvo
