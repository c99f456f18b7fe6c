// Scenes: loading by name and index, background loading held at 0.9, objects that survive loads,
// and the single-instance rule.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace kelvo;

namespace {

// Awake returns early when the claim fails, so a duplicate is never marked to survive loads.
// OnDestroy runs for duplicates too, and the release must then leave the first holder in place.
struct Keeper : Component {
    static inline Keeper* instance = nullptr;
    int updates = 0;
    void Awake() override {
        if (!ClaimSingleInstance(this)) return;
        SceneManager::DontDestroyOnLoad(node);
    }
    void Update() override { ++updates; }
    void OnDestroy() override { ReleaseSingleInstance(this); }
};

struct Marker : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

void BuildWithKeeper(Scene&) {
    Node::Create("keeper")->AddComponent<Keeper>();
    Node::Create("level")->AddComponent<Marker>();
}

void BuildPlain(Scene&) {
    Node::Create("other")->AddComponent<Marker>();
}

// Registration order gives the indices: "first" is 0 and "second" is 1. The awake counter is
// static and would otherwise carry over from one test to the next.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("first", BuildWithKeeper);
        SceneManager::Register("second", BuildPlain);
        Marker::awakes = 0;
    }
    void TearDown() override { SceneManager::ClearRegistry(); }
    Harness h;
};

}  // namespace

TEST_F(SceneFixture, SecondSingleInstanceDestroysItselfAndFirstSurvivesLoads) {
    SceneManager::LoadScene("first");
    h.Step();
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    // The handle can tell whether the object still exists; comparing the raw pointer alone could
    // not.
    Handle<Keeper> firstHandle = first;
    SceneManager::LoadScene(0);  // the scene brings a second keeper
    h.Step(2);
    EXPECT_TRUE(firstHandle.IsValid());
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(h.engine().FindAll<Keeper>().size(), 1u);
    SceneManager::LoadScene("second");
    h.Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "second");
    // "level" belonged to the scene that was replaced, so unlike the keeper it is gone.
    EXPECT_EQ(SceneManager::GetActiveScene()->FindRoot("level"), nullptr);
    // Measured as a difference, since the keeper has been updating during the earlier steps as
    // well.
    int before = first->updates;
    h.Step(5);
    EXPECT_EQ(first->updates, before + 5) << "the survivor keeps working";
}

TEST_F(SceneFixture, BackgroundLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("second");
    // Has to be cleared before the first step, or the load could finish and activate the scene in
    // that frame.
    op->allowSceneActivation = false;
    h.Step(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Marker::awakes, 0) << "nothing in a held scene wakes up";
    EXPECT_NE(SceneManager::GetActiveScene()->Name(), "second");
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "second");
}

TEST_F(SceneFixture, UnknownSceneLogsAndChangesNothing) {
    Log::StartCapture();
    SceneManager::LoadScene("nowhere");
    // Only indices 0 and 1 are registered, so 7 is out of range.
    SceneManager::LoadScene(7);
    h.Step();
    EXPECT_TRUE(Log::CapturedContains("\"nowhere\""));
    EXPECT_TRUE(Log::CapturedContains("index 7"));
    Log::StopCapture();
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Empty");
}
