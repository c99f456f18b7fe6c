#pragma once
// SoundAndAudioManager: every sound clip of the game by role, the background music in timed
// phases, and the gates of the two sound settings. `GameController.sound` switches the music
// source on or off; `GameController.music` gates every effect clip and, through their sources,
// the fighters' voices. Clips are named in content by their names in content/sounds.json; a role
// content leaves unnamed gets the game's own sound for it.
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/audio/AudioClip.h"

namespace kelvo {

class AudioSource;

class SoundAndAudioManager : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    /// Seconds of game time the music plays, then stays silent, before picking a track anew.
    static constexpr float kMusicPhaseSeconds = 36;
    static constexpr float kSilentPhaseSeconds = 10;

    /// The single instance, set by the first one that wakes.
    static inline SoundAndAudioManager* instance = nullptr;

    /// This object's own source: the music, and the one-shot heal and shield sounds.
    Handle<AudioSource> audioSourceBG;
    /// The source of the effect clips.
    Handle<AudioSource> otherSource;

    /// True in the music phase, false in the silent one. Setting it with `curTime` 0 starts a
    /// fresh music phase with a track fitting the moment (a match start, a return to the menu).
    bool isRunBG = true;
    /// Seconds of game time into the current phase.
    float curTime = 0;

    // Music.
    Clip bgNoel;
    Clip bg1;
    Clip bg2;
    Clip bgHalloween;
    // The fighters' voices, on their own sources.
    Clip headshot;
    Clip dead;
    Clip trungnguoi;
    // Bows and arrows.
    Clip keoCung;
    Clip fire;
    Clip trungGo;
    Clip attackShield;
    Clip arrowExplosion;
    Clip fireGrowSmall;
    Clip fireGrowBig;
    Clip ice;
    // Items, on the music source.
    Clip heal;
    Clip useShield;
    // Rewards, stores and menus.
    Clip openBox;
    Clip clickButton;
    Clip clickButtonInfoScroll;
    Clip scroll;
    Clip spin;
    Clip upgrade;
    Clip dongDau;
    Clip blackListComplete;
    Clip blackList;
    Clip getNewWeapon;
    Clip coinAdd;
    // Result screens.
    Clip endGameWin;
    Clip endGameDraw;
    Clip endGameLose;

    void Awake() override;
    /// Takes the saved-progress object's own source as the effects source, when it has one.
    void Start() override;
    void OnDestroy() override;
    /// Advances the music phases.
    void Update() override;

    /// With music on, enables the source and starts it playing; otherwise disables it.
    void SetSound(AudioSource* source);
    /// Enables a fighter's source exactly when effect sounds are on; it keeps that for its life.
    void SetAudio(AudioSource* source);
    /// With effect sounds on, plays the clip on the effects source, cutting what it played.
    void SetAudioOther(const Clip& clip);
    /// The same on the given source (an arrow's, a panel's, the coin counter's).
    void SetAudioOther(const Clip& clip, AudioSource* source);
    /// As SetAudioOther; a scene without an effects source is logged, since callers count on it.
    void PlayAudio(const Clip& clip);
    /// Puts the clip on a fighter's (or an arrow's) source and plays it; a source disabled by
    /// SetAudio stays silent.
    void SetAudioHuman(AudioSource* source, const Clip& clip);
    /// Enables the source and plays its clip.
    void TurnOnSound(AudioSource* source);
    void TurnOffSound(AudioSource* source);
    void TurnOnAudio(AudioSource* source);
    void TurnOffAudio(AudioSource* source);
    /// With effect sounds on, plays the clip once on the music source over the music. With the
    /// music switched off it plays on the effects source, so only the music goes quiet.
    void PlayOneShotBG(const Clip& clip);

private:
    /// The track of a music phase starting now.
    Clip ChooseTrack() const;
    void BeginMusicPhase();
    void BeginSilentPhase();
    /// Fills the clips content left unnamed with the game's own sounds.
    void FillDefaultClips();

    // What the last update saw, so a phase begins once even while the game is paused.
    float seenTime_ = -1;
    bool seenRunBG_ = true;
};

}  // namespace kelvo
