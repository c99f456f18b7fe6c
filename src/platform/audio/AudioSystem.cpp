#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace kelvo {
namespace {
// Small enough for a shot to sound with the release (about 23 ms), large enough not to starve
// on a busy phone.
constexpr int kDeviceBufferFrames = 1024;
// Runs after the other systems' BeforeUpdate, so a frame's sounds see where the game stands.
constexpr int kSystemOrder = 900;
}  // namespace

AudioSystem& AudioSystem::Get() {
    // Never deleted: clips may still be referenced by scene objects at exit.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

void AudioSystem::Join() {
    initialised_ = true;
    Engine::Get().AddSystem(this, kSystemOrder);
}

bool AudioSystem::Init() {
    if (initialised_) return deviceOpen_;
    Join();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("audio: no sound device (", SDL_GetError(), "); the game plays on silently");
        return false;
    }
    sdlAudio_ = true;
    // The clips are rendered in exactly this format, so SDL must not hand us another one.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kDeviceBufferFrames, nullptr,
                            0) != 0) {
        Log::Warn("audio: no sound device (", Mix_GetError(), "); the game plays on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    deviceOpen_ = true;
    Log::Info("audio: playing on \"", SDL_GetCurrentAudioDriver(), "\"");
    return true;
}

void AudioSystem::InitSilent() {
    if (initialised_) return;
    Join();
}

void AudioSystem::Shutdown() {
    for (Voice& v : voices_) Halt(v);
    voices_.clear();
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
        Mix_CloseAudio();
    }
    chunks_.clear();
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = deviceOpen_ = initialised_ = false;
    Engine::Get().RemoveSystem(this);
}

int AudioSystem::MixingCount() const {
    return deviceOpen_ ? Mix_Playing(-1) : 0;
}

Mix_Chunk* AudioSystem::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    // The device is stereo: a stereo clip is played from its own samples (kept alive with the
    // chunk), a mono one is doubled once and the copy kept.
    Chunk c;
    c.clip = clip;
    const int16_t* data = clip->Samples().data();
    size_t count = clip->Samples().size();
    if (clip->Channels() == 1) {
        c.pcm.reserve(count * 2);
        for (int16_t s : clip->Samples()) {
            c.pcm.push_back(s);
            c.pcm.push_back(s);
        }
        data = c.pcm.data();
        count = c.pcm.size();
    }
    if (count == 0) return nullptr;
    // The mixer only reads a chunk's samples (no effects are registered on our channels).
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                Uint32(count * sizeof(int16_t)));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

int AudioSystem::FreeChannel() const {
    for (int ch = 0; ch < kMixChannels; ++ch) {
        bool held = std::any_of(voices_.begin(), voices_.end(),
                                [&](const Voice& v) { return v.channel == ch; });
        // A channel still sounding the tail of a sound whose time is up stays busy too.
        if (!held && !Mix_Playing(ch)) return ch;
    }
    return -1;
}

void AudioSystem::Halt(Voice& voice) {
    if (deviceOpen_ && voice.channel >= 0) Mix_HaltChannel(voice.channel);
    voice.channel = -1;
}

void AudioSystem::ApplyVolume(Voice& voice) {
    if (voice.channel < 0) return;
    auto* source = static_cast<AudioSource*>(ObjectRegistry::Lookup(voice.owner));
    float v = std::clamp(source ? source->volume : 0.0f, 0.0f, 1.0f) *
              std::clamp(voice.volumeScale, 0.0f, 1.0f);
    int mixVolume = int(std::lround(v * MIX_MAX_VOLUME));
    if (mixVolume != voice.appliedVolume) Mix_Volume(voice.channel, mixVolume);
    voice.appliedVolume = mixVolume;
}

void AudioSystem::Start(AudioSource* source, std::shared_ptr<const AudioClip> clip,
                        float volumeScale, bool loop, bool main) {
    if (!source || !clip) return;
    if (!initialised_) {
        Log::Info("audio: no device was opened; sounds play silently");
        InitSilent();
    }
    HandleId owner = source->GetHandleId();
    if (main) {
        for (Voice& v : voices_)
            if (v.owner == owner && v.main) Halt(v);
        std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner && v.main; });
    }
    Voice voice;
    voice.owner = owner;
    voice.clip = clip;
    voice.volumeScale = volumeScale;
    voice.loop = loop && clip->Frames() > 0;
    voice.main = main;
    if (deviceOpen_) {
        Mix_Chunk* chunk = ChunkFor(clip);
        int channel = chunk ? FreeChannel() : -1;
        // With every channel busy the sound is dropped from the mix but keeps its time.
        if (channel >= 0) {
            voice.channel = channel;
            ApplyVolume(voice);
            if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0)
                voice.channel = -1;
            else if (held_ || paused_)
                Mix_Pause(channel);
        }
    }
    voices_.push_back(std::move(voice));
}

void AudioSystem::StopAll(const AudioSource* source) {
    if (!source) return;
    HandleId owner = source->GetHandleId();
    for (Voice& v : voices_)
        if (v.owner == owner) Halt(v);
    std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

bool AudioSystem::IsPlaying(const AudioSource* source) const {
    if (!source) return false;
    HandleId owner = source->GetHandleId();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owner == owner; });
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ApplyHold();
}

void AudioSystem::ApplyHold() {
    if (!deviceOpen_) return;
    if (held_ || paused_)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioSystem::BeforeUpdate() {
    const double dt = (held_ || paused_) ? 0.0 : double(Time::unscaledDeltaTime);
    for (Voice& v : voices_) {
        v.position += dt;
        if (!ObjectRegistry::Lookup(v.owner)) {
            Halt(v);
            continue;
        }
        ApplyVolume(v);
    }
    std::erase_if(voices_, [](const Voice& v) {
        if (!ObjectRegistry::Lookup(v.owner)) return true;
        // The mixer finishes the last few milliseconds on its own; the channel is only let go.
        return !v.loop && v.position >= double(v.clip->Length());
    });
}

void AudioSystem::OnReset() {
    SetPaused(false);
    for (Voice& v : voices_) Halt(v);
    voices_.clear();
    OnApplicationPause(false);
}

void AudioSystem::OnApplicationPause(bool pauseStatus) {
    if (held_ == pauseStatus) return;
    held_ = pauseStatus;
    ApplyHold();
}

}  // namespace kelvo
