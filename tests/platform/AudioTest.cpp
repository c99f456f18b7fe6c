/*
 * Follows a sound from its JSON definition to playback. Definitions are read and rendered to
 * samples, which are judged by level, length and zero crossings; libraries then load good and
 * broken content, and the captured log lines are checked; last, sources on nodes play clips
 * through the audio system. Frame numbers rest on 44100 frames a second, and harness.Step moves
 * playing time on by a sixtieth of a second per frame. The audio system is one shared object, so a
 * test that plays sound shuts it down, starts it in the mode it needs and shuts it down again at
 * the end.
 */
#include "TestPaths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipDefinitionReader.h"
#include "platform/audio/Synth.h"

using namespace kelvo;
using nlohmann::json;

namespace {

// A definition that is refused fails the test here but returns an empty one, so the caller goes on
// without dereferencing an empty optional.
ClipDefinition Definition(const json& j, const std::string& name = "test") {
    auto def = ClipDefinitionReader::Read("test.json", name, j);
    EXPECT_TRUE(def.has_value()) << j.dump();
    return def ? *def : ClipDefinition{};
}

// Channel 0 of frames [from, to) as floats in -1..1.
std::vector<float> Channel(const AudioClip& clip, int from, int to, int channel = 0) {
    std::vector<float> out;
    // The range is clamped to the clip, so a window past either end comes back shorter or empty
    // instead of reading outside the samples. A caller that takes element 0 must ask for a frame
    // that exists.
    for (int i = std::max(0, from); i < std::min(to, clip.Frames()); ++i)
        out.push_back(clip.Samples()[size_t(i * clip.Channels() + channel)] / 32768.0f);
    return out;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    // An empty window counts as silence and avoids dividing by zero.
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

float MaxAbs(const std::vector<float>& s) {
    // An empty window gives 0 as well, so a check for silence only says something where the clip
    // is known to reach that far.
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    return m;
}

// Counts sign changes between neighbours, with zero counted as positive: 0.5, 0, -0.5 is one
// crossing and plain silence has none. A steady tone crosses twice per cycle, so the count divided
// by twice the window's seconds gives its frequency.
int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// The duration covers the whole envelope with its release: a layer of 0.5 s ends by frame 22050
// instead of ringing on for another 0.1 s.
json Layer(const std::string& wave, float duration) {
    return {{"wave", wave},
            {"freq", 440},
            {"envelope",
             {{"attack", 0.01},
              {"decay", 0.05},
              {"sustain", 0.6},
              {"release", 0.1},
              {"duration", duration}}}};
}

json Clip(const json& layer) {
    return {{"layers", json::array({layer})}};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The synthesiser

TEST(Synth, EveryWaveformRendersItsDurationAudiblyAndFadesToZero) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise", "filteredNoise"}) {
        SCOPED_TRACE(wave);
        AudioClip clip = Synth::Render(Definition({{"layers", json::array({Layer(wave, 0.5f)})}}));
        // The release ends the sound; only the silence after it may be cut.
        EXPECT_LE(clip.Frames(), 22050);
        // Half a second is 22050 frames, and at most 441 of them, 10 ms, may be trimmed as
        // silence.
        EXPECT_GE(clip.Frames(), 22050 - 441);
        EXPECT_EQ(clip.Channels(), 1);
        // The window runs from 0.1 s to 0.4 s, after attack and decay (0.06 s together) and before
        // the release.
        EXPECT_GT(Rms(Channel(clip, 4410, 17640)), 0.1f);
        EXPECT_LT(MaxAbs(Channel(clip, clip.Frames() - 44, clip.Frames())), 0.01f);
        // Each waveform has to reach the same peak, although their raw shapes differ in loudness.
        EXPECT_NEAR(clip.Peak(), 0.8f, 0.01f);
    }
    AudioClip fixed = Synth::Render(Definition(
        {{"stereo", true}, {"duration", 0.75}, {"layers", json::array({Layer("saw", 0.5f)})}}));
    // A duration set on the clip itself wins over trimming: 0.75 s is 33075 frames, and the
    // quarter second after the layer stays as exact silence.
    EXPECT_EQ(fixed.Frames(), 33075);
    EXPECT_EQ(fixed.Channels(), 2);
    EXPECT_FLOAT_EQ(fixed.Length(), 0.75f);
    EXPECT_EQ(MaxAbs(Channel(fixed, 22100, 33075)), 0.0f);
}

TEST(Synth, LayerOnsetRepeatsAndEchoPlaceSoundInTime) {
    json late = Layer("sine", 0.2f);
    // The layer starts at frame 13230 (0.3 × 44100). Silence is checked up to 13200, and the level
    // from 13700, once the 441 frames of attack have passed.
    late["start"] = 0.3;
    AudioClip clip = Synth::Render(Definition({{"layers", json::array({late})}}));
    EXPECT_EQ(MaxAbs(Channel(clip, 0, 13200)), 0.0f);
    EXPECT_GT(Rms(Channel(clip, 13700, 20000)), 0.1f);

    json ticks = Layer("sine", 0.05f);
    // The ticks start at 0, 0.2 and 0.4 s and last 0.05 s, so the clip ends at 0.45 s. The first
    // is over at frame 2205 and the second starts at 8820, which leaves 3000 to 8000 quiet.
    ticks["repeat"] = {{"count", 3}, {"interval", 0.2}};
    AudioClip repeated = Synth::Render(Definition({{"layers", json::array({ticks})}}));
    EXPECT_NEAR(repeated.Length(), 0.45f, 0.01f);
    EXPECT_LT(MaxAbs(Channel(repeated, 3000, 8000)), 0.01f);  // the gap between two ticks
    EXPECT_GT(Rms(Channel(repeated, 8900, 10000)), 0.1f);     // the second tick

    // With no feedback there is a single echo. It starts at frame 11025 and ends near 0.3 s, so
    // the length check leaves 10 ms for trimmed silence.
    AudioClip echoed =
        Synth::Render(Definition({{"layers", json::array({Layer("sine", 0.05f)})},
                                  {"echo", {{"delay", 0.25}, {"feedback", 0.0}, {"mix", 0.5}}}}));
    EXPECT_GT(echoed.Length(), 0.29f);
    EXPECT_GT(Rms(Channel(echoed, 11100, 12500)), 0.05f);  // the echo, a quarter second later
}

TEST(Synth, PitchSweepMovesTheZeroCrossingRate) {
    auto sweep = [](float from, float to, const char* shape) {
        json layer = Layer("sine", 1.0f);
        layer["freq"] = from;
        layer["freqEnd"] = to;
        layer["sweep"] = shape;
        return Synth::Render(Definition({{"layers", json::array({layer})}}));
    };
    auto rate = [](const AudioClip& c, float at) {  // crossings in 0.1 s around `at`
        // 2205 frames on each side make a window of 0.1 s.
        int mid = int(at * 44100);
        return ZeroCrossings(Channel(c, mid - 2205, mid + 2205));
    };
    AudioClip up = sweep(200, 2000, "exp");
    // The exponential sweep is near 317 Hz at 0.2 s and 1262 Hz at 0.8 s, a ratio of about 4, so a
    // factor of 3 leaves room for counting error.
    EXPECT_GT(rate(up, 0.8f), 3 * rate(up, 0.2f));
    AudioClip down = sweep(2000, 200, "exp");
    EXPECT_LT(3 * rate(down, 0.8f), rate(down, 0.2f));
    // Halfway, a linear sweep is at the mean (1100 Hz), an exponential one at the geometric mean
    // (about 630 Hz): two crossings per cycle.
    EXPECT_NEAR(rate(sweep(200, 2000, "linear"), 0.5f), 220, 25);
    // 632 Hz × 2 crossings × 0.1 s is about 126; a linear sweep would give 220, far outside the
    // tolerance.
    EXPECT_NEAR(rate(up, 0.5f), 126, 20);
}

TEST(Synth, MusicPlaysNotesAtTheirPitchAndTime) {
    // At tempo 120 a beat lasts half a second: A4 fills 0 to 0.5 s, the rest goes up to 1 s and A5
    // up to 1.5 s.
    json music = {{"music",
                   {{"tempo", 120},
                    {"tracks", json::array({{{"instrument", {{"wave", "sine"}}},
                                             {"notes", "A4:1 r:1 A5:1"}}})}}}};
    AudioClip clip = Synth::Render(Definition(music));
    // Music comes out in stereo without the definition asking for it.
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_NEAR(clip.Length(), 1.5f, 0.06f);
    // The window skips the first 2205 frames of the note and covers 0.2 s, hence 2 × 440 × 0.2 =
    // 176 crossings. The A5 window is the same one moved on by 44100 frames.
    EXPECT_NEAR(ZeroCrossings(Channel(clip, 2205, 11025)), 2 * 440 * 0.2, 6);
    EXPECT_LT(MaxAbs(Channel(clip, 24000, 43000)), 0.01f);  // the rest
    EXPECT_NEAR(ZeroCrossings(Channel(clip, 46305, 55125)), 2 * 880 * 0.2, 6);
}

TEST(Synth, NoteNames) {
    // The number is 12 × (octave + 1) plus the semitones above C: C4 is 12 × 5 = 60, F#3 is 48 + 6
    // = 54 and Bb2 is 36 + 10 = 46. A bare number is taken as it stands.
    EXPECT_EQ(ClipDefinitionReader::ParseNote("C4"), 60.0f);
    EXPECT_EQ(ClipDefinitionReader::ParseNote("A4"), 69.0f);
    EXPECT_EQ(ClipDefinitionReader::ParseNote("F#3"), 54.0f);
    EXPECT_EQ(ClipDefinitionReader::ParseNote("Bb2"), 46.0f);
    EXPECT_EQ(ClipDefinitionReader::ParseNote("C-1"), 0.0f);
    EXPECT_EQ(ClipDefinitionReader::ParseNote("64"), 64.0f);
    // Among the refused names, H is no note letter, C lacks its octave, 4C has the two reversed,
    // and C44 and 200 lie above the MIDI range of 0 to 127.
    for (const char* bad : {"", "H4", "C", "C44", "4C", "200"})
        EXPECT_FALSE(ClipDefinitionReader::ParseNote(bad).has_value()) << bad;
}

TEST(Synth, LoopingMusicJoinsItsEndToItsStart) {
    // A note held over the loop point, and an echo trailing after it: both must carry on over
    // the start of the next pass instead of being cut.
    auto loop = [](const std::string& notes, const json& echo) {
        json track = {{"instrument",
                       {{"wave", "triangle"},
                        {"envelope", {{"attack", 0.01}, {"sustain", 0.8}, {"release", 0.4}}}}},
                      {"gate", 1},
                      {"notes", notes}};
        // Without an echo the key is left out altogether, so the reader never meets a null there.
        if (!echo.is_null()) track["echo"] = echo;
        return Synth::Render(Definition(
            {{"music",
              {{"tempo", 120}, {"bars", 1}, {"loop", true}, {"tracks", json::array({track})}}}}));
    };
    // The note starts at 1 s and echoes follow 0.35 s apart, so the second echo, from 1.7 s to 2.2
    // s, crosses the loop point at 2 s.
    json echo = {{"delay", 0.35}, {"feedback", 0.5}, {"mix", 0.6}};
    for (const AudioClip& clip : {loop("r:3 D3:1", nullptr), loop("r:2 D3:1 r:1", echo)}) {
        ASSERT_TRUE(clip.Loopable());
        // One bar of four beats at tempo 120 is 2 s, or 88200 frames. The tail must not lengthen
        // the clip, or the beat would slip on every pass.
        EXPECT_EQ(clip.Frames(), 88200);
        EXPECT_GT(Rms(Channel(clip, 0, 2205)), 0.05f);  // the tail sounding over the start
        for (int ch = 0; ch < 2; ++ch) {
            // Last and first frame are neighbours when the clip repeats, so a large step between
            // them would be heard as a click. Both channels are checked.
            float first = Channel(clip, 0, 1, ch)[0], last = Channel(clip, 88199, 88200, ch)[0];
            EXPECT_LT(std::fabs(first - last), 0.03f);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bad content

TEST(ClipContent, ABadFieldIsNamedAndTheClipPlaysAsSilence) {
    struct Case {
        json definition;
        std::string field;
    };
    json envelope = Layer("sine", 0.5f);
    envelope["envelope"]["attack"] = -1;
    // A misspelt key has to be reported, not ignored, or the author of a sound would never learn
    // that the setting had no effect.
    json typo = Layer("sine", 0.5f);
    typo["envelope"]["atack"] = 0.1;
    json track = {{"instrument", {{"wave", "sine"}}}, {"notes", "C4:1 H4:1"}};
    // The notes are fine here, but at tempo 20 a bar of four beats lasts 12 s, so 100 bars would
    // make a clip of 20 minutes. The error therefore names the music as a whole and no single
    // field.
    json longTrack = {{"instrument", {{"wave", "sine"}}}, {"notes", "C4:1"}};
    std::vector<Case> cases = {
        {{{"layers", json::array({{{"wave", "sinus"}}})}}, "layers[0].wave"},
        {{{"layers", json::array({envelope})}}, "layers[0].envelope.attack"},
        {{{"layers", json::array({typo})}}, "layers[0].envelope.atack"},
        {{{"layers", json::array({{{"freq", "high"}}})}}, "layers[0].freq"},
        {{{"layers", json::array()}}, "layers"},
        {{{"stereo", true}}, "layers"},
        {{{"music", {{"tempo", "fast"}, {"tracks", json::array({track})}}}}, "music.tempo"},
        {{{"music", {{"tracks", json::array({track})}}}}, "music.tracks[0].notes"},
        {{{"music", {{"tracks", json::array({{{"notes", "C4"}}})}}}}, "music.tracks[0].instrument"},
        {{{"music", {{"tempo", 20}, {"bars", 100}, {"tracks", json::array({longTrack})}}}},
         "music"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition.dump());
        Log::SetQuiet(true);
        // The capture spans both loading and asking for the clip, so it does not matter which of
        // the two reports the bad field.
        Log::StartCapture();
        AudioClipLibrary library;
        library.LoadJson(
            {{"clips", {{"arrowHit", c.definition}, {"good", Clip(Layer("sine", 0.2f))}}}},
            "sounds.json");
        auto clip = library.GetClip("arrowHit");
        auto lines = Log::StopCapture();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("sounds.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("\"arrowHit\""), std::string::npos) << lines[0];
        // The quotes around the field make the match exact: an error about "layers[0].wave" does
        // not pass for "layers".
        EXPECT_NE(lines[0].find("\"" + c.field + "\""), std::string::npos) << lines[0];
        EXPECT_TRUE(clip->IsSilent());
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_FALSE(library.GetClip("good")->IsSilent());  // the rest of the file still plays
    }
}

TEST(ClipContent, ClipsRenderedAheadAreTheClipsRenderedOnDemand) {
    // Start-up hands the synthesiser to background threads; a clip asked for while they work
    // (or before they reach it) must be the very clip an on-demand render gives, and a library
    // reloaded while they run must not be written into.
    const json clips = {{"clips",
                         {{"a", Clip(Layer("sine", 0.3f))},
                          {"b", Clip(Layer("square", 0.2f))},
                          {"c", Clip(Layer("saw", 0.4f))},
                          {"d", Clip(Layer("noise", 0.25f))}}}};
    // One library never renders ahead, so its clips serve as the reference for the other.
    // Comparing samples exactly also requires noise to come out the same on every render.
    AudioClipLibrary onDemand, ahead;
    onDemand.LoadJson(clips, "sounds.json");
    ahead.LoadJson(clips, "sounds.json");
    ahead.RenderAhead();
    // The clips are asked for in another order than the definitions list them, so a request need
    // not match what the threads are working on.
    for (const char* name : {"d", "a", "c", "b"}) {
        SCOPED_TRACE(name);
        auto early = ahead.GetClip(name);
        EXPECT_EQ(early->Samples(), onDemand.GetClip(name)->Samples());
        // This compares pointers, not contents: a background render that finishes late must not
        // replace a clip already handed out.
        EXPECT_EQ(ahead.GetClip(name), early);  // rendered once, then kept
    }
    ahead.RenderAhead();  // nothing left to render: a no-op
    ahead.LoadJson(clips, "sounds.json");
    ahead.RenderAhead();
    ahead.LoadJson(clips, "sounds.json");  // while the new threads may still be rendering
    EXPECT_EQ(ahead.GetClip("c")->Samples(), onDemand.GetClip("c")->Samples());
}

TEST(ClipContent, BrokenFilesAndUnknownNamesGiveSilenceWithOneError) {
    Log::SetQuiet(true);
    std::string path = std::string(KELVO_TEST_BINARY_DIR) + "/broken_sounds.json";
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The text stops inside an open array, which makes it invalid JSON. Closing the file
        // before Load makes sure the text has left the buffer.
        std::fputs("{\"clips\": {\"coin\": {\"layers\": [", f);
        std::fclose(f);
    }
    AudioClipLibrary library;
    Log::StartCapture();
    EXPECT_FALSE(library.Load(path));
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos);
    EXPECT_TRUE(library.GetClip("coin")->IsSilent());

    EXPECT_FALSE(library.Load(path + ".missing"));

    // The same library takes good definitions after two failed loads, so a failure leaves it
    // usable.
    library.LoadJson({{"clips", {{"coin", Clip(Layer("square", 0.1f))}}}}, "sounds.json");
    Log::StartCapture();
    EXPECT_TRUE(library.GetClip("nope")->IsSilent());
    // The second request for an unknown name stays quiet; otherwise a sound asked for in every
    // frame would flood the log.
    EXPECT_TRUE(library.GetClip("nope")->IsSilent());
    lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"nope\""), std::string::npos);
    EXPECT_EQ(library.GetClip("coin"), library.GetClip("coin"));  // rendered once, then kept
    std::remove(path.c_str());
}

