// The game going to the background and coming back: the engine's pause and focus notifications,
// as tests and headless runs inject them. What they do to touches and sounds is checked here; the
// window's events that feed them are in the window's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace kelvo {
namespace {

/// Writes down every notification it hears, as "pause 1", "focus 0" and so on.
struct LifecycleListener : Component {
    std::vector<std::string> heard;
    void OnApplicationPause(bool pauseStatus) override {
        heard.push_back(std::string("pause ") + (pauseStatus ? "1" : "0"));
    }
    void OnApplicationFocus(bool hasFocus) override {
        heard.push_back(std::string("focus ") + (hasFocus ? "1" : "0"));
    }
};

using Heard = std::vector<std::string>;

TEST(AppLifecycleTest, EachChangeIsSentOnceToActiveComponentsAndRepeatsSendNothing) {
    Harness h;
    auto* awake = Node::Create("clock")->AddComponent<LifecycleListener>();
    Node* hiddenNode = Node::Create("hidden");
    auto* hidden = hiddenNode->AddComponent<LifecycleListener>();
    hiddenNode->SetActive(false);
    h.Step();
    Engine& engine = Engine::Get();
    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(true);  // the window is minimised and hidden: one pause
    EXPECT_TRUE(engine.IsApplicationPaused());
    h.Step(3);
    engine.SendApplicationPause(false);
    engine.SendApplicationPause(false);
    engine.SendApplicationFocus(true);
    // The first "pause 0" is the one every component hears once, right after it starts.
    EXPECT_EQ(awake->heard, (Heard{"pause 0", "focus 0", "pause 1", "pause 0", "focus 1"}));
    EXPECT_TRUE(hidden->heard.empty()) << "an inactive node hears nothing";

    awake->heard.clear();
    engine.SendApplicationFocus(false);
    engine.SendApplicationFocus(true);
    EXPECT_EQ(awake->heard, (Heard{"focus 0", "focus 1"})) << "focus alone is no pause";

    // A component that starts while the game is away hears nothing until it returns.
    engine.SendApplicationPause(true);
    auto* late = Node::Create("late")->AddComponent<LifecycleListener>();
    h.Step();
    EXPECT_TRUE(late->heard.empty());
    engine.SendApplicationPause(false);
    EXPECT_EQ(late->heard, (Heard{"pause 0"}));
    engine.SendApplicationPause(true);
    Engine::Reset();
    EXPECT_FALSE(engine.IsApplicationPaused()) << "a fresh engine starts in the foreground";
    EXPECT_TRUE(engine.HasApplicationFocus());
}

TEST(AppLifecycleTest, ALiveDragIsCancelledWhereItWasLastSeen) {
    struct Case {
        const char* what;
        void (*send)(bool);
    };
    const Case cases[] = {
        {"going to the background", [](bool on) { Engine::Get().SendApplicationPause(on); }},
        {"losing the focus", [](bool on) { Engine::Get().SendApplicationFocus(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.TouchDown({100, 100}, 0);
        h.TouchDown({300, 300}, 1);
        h.Step();
        h.TouchMove({150, 120}, 0);  // still queued when the game is sent away
        h.TouchUp({300, 300}, 1);    // lifted already: nothing to cancel
        c.send(true);
        h.Step();
        ASSERT_NE(Input::FindTouch(0), nullptr);
        EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Canceled);
        EXPECT_EQ(Input::FindTouch(0)->position, Vec2(150, 120));
        ASSERT_NE(Input::FindTouch(1), nullptr);
        EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
        h.Step();
        EXPECT_EQ(Input::TouchCount(), 0);
        c.send(false);
        h.TouchDown({10, 10}, 0);
        h.Step();
        ASSERT_NE(Input::FindTouch(0), nullptr);
        EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began) << "the next press is a fresh one";
    }
}

TEST(AppLifecycleTest, SoundsAreHeldInTheBackgroundAndGoOnWhenTheGameReturns) {
    AudioSystem::Get().Shutdown();
    AudioSystem::Get().InitSilent();
    {
        Harness h;
        auto* music = Node::Create("music")->AddComponent<AudioSource>();
        music->clip = std::make_shared<const AudioClip>(
            "tune", 1, std::vector<int16_t>(size_t(0.5 * 44100), int16_t(8000)));
        music->Play();
        h.Step(15);  // a quarter of a second in
        Engine::Get().SendApplicationPause(true);
        EXPECT_TRUE(AudioSystem::Get().IsHeld());
        h.Step(120);
        EXPECT_TRUE(music->IsPlaying()) << "held, not played through";
        auto* effect = Node::Create("effect")->AddComponent<AudioSource>();
        effect->PlayOneShot(std::make_shared<const AudioClip>(
            "hit", 1, std::vector<int16_t>(size_t(0.1 * 44100), int16_t(8000))));
        h.Step(60);
        EXPECT_TRUE(effect->IsPlaying()) << "a sound started in the background waits too";
        Engine::Get().SendApplicationPause(false);
        EXPECT_FALSE(AudioSystem::Get().IsHeld());
        h.Step(14);
        EXPECT_TRUE(music->IsPlaying());
        h.Step(2);
        EXPECT_FALSE(music->IsPlaying()) << "it went on from where it was held";
        EXPECT_FALSE(effect->IsPlaying());
    }
    AudioSystem::Get().Shutdown();
}

}  // namespace
}  // namespace kelvo
