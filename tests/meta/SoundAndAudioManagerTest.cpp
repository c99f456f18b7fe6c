// The sound manager: every clip by role, the music phases, and the two settings, each of which
// silences only its own sources.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "meta/MetaComponents.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace kelvo::test {
namespace {

// Scene for the sound manager: a GameController holding the settings, the music source on the
// manager's own node and the effects source on a child node. The names cross over: `gc->sound` and
// the Sound key govern the music, while `gc->music` and the Audio key govern the effects. Mixing
// them up makes a test switch the wrong source.
class SoundTest : public ::testing::Test {
protected:
    Harness harness{3};
    GameController* gc = nullptr;
    SoundAndAudioManager* sound = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;

    // Builds the scene with the two settings as saved; the first frame loads them and starts
    // the first music phase.
    void Build(int musicOn, int effectsOn) {
        // The memory store comes first so the settings below are written to it, and they are
        // written before the GameController exists so that its first frame finds them.
        PlayerPrefs::UseMemory();
        AudioSystem::Get().InitSilent();
        RegisterMetaComponents();
        PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
        PlayerPrefs::SetInt(SaveKeys::Sound, musicOn);
        PlayerPrefs::SetInt(SaveKeys::Audio, effectsOn);
        gc = Node::Create("GameController")->AddComponent<GameController>();
        Node* n = Node::Create("SoundAndAudioManager");
        music = n->AddComponent<AudioSource>();
        effects = Node::Create("otherSource", n)->AddComponent<AudioSource>();
        sound = n->AddComponent<SoundAndAudioManager>();
        sound->otherSource = effects;
        harness.Step();
    }
    // SetAudio runs once here, as at a spawn, and fixes whether the voice is enabled from the
    // effects setting of that moment.
    AudioSource* Fighter() {
        AudioSource* voice = Node::Create("Fighter")->AddComponent<AudioSource>();
        sound->SetAudio(voice);
        return voice;
    }
};

TEST_F(SoundTest, EveryPlayedRoleHasASoundOfTheGamesOwn) {
    Build(1, 1);
    const SoundAndAudioManager::Clip* roles[] = {&sound->bgNoel,
                                                 &sound->bg1,
                                                 &sound->bg2,
                                                 &sound->bgHalloween,
                                                 &sound->headshot,
                                                 &sound->dead,
                                                 &sound->trungnguoi,
                                                 &sound->keoCung,
                                                 &sound->fire,
                                                 &sound->trungGo,
                                                 &sound->attackShield,
                                                 &sound->arrowExplosion,
                                                 &sound->fireGrowSmall,
                                                 &sound->fireGrowBig,
                                                 &sound->ice,
                                                 &sound->heal,
                                                 &sound->useShield,
                                                 &sound->openBox,
                                                 &sound->clickButton,
                                                 &sound->clickButtonInfoScroll,
                                                 &sound->scroll,
                                                 &sound->spin,
                                                 &sound->upgrade,
                                                 &sound->dongDau,
                                                 &sound->blackListComplete,
                                                 &sound->getNewWeapon,
                                                 &sound->coinAdd,
                                                 &sound->endGameWin,
                                                 &sound->endGameDraw,
                                                 &sound->endGameLose};
    std::set<std::string> names;
    for (const auto* clip : roles) {
        // An assert rather than an expect, because the following lines dereference the clip.
        ASSERT_TRUE(*clip);
        EXPECT_TRUE(AudioClipLibrary::Get().HasClip((*clip)->Name())) << (*clip)->Name();
        EXPECT_FALSE((*clip)->IsSilent()) << (*clip)->Name();
        names.insert((*clip)->Name());
    }
    // The set drops duplicates, so two roles sharing a clip name would make it smaller than the
    // list.
    EXPECT_EQ(names.size(), std::size(roles)) << "each role sounds like itself";
    // A track has to loop to fill a 36-second phase if it is shorter than that.
    for (const auto* track : {&sound->bgNoel, &sound->bg1, &sound->bg2, &sound->bgHalloween})
        EXPECT_TRUE((*track)->Loopable()) << (*track)->Name();
}

struct SettingsCase {
    const char* name;
    int musicOn;
    int effectsOn;
};

// Runs the same body for the four on/off pairs, so a source that follows the wrong setting shows
// up in the two mixed cases.
class SoundSettingsTest : public SoundTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SoundSettingsTest, EachSettingSilencesOnlyItsOwnSources) {
    const SettingsCase& c = GetParam();
    Build(c.musicOn, c.effectsOn);
    const bool musicOn = c.musicOn == 1, effectsOn = c.effectsOn == 1;
    EXPECT_EQ(music->IsPlaying(), musicOn);
    // Holds with the music off as well: the track is chosen whatever the setting, and only the
    // playing depends on it.
    EXPECT_EQ(music->clip, sound->bgNoel) << "the menu track";

    sound->SetAudioOther(sound->openBox);
    EXPECT_EQ(effects->IsPlaying(), effectsOn);

    AudioSource* voice = Fighter();
    EXPECT_EQ(voice->Enabled(), effectsOn);
    sound->SetAudioHuman(voice, sound->trungnguoi);
    EXPECT_EQ(voice->IsPlaying(), effectsOn);

    // Silences the earlier effect before counting, so the difference below comes from the one-shot
    // alone. Despite its name, PlayOneShotBG follows the effects setting, not the music one.
    effects->Stop();
    const int before = AudioSystem::Get().PlayingCount();
    sound->PlayOneShotBG(sound->heal);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), before + (effectsOn ? 1 : 0))
        << "the heal sounds with effect sounds on, whether the music plays or not";
    EXPECT_EQ(music->IsPlaying(), musicOn);
}