TEST(ClipContent, UnrenderedClipsLastAsLongAsTheirSound) {
    // A headless run skips rendering the music; whatever waits on a clip must wait just as long.
    AudioClipLibrary rendered, silent;
    // Asserted, because with an empty library the loop over the names would check nothing.
    ASSERT_TRUE(rendered.Load(AudioClipLibrary::DefaultPath()));
    ASSERT_TRUE(silent.Load(AudioClipLibrary::DefaultPath()));
    // Must come before the first GetClip, since a clip is kept once it has been made.
    silent.SetRenderSamples(false);
    int skipped = 0;
    for (const std::string& name : rendered.ClipNames()) {
        SCOPED_TRACE(name);
        auto real = rendered.GetClip(name);
        auto quiet = silent.GetClip(name);
        EXPECT_NEAR(quiet->Length(), real->Length(), 0.005f);
        // Counts clips that are silent here but sound when rendered. The rest may be rendered in
        // both libraries, so only a minimum is required.
        skipped += quiet->Peak() == 0 && real->Peak() > 0;
    }
    EXPECT_GE(skipped, 3) << "the menu and match tracks go unrendered";
}

TEST(ClipContent, EveryGameClipLoadsCleanlyAndSounds) {
    Log::SetQuiet(true);
    Log::StartCapture();
    AudioClipLibrary library;
    ASSERT_TRUE(library.Load(AudioClipLibrary::DefaultPath()));
    // Rendering everything while the capture runs brings out errors that show up only when a clip
    // is made, and each captured line becomes a failure of its own.
    library.RenderAll();
    auto lines = Log::StopCapture();
    for (const auto& l : lines) ADD_FAILURE() << l;

    // The clips the game plays by role.
    std::istringstream roles(
        "bowDraw arrowRelease arrowHitWood fleshHit headshotHit shieldClang shieldUp explosion "
        "flame flameBig iceCrack healShimmer coin giftBurst buttonClick buttonSoft scroll spinTick "
        "spin upgrade stamp newWeapon blackListComplete winJingle drawJingle loseSting "
        "voiceGrunt1 voiceGrunt2 voiceGrunt3 voiceHurt1 voiceHurt2 voiceHurt3 voiceDeath1 "
        "voiceDeath2 voiceDeath3 musicMenu musicMatch musicMatch2 musicHalloween");
    for (std::string name; roles >> name;) EXPECT_TRUE(library.HasClip(name)) << name;

    // Goes through every clip in the file, including those missing from the list of roles above.
    for (const std::string& name : library.ClipNames()) {
        SCOPED_TRACE(name);
        auto clip = library.GetClip(name);
        EXPECT_GT(clip->Peak(), 0.3f);
        EXPECT_GT(clip->Length(), 0.01f);
        EXPECT_LT(clip->Length(), 30.0f);
        // A looping clip has to join its own start, while a one-shot has to die away by its last
        // ten frames, or it would end in a click.
        if (clip->Loopable()) {
            EXPECT_GT(clip->Length(), 8.0f);  // several bars, not a blip on repeat
            for (int ch = 0; ch < clip->Channels(); ++ch) {
                float first = Channel(*clip, 0, 1, ch)[0];
                float last = Channel(*clip, clip->Frames() - 1, clip->Frames(), ch)[0];
                EXPECT_LT(std::fabs(first - last), 0.05f);
            }
        } else {
            EXPECT_LT(MaxAbs(Channel(*clip, clip->Frames() - 10, clip->Frames())), 0.01f);
        }
    }
    // A track that lost its loop mark would pass the checks above as a one-shot, so the music is
    // checked by name.
    for (const char* music : {"musicMenu", "musicMatch", "musicMatch2", "musicHalloween"})
        EXPECT_TRUE(library.GetClip(music)->Loopable()) << music;
}

