#include "meta/SoundAndAudioManager.h"

#include <string>

#include "game/GameController.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

namespace {

bool EffectSoundsOn() {
    return GameController::instance && GameController::instance->music == 1;
}

void FillClip(SoundAndAudioManager::Clip& clip, const char* name) {
    if (!clip) clip = AudioClipLibrary::Get().GetClip(name);
}

// Content names each clip by its name in the sounds file; a name the file does not have is a
// load error rather than a silent fighter.
void ReadClip(FieldReader& r, const char* field, SoundAndAudioManager::Clip& clip) {
    std::string name;
    r.Field(field, name);
    if (name.empty()) return;
    if (r.Checking()) {
        if (!AudioClipLibrary::Get().HasClip(name))
            r.Fail(field, "no clip \"" + name + "\" in the sounds file");
        return;
    }
    clip = AudioClipLibrary::Get().GetClip(name);
}

}  // namespace

void SoundAndAudioManager::Awake() {
    if (!ClaimSingleInstance(this)) return;
    if (!audioSourceBG) audioSourceBG = GetComponent<AudioSource>();
    FillDefaultClips();
}

void SoundAndAudioManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void SoundAndAudioManager::FillDefaultClips() {
    FillClip(headshot, "headshotHit");
    FillClip(dead, "voiceDeath1");
    FillClip(trungnguoi, "fleshHit");
    FillClip(fireGrowSmall, "flame");
    FillClip(ice, "iceCrack");
    FillClip(heal, "healShimmer");
    FillClip(useShield, "shieldUp");
}

void SoundAndAudioManager::SetAudioHuman(AudioSource* source, const Clip& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

void SoundAndAudioManager::SetAudio(AudioSource* source) {
    if (source) source->SetEnabled(EffectSoundsOn());
}

void SoundAndAudioManager::PlayOneShotBG(const Clip& clip) {
    if (!EffectSoundsOn()) return;
    if (AudioSource* source = audioSourceBG.Get()) source->PlayOneShot(clip);
}

KELVO_REGISTER_COMPONENT(SoundAndAudioManager, "SoundAndAudioManager",
                         [](FieldReader& r, SoundAndAudioManager& c) {
                             r.Ref("audioSourceBG", c.audioSourceBG);
                             r.Ref("otherSource", c.otherSource);
                             ReadClip(r, "headshot", c.headshot);
                             ReadClip(r, "dead", c.dead);
                             ReadClip(r, "trungnguoi", c.trungnguoi);
                             ReadClip(r, "fireGrowSmall", c.fireGrowSmall);
                             ReadClip(r, "ice", c.ice);
                             ReadClip(r, "heal", c.heal);
                             ReadClip(r, "useShield", c.useShield);
                         });

}  // namespace kelvo
