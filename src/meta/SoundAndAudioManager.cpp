/*
 * Plays the music in alternating timed phases and passes effect clips through the player's
 * settings. Clips named by content are read first, Awake fills the empty roles from the same role
 * table, and Start may replace the effects source. Update then runs the phase clock, which other
 * code can restart through isRunBG and curTime. Settings are read from GameController at the
 * moment of use, and with no controller both gates are closed.
 */
#include "meta/SoundAndAudioManager.h"

#include <string>

#include "game/GameController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

namespace {

using Clip = SoundAndAudioManager::Clip;

/// A role, the field content names it by, and the game's own sound for it.
struct ClipRole {
    const char* field;
    Clip SoundAndAudioManager::*clip;
    // Null means the role has no default and may stay without a clip.
    const char* defaultClip;
};

// The "blackList" role has no sound of its own: nothing plays it, so it stays silent unless
// content names one.
constexpr ClipRole kRoles[] = {
    {"bgNoel", &SoundAndAudioManager::bgNoel, "musicMenu"},
    {"bg1", &SoundAndAudioManager::bg1, "musicMatch"},
    {"bg2", &SoundAndAudioManager::bg2, "musicMatch2"},
    {"bgHalloween", &SoundAndAudioManager::bgHalloween, "musicHalloween"},
    {"headshot", &SoundAndAudioManager::headshot, "headshotHit"},
    {"dead", &SoundAndAudioManager::dead, "voiceDeath1"},
    {"trungnguoi", &SoundAndAudioManager::trungnguoi, "fleshHit"},
    {"keoCung", &SoundAndAudioManager::keoCung, "bowDraw"},
    {"fire", &SoundAndAudioManager::fire, "arrowRelease"},
    {"trungGo", &SoundAndAudioManager::trungGo, "arrowHitWood"},
    {"attackShield", &SoundAndAudioManager::attackShield, "shieldClang"},
    {"arrowExplosion", &SoundAndAudioManager::arrowExplosion, "explosion"},
    {"fireGrowSmall", &SoundAndAudioManager::fireGrowSmall, "flame"},
    {"fireGrowBig", &SoundAndAudioManager::fireGrowBig, "flameBig"},
    {"ice", &SoundAndAudioManager::ice, "iceCrack"},
    {"heal", &SoundAndAudioManager::heal, "healShimmer"},
    {"useShield", &SoundAndAudioManager::useShield, "shieldUp"},
    {"openBox", &SoundAndAudioManager::openBox, "giftBurst"},
    {"clickButton", &SoundAndAudioManager::clickButton, "buttonClick"},
    {"clickButtonInfoScroll", &SoundAndAudioManager::clickButtonInfoScroll, "buttonSoft"},
    {"scroll", &SoundAndAudioManager::scroll, "scroll"},
    {"spin", &SoundAndAudioManager::spin, "spin"},
    {"upgrade", &SoundAndAudioManager::upgrade, "upgrade"},
    {"dongDau", &SoundAndAudioManager::dongDau, "stamp"},
    {"blackListComplete", &SoundAndAudioManager::blackListComplete, "blackListComplete"},
    {"blackList", &SoundAndAudioManager::blackList, nullptr},
    {"getNewWeapon", &SoundAndAudioManager::getNewWeapon, "newWeapon"},
    {"coinAdd", &SoundAndAudioManager::coinAdd, "coin"},
    {"endGameWin", &SoundAndAudioManager::endGameWin, "winJingle"},
    {"endGameDraw", &SoundAndAudioManager::endGameDraw, "drawJingle"},
    {"endGameLose", &SoundAndAudioManager::endGameLose, "loseSting"},
};

// Reads `sound`, while the effects gate below reads `music`; the field names do not match what
// they switch. Only the value 1 counts as on.
bool MusicOn() {
    return GameController::instance && GameController::instance->sound == 1;
}

bool EffectSoundsOn() {
    return GameController::instance && GameController::instance->music != 0;
}

// Content names each clip by its name in the sounds file; a name the file does not have is a
// load error rather than a silent fighter.
void ReadClip(FieldReader& r, const char* field, Clip& clip) {
    std::string name;
    r.Field(field, name);
    // Leaves the clip null, which is how FillDefaultClips recognises a role it has to fill.
    if (name.empty()) return;
    // The checking pass only verifies the name and leaves the component's clip as it was.
    if (r.Checking()) {
        if (!AudioClipLibrary::Get().HasClip(name))
            r.Fail(field, "no clip \"" + name + "\" in the sounds file");
        return;
    }
    clip = AudioClipLibrary::Get().GetClip(name);
}

void ReadSoundAndAudioManager(FieldReader& r, SoundAndAudioManager& c) {
    r.Ref("audioSourceBG", c.audioSourceBG);
    r.Ref("otherSource", c.otherSource);
    r.Field("isRunBG", c.isRunBG);
    r.Field("curTime", c.curTime);
    for (const ClipRole& role : kRoles) ReadClip(r, role.field, c.*role.clip);
}

}  // namespace

void SoundAndAudioManager::Awake() {
    if (!ClaimSingleInstance(this)) return;
    // A source named by content wins; otherwise the one on this object is used.
    if (!audioSourceBG) audioSourceBG = GetComponent<AudioSource>();
    FillDefaultClips();
}

void SoundAndAudioManager::Start() {
    if (instance != this || !GameController::instance) return;
    // Replaces even a source that content named. Without a controller, or without a source on it,
    // content's choice stays.
    if (AudioSource* own = GameController::instance->GetComponent<AudioSource>()) otherSource = own;
}

void SoundAndAudioManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void SoundAndAudioManager::FillDefaultClips() {
    for (const ClipRole& role : kRoles) {
        // A reference, so the assignment below lands in the member and not in a copy.
        Clip& clip = this->*role.clip;
        if (!clip && role.defaultClip) clip = AudioClipLibrary::Get().GetClip(role.defaultClip);
    }
}

// ---- Music phases ----

void SoundAndAudioManager::Update() {
    // A duplicate must not run the clock, or two instances would drive music at once.
    if (instance != this) return;
    // A phase begins on the first frame its clock reads 0; a paused game keeps the clock at 0
    // for many frames, and the track must not restart on each of them.
    const bool fresh = curTime == 0 && !(seenTime_ == 0 && seenRunBG_ == isRunBG);
    // On the first frame seenTime_ is -1, so a clock at 0 begins a phase. If deltaTime is 0 the
    // clock and seenTime_ both stay 0 and the next frame begins nothing, unless isRunBG was
    // changed meanwhile. A clock set back to 0 from 12 also begins one, since seenTime_ holds 12.
    // A clock that starts above 0 begins nothing until the next switch.
    if (fresh) {
        if (isRunBG)
            BeginMusicPhase();
        else
            BeginSilentPhase();
    }
    curTime += Time::deltaTime;
    const float length = isRunBG ? kMusicPhaseSeconds : kSilentPhaseSeconds;
    if (curTime >= length) {
        isRunBG = !isRunBG;
        // The overshoot is dropped, not carried over: 36.01 becomes exactly 0, because the start
        // of a phase is recognised by comparing the clock with 0.
        curTime = 0;
        // Marks the new phase as not yet begun. Storing 0 here would make the next frame take it
        // for one already running, since seenRunBG_ receives the flipped value below.
        seenTime_ = -1;
    } else {
        seenTime_ = curTime;
    }
    seenRunBG_ = isRunBG;
}

// During a running game each call makes one random draw; outside it the menu track is returned
// without any draw.
Clip SoundAndAudioManager::ChooseTrack() const {
    const GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::RunningGame) return bgNoel;
    // Draw even for Halloween, so a match's random sequence does not depend on the mode.
    const Clip& match = Random::Range(0, 2) == 0 ? bg1 : bg2;
    return gc->modePlay == Mode::Halloween ? bgHalloween : match;
}

void SoundAndAudioManager::BeginMusicPhase() {
    AudioSource* music = audioSourceBG.Get();
    if (!music) return;
    // The track is chosen even when music is switched off, so the random draw still happens and
    // the source already holds a fitting clip if TurnOnSound enables it later.
    music->clip = ChooseTrack();
    music->loop = true;
    SetSound(music);
}

void SoundAndAudioManager::BeginSilentPhase() {
    // Stops the track but leaves the source enabled, so PlayOneShotBG can still use it during the
    // silent phase.
    if (AudioSource* music = audioSourceBG.Get()) music->Stop();
}

// ---- Gates ----

void SoundAndAudioManager::SetSound(AudioSource* source) {
    if (!source) return;
    if (MusicOn()) {
        source->SetEnabled(true);
        source->Play();
    } else {
        source->SetEnabled(false);
    }
}

void SoundAndAudioManager::SetAudio(AudioSource* source) {
    if (source)
        source->SetEnabled(GameController::instance && GameController::instance->music == 1);
}

void SoundAndAudioManager::SetAudioOther(const Clip& clip) {
    SetAudioOther(clip, otherSource.Get());
}

void SoundAndAudioManager::SetAudioOther(const Clip& clip, AudioSource* source) {
    // The setting is tested on each call, so a change applies from the next effect on.
    if (!EffectSoundsOn() || !source) return;
    source->clip = clip;
    source->Play();
}

void SoundAndAudioManager::PlayAudio(const Clip& clip) {
    // Tested before the setting, so a missing source is logged even while effects are switched
    // off.
    if (!otherSource) {
        Log::Error("a sound effect could not play: the sound manager has no effects source");
        return;
    }
    SetAudioOther(clip);
}

// Does not look at the setting itself: silence depends on SetAudio having disabled the source
// beforehand.
void SoundAndAudioManager::SetAudioHuman(AudioSource* source, const Clip& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

// Ignores the saved setting, so the caller decides. It sets no clip and plays the one the source
// already holds.
void SoundAndAudioManager::TurnOnSound(AudioSource* source) {
    if (!source) return;
    source->SetEnabled(true);
    source->Play();
}

void SoundAndAudioManager::TurnOffSound(AudioSource* source) {
    if (source) source->SetEnabled(false);
}

// Only enables; a sound starts with a later call that plays one, such as SetAudioHuman.
void SoundAndAudioManager::TurnOnAudio(AudioSource* source) {
    if (source) source->SetEnabled(true);
}

void SoundAndAudioManager::TurnOffAudio(AudioSource* source) {
    if (source) source->SetEnabled(false);
}

void SoundAndAudioManager::PlayOneShotBG(const Clip& clip) {
    if (!EffectSoundsOn() || !clip) return;
    AudioSource* music = audioSourceBG.Get();
    if (music && music->IsActiveAndEnabled()) {
        // A one-shot leaves the source's own clip in place, so the music track is not replaced.
        music->PlayOneShot(clip);
    } else if (AudioSource* effects = otherSource.Get()) {
        effects->PlayOneShot(clip);
    }
}

KELVO_REGISTER_COMPONENT(SoundAndAudioManager, "SoundAndAudioManager", ReadSoundAndAudioManager);

}  // namespace kelvo