// ---------------------------------------------------------------------------------------------
// Sources and the device

namespace {

// A constant level, not a tone: the playing tests care about how long the clip lasts. 0.5 s gives
// 22050 samples on one channel.
std::shared_ptr<const AudioClip> Beep(float seconds) {
    return std::make_shared<const AudioClip>(
        "beep", 1, std::vector<int16_t>(size_t(seconds * 44100), int16_t(8000)));
}

// The harness is a member, so it exists before SetUp creates the node and is still there when
// TearDown shuts the audio down. The silent mode needs no device, so the tests depend on stepped
// frames alone.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Get().Shutdown();
        AudioSystem::Get().InitSilent();
        node = Node::Create("speaker");
        source = node->AddComponent<AudioSource>();
        source->clip = Beep(0.5f);
    }
    void TearDown() override { AudioSystem::Get().Shutdown(); }
    Harness harness{3};
    Node* node = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForItsClipLengthInGameFrames) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    harness.Step(29);  // 0.483 s
    EXPECT_TRUE(source->IsPlaying());
    harness.Step(2);  // 0.517 s
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndOneShotsOverlap) {
    source->Play();
    harness.Step(20);
    source->Play();  // from the start again: another full half second
    // 45 frames after the first Play, but only 25 after the second: the half-second clip of 30
    // frames still sounds just because it was restarted. The count of one shows that the restart
    // replaced the first playing instead of adding to it.
    harness.Step(25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 1);
    source->PlayOneShot(Beep(1.0f), 0.5f);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 2);
    // The clip is now at frame 35 of 30 and over, the one-shot at 10 of 60. The next 60 frames
    // finish that as well.
    harness.Step(10);  // the clip is over, the one-shot is not
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
    harness.Step(60);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothing) {
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Beep(0.2f));
    EXPECT_FALSE(source->IsPlaying());
    node->SetActive(true);
    // With the source enabled again, only the inactive node can be the reason why the next Play is
    // refused.
    source->SetEnabled(true);
    node->SetActive(false);  // an inactive node counts as disabled too
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEndThePlaying) {
    source->Play();
    source->PlayOneShot(Beep(2.0f));
    // Stop ends the one-shots too, not just the source's own clip.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);

    source->Play();
    // From here on only the system's count is asked: the component goes with its node, so the
    // source pointer must not be used after the step.
    Destroy(node);
    harness.Step();
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MusicLoopsUntilStoppedAndPlayOnAwakeStartsIt) {
    Node* music = Node::Create("music");
    auto* bg = music->AddComponent<AudioSource>();
    // A quarter of a second is 15 frames, so the 120 frames below would be eight passes. The flags
    // are set before the first step, in which the source starts by itself.
    bg->clip = Beep(0.25f);
    bg->loop = true;
    bg->playOnAwake = true;
    harness.Step();
    EXPECT_TRUE(bg->IsPlaying());
    harness.Step(120);
    EXPECT_TRUE(bg->IsPlaying());
    bg->Stop();
    EXPECT_FALSE(bg->IsPlaying());
    // Switched off and on again (the music setting), it starts over by itself.
    bg->SetEnabled(false);
    bg->SetEnabled(true);
    EXPECT_TRUE(bg->IsPlaying());
}

