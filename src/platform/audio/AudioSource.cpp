/*
 * Passes a source's play and stop calls to the shared AudioSystem, which keeps the playing sounds
 * by owner; the source itself remembers only whether Play() ever got past its guard.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"

namespace kelvo {

void AudioSource::SetClip(const std::string& name) {
    clip = AudioClipLibrary::Get().GetClip(name);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // Set only past the guard, so a Play() refused while the source is disabled leaves Start()
    // free to play the clip later.
    hasPlayed_ = true;
    AudioSystem::Get().Start(this, clip, 1, loop, true);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioSystem::Get().Start(this, std::move(oneShot), volumeScale, false, false);
}

void AudioSource::Stop() {
    AudioSystem::Get().StopAll(this);
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::Get().IsPlaying(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Start() {
    // Built in code, the fields are set after the source was enabled; catch up here.
    if (playOnAwake && clip && !hasPlayed_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace kelvo