// The case name becomes part of the test name, where gtest wants unique names of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Settings, SoundSettingsTest,
                         ::testing::Values(SettingsCase{"BothOn", 1, 1},
                                           SettingsCase{"MusicOff", 0, 1},
                                           SettingsCase{"EffectsOff", 1, 0},
                                           SettingsCase{"BothOff", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, TheSavedProgressObjectLendsItsSourceForEffects) {
    Build(1, 1);
    // The controller's node has no AudioSource yet, so the source assigned in Build stays.
    EXPECT_EQ(sound->otherSource.Get(), effects) << "kept when it has none";
    Destroy(sound->node);
    // Lets the first manager go before a second one is made. The new manager is given no source by
    // hand, so what it holds after its first frame was found on the controller's node.
    harness.Step();
    AudioSource* own = gc->node->AddComponent<AudioSource>();
    auto* again = Node::Create("SoundAndAudioManager")->AddComponent<SoundAndAudioManager>();
    harness.Step();
    EXPECT_EQ(again->otherSource.Get(), own);
}

TEST_F(SoundTest, AFighterSpawnedWithEffectsOffStaysSilentForItsLife) {
    Build(1, 0);
    AudioSource* voice = Fighter();
    // Turns the effects on after the spawn. The voice was disabled in Fighter() and SetAudioHuman
    // does not enable it again, whereas SetAudioOther reads the setting at the call.
    gc->music = 1;
    sound->SetAudioHuman(voice, sound->dead);
    EXPECT_FALSE(voice->IsPlaying());
    sound->SetAudioOther(sound->fire);
    EXPECT_TRUE(effects->IsPlaying()) << "the effects themselves come back at once";
}

TEST_F(SoundTest, TogglingTheMusicSwitchesOnlyTheMusicSource) {
    Build(1, 1);
    sound->SetAudioOther(sound->spin);
    // The field changes first because SetSound is given the source but not the value; it reads the
    // setting from the controller.
    gc->sound = 0;
    sound->SetSound(music);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->Enabled());
    EXPECT_TRUE(effects->IsPlaying());
    gc->sound = 1;
    sound->SetSound(music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, sound->bgNoel);
}

TEST_F(SoundTest, MusicPlays36SecondsThenRests10AndPicksItsTrackAnew) {
    Build(1, 1);
    harness.StepSeconds(35.9f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(sound->isRunBG);
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(sound->isRunBG);
    // Changed during the rest, to show that the track is picked when a phase begins and not when
    // the last one ended.
    gc->stateGame = StateGame::RunningGame;
    harness.StepSeconds(9.8f);
    EXPECT_FALSE(music->IsPlaying());
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->clip == sound->bg1 || music->clip == sound->bg2)
        << "a match track now that a match runs";
}

TEST_F(SoundTest, BothMatchTracksComeUpAndHalloweenHasItsOwn) {
    Build(1, 1);
    gc->stateGame = StateGame::RunningGame;
    std::set<const AudioClip*> heard;
    for (int i = 0; i < 20; ++i) {
        // A zero `curTime` with `isRunBG` set asks for a new phase on the next frame, and so for a
        // new draw.
        sound->curTime = 0;
        sound->isRunBG = true;
        harness.Step();
        heard.insert(music->clip.get());
    }
    // With even draws, the chance that twenty of them miss one track is 2 in 2^20, about one in
    // 500,000. Equality also rules out the menu track during a match.
    EXPECT_EQ(heard, (std::set<const AudioClip*>{sound->bg1.get(), sound->bg2.get()}));
    // The state is still RunningGame, so this shows the mode winning over the two ordinary match
    // tracks.
    gc->modePlay = Mode::Halloween;
    sound->curTime = 0;
    harness.Step();
    EXPECT_EQ(music->clip, sound->bgHalloween);
}

TEST_F(SoundTest, StartingAMatchMidPhaseRestartsTheMusicAtOnceWithAMatchTrack) {
    Build(1, 1);
    // Twelve seconds in, 24 would be left of the phase. Playing for another 35.9 s after the
    // restart is possible only if the timer began again.
    harness.StepSeconds(12);
    ASSERT_EQ(music->clip, sound->bgNoel);
    gc->stateGame = StateGame::RunningGame;
    sound->curTime = 0;
    sound->isRunBG = true;
    harness.Step();
    EXPECT_TRUE(music->clip == sound->bg1 || music->clip == sound->bg2);
    EXPECT_TRUE(music->IsPlaying());
    harness.StepSeconds(35.9f);
    EXPECT_TRUE(music->IsPlaying()) << "a full phase from the restart";
}

// At time scale 0 the phase timer stands still, so `curTime` stays at zero for all 30 frames and
// cannot by itself show that the restart has been done. The random generator serves as a counter:
// each extra restart would draw once more and shift the value read afterwards.
TEST_F(SoundTest, APausedGameDoesNotRestartTheTrackEveryFrame) {
    Build(1, 1);
    gc->stateGame = StateGame::RunningGame;
    Time::timeScale = 0;
    Random::Seed(77);
    sound->curTime = 0;
    sound->isRunBG = true;
    harness.Step(30);
    const float afterPause = Random::Value();
    // The same seed replays the same sequence, so the value after one draw matches `afterPause`
    // only if the pause used exactly one.
    Random::Seed(77);
    Random::Range(0, 2);  // the one track draw of a single restart
    EXPECT_EQ(Random::Value(), afterPause) << "one track draw for the whole pause";
    EXPECT_TRUE(music->clip == sound->bg1 || music->clip == sound->bg2);
}

}  // namespace
}  // namespace kelvo::test