TEST_F(AudioSourceTest, TheLibraryClipIsPutOnTheSourceByName) {
    // SetClip takes just a name and looks it up in the shared library, so the test fills that
    // library and clears it afterwards to keep the clip out of other tests.
    AudioClipLibrary::Get().LoadJson({{"clips", {{"coin", Clip(Layer("square", 0.3f))}}}},
                                     "sounds.json");
    source->SetClip("coin");
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->Name(), "coin");
    EXPECT_FALSE(source->clip->IsSilent());
    AudioClipLibrary::Get().Clear();
}

namespace {
// Runs `body` with SDL's audio driver forced to `driver`.
template <class F>
void WithAudioDriver(const char* driver, F body) {
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set at all, so that an unset one is removed
    // again.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    // A failed ASSERT or a skip inside the body returns from the body alone, so the variable is
    // still restored.
    body();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
}  // namespace

TEST(AudioDevice, WithoutADeviceTheGamePlaysOnSilentlyAfterOneWarning) {
    Harness harness(5);
    AudioSystem::Get().Shutdown();
    WithAudioDriver("no-such-sound-driver", [&] {
        Log::StartCapture();
        EXPECT_FALSE(AudioSystem::Get().Init());
        // The single line expected at the end covers both calls, so the second attempt must not
        // warn again.
        EXPECT_FALSE(AudioSystem::Get().Init());  // asking again changes nothing
        Node* n = Node::Create("fighter");
        auto* voice = n->AddComponent<AudioSource>();
        voice->clip = Beep(0.3f);
        voice->Play();
        // 0.3 s is 18 frames: still playing after 10, over after 20, just as with a working
        // device.
        harness.Step(10);
        EXPECT_TRUE(voice->IsPlaying());
        harness.Step(10);
        EXPECT_FALSE(voice->IsPlaying());
        auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("silently"), std::string::npos) << lines[0];
        EXPECT_TRUE(AudioSystem::Get().IsSilent());
        // Mixing counts what the device is given, so it stays at 0 even though the source reported
        // itself as playing.
        EXPECT_EQ(AudioSystem::Get().MixingCount(), 0);
    });
    AudioSystem::Get().Shutdown();
}

TEST(AudioDevice, ARealDeviceMixesWhatSourcesPlay) {
    Harness harness(5);
    AudioSystem::Get().Shutdown();
    WithAudioDriver("dummy", [&] {
        // SDL's dummy driver opens like a real device but needs no hardware. The skip leaves only
        // the lambda, and the Shutdown after it still runs.
        if (!AudioSystem::Get().Init()) GTEST_SKIP() << "no dummy audio driver in this SDL";
        Node* n = Node::Create("effects");
        auto* effects = n->AddComponent<AudioSource>();
        effects->clip = Beep(0.5f);
        auto* music = n->AddComponent<AudioSource>();
        // Two channels need twice as many samples for the same 0.2 s.
        music->clip = std::make_shared<const AudioClip>(
            "theme", 2, std::vector<int16_t>(size_t(0.2f * 44100) * 2, int16_t(4000)), true);
        music->loop = true;
        effects->Play();
        effects->PlayOneShot(Beep(0.1f));
        music->Play();
        EXPECT_FALSE(AudioSystem::Get().IsSilent());
        // Three sounds from two sources: the effects clip, its one-shot and the music.
        EXPECT_EQ(AudioSystem::Get().MixingCount(), 3);
        effects->volume = 0.25f;
        harness.Step();
        // Stopping the effects source leaves the music of the other source on the same node
        // untouched.
        effects->Stop();
        EXPECT_EQ(AudioSystem::Get().MixingCount(), 1);
        music->SetEnabled(false);
        EXPECT_EQ(AudioSystem::Get().MixingCount(), 0);
    });
    AudioSystem::Get().Shutdown();
}
