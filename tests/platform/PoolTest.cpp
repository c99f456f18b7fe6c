// The object pool: recycled copies come back on the next spawn of the same template, hidden
// while they wait, shown (OnEnable) on every spawn; nothing is kept past a scene unload.
#include <gtest/gtest.h>

#include <string>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"

using namespace kelvo;

namespace {

// Counts each lifecycle callback, so a test can tell a reused copy (awakes stays 1, enables grows)
// from a newly built one.
struct PoolProbe : Component {
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    int starts = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

// Recycles its own node when it is disabled by someone else: the pool must not take it twice.
struct PoolSelfRecycler : Component {
    // When the pool itself disables the node, this call lands inside the Recycle that is still
    // running.
    void OnDisable() override { ObjectPool::Recycle(node); }
};

// Registration ties each type to the string that the JSON templates below give as "type"; without
// it they would name an unknown component.
KELVO_REGISTER_COMPONENT(PoolProbe, "PoolProbe");
KELVO_REGISTER_COMPONENT(PoolSelfRecycler, "PoolSelfRecycler");

// Each call parses a separate template. The pool matches waiting copies by template, so a test
// calls this once and passes the same pointer to Spawn and PooledCount.
TemplatePtr Coin() {
    return Template::FromJson(nlohmann::json::parse(R"({
      "name": "Coin", "position": [0, 0, 0], "scale": 0.5,
      "components": [{"type": "PoolProbe"}],
      "children": [{"name": "shine"}]
    })"));
}

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override {
        Log::StopCapture();
        // Scene names registered by one test are removed here so that they do not carry over into
        // the next.
        SceneManager::ClearRegistry();
    }
    Harness h;
};

}  // namespace

TEST_F(PoolFixture, RecycledCopyIsReusedHiddenWhileWaitingAndShownOnEachSpawn) {
    TemplatePtr coin = Coin();
    Node* panel = Node::Create("panel");
    Node* first = ObjectPool::Spawn(coin, panel, Vec3(2, 3, 0));
    ASSERT_NE(first, nullptr);
    auto* probe = first->GetComponent<PoolProbe>();
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Parent(), panel);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    // Awake and OnEnable have already run inside Spawn, but Start is only checked after a frame
    // has been stepped.
    h.Step();
    EXPECT_EQ(probe->starts, 1);

    // Recycling switches the node off and moves it under the pool's root, which is why OnDisable
    // fires once and the panel is no longer its parent.
    ObjectPool::Recycle(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_TRUE(ObjectPool::IsPooled(first));
    EXPECT_EQ(first->Parent(), ObjectPool::PoolRoot());
    EXPECT_EQ(probe->disables, 1);
    EXPECT_EQ(ObjectPool::PooledCount(coin), 1);
    h.Step();

    Node* other = Node::Create("other");
    // One copy is waiting, so this spawn takes it and must overwrite what the first use left
    // behind: parent, position and rotation.
    Node* again = ObjectPool::Spawn(coin, other, Vec3(-1, 5, 0), 45.0f);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_FALSE(ObjectPool::IsPooled(again));
    EXPECT_EQ(again->Parent(), other);
    EXPECT_EQ(again->transform.GetPosition(), Vec3(-1, 5, 0));
    EXPECT_FLOAT_EQ(again->transform.GetRotation(), 45);
    EXPECT_EQ(probe->awakes, 1);   // the same copy: woken once
    EXPECT_EQ(probe->enables, 2);  // OnEnable on each spawn
    EXPECT_EQ(probe->disables, 1);
    EXPECT_EQ(ObjectPool::PooledCount(coin), 0);
    // Another frame passes with the copy enabled again, to show that Start does not run a second
    // time on reuse.
    h.Step();
    EXPECT_EQ(probe->starts, 1);

    // With the pool empty again, a second spawn is a fresh copy.
    Node* fresh = ObjectPool::Spawn(coin, other);
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(ObjectPool::IsFromPool(fresh));
}

TEST_F(PoolFixture, ReusedCopyWithoutAPoseReturnsToTheTemplatePose) {
    TemplatePtr coin = Coin();
    Node* n = ObjectPool::Spawn(coin, nullptr, Vec3(9, 9, 0), 30.0f);
    // The scale is changed by hand, as game code might do, so the next spawn has to restore it as
    // well as the position and rotation passed to Spawn.
    n->transform.localScale = {3, 3, 1};
    ObjectPool::Recycle(n);
    Node* again = ObjectPool::Spawn(coin);
    ASSERT_EQ(again, n);
    EXPECT_EQ(again->Parent(), nullptr);
    EXPECT_EQ(again->transform.localPosition, Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(again->transform.localRotation, 0);
    // The template's single number 0.5 applies to x and y only, while z stays 1. The values (3, 3,
    // 1) set above are gone.
    EXPECT_EQ(again->transform.localScale, Vec3(0.5f, 0.5f, 1));
}

TEST_F(PoolFixture, RecyclingTwiceKeepsOneWaitingCopy) {
    TemplatePtr coin = Coin();
    Node* n = ObjectPool::Spawn(coin);
    ObjectPool::Recycle(n);
    // The second call finds the copy already waiting and must change nothing. If it were stored
    // twice, the two spawns below would both return the same node to different owners.
    ObjectPool::Recycle(n);
    EXPECT_EQ(ObjectPool::PooledCount(coin), 1);
    EXPECT_EQ(n->GetComponent<PoolProbe>()->disables, 1);
    Node* a = ObjectPool::Spawn(coin);
    Node* b = ObjectPool::Spawn(coin);
    EXPECT_EQ(a, n);
    EXPECT_NE(b, n);
}

TEST_F(PoolFixture, CopyThatRecyclesItselfWhileBeingRecycledIsKeptOnce) {
    TemplatePtr t = Template::FromJson(
        nlohmann::json::parse(R"({"components": [{"type": "PoolSelfRecycler"}]})"));
    Node* n = ObjectPool::Spawn(t);
    // Disabling the node triggers its OnDisable, which calls Recycle on the same node before this
    // call has returned. The nested call must not add a second entry, so the count ends at 1
    // rather than 2.
    ObjectPool::Recycle(n);
    EXPECT_EQ(ObjectPool::PooledCount(t), 1);
}

TEST_F(PoolFixture, CopiesOfDifferentTemplatesAreNotMixed) {
    TemplatePtr coin = Coin();
    TemplatePtr dot = Template::FromJson(nlohmann::json::parse(R"({"name": "Dot"})"));
    Node* c = ObjectPool::Spawn(coin);
    ObjectPool::Recycle(c);
    // A coin is waiting, but this spawn asks for another template, so a new node is built and the
    // coin stays in the pool.
    Node* d = ObjectPool::Spawn(dot);
    EXPECT_NE(d, c);
    EXPECT_EQ(d->name, "Dot");
    EXPECT_EQ(ObjectPool::PooledCount(coin), 1);
}

TEST_F(PoolFixture, RecyclingANodeFromElsewhereDestroysIt) {
    // A handle is used because the node is gone after the step below, when a raw pointer would
    // dangle.
    Handle<Node> stranger = Node::Create("stranger");
    // The pool did not create this node, so it has no template to file it under and destroys it
    // instead of keeping it.
    ObjectPool::Recycle(stranger.Get());
    EXPECT_FALSE(ObjectPool::IsPooled(stranger.Get()));
    h.Step();
    EXPECT_FALSE(stranger.IsValid());
    ObjectPool::Recycle(nullptr);  // harmless
}

TEST_F(PoolFixture, DestroyedCopiesAreNotHandedOut) {
    TemplatePtr coin = Coin();
    Node* n = ObjectPool::Spawn(coin);
    ObjectPool::Recycle(n);
    // The copy is destroyed while it waits, so the pool may still hold an entry for it. Spawn has
    // to pass over that entry and build a new node.
    Destroy(n);
    Node* next = ObjectPool::Spawn(coin);
    EXPECT_NE(next, n);
    h.Step();
    // The step lets the pending destruction finish, and the new copy must not be caught up in it.
    EXPECT_TRUE(Handle<Node>(next).IsValid());
}

TEST_F(PoolFixture, SceneUnloadTakesTheWaitingCopiesAndThePoolStartsOver) {
    SceneManager::Register("tmpl-pool-a", [](Scene&) { Node::Create("a"); });
    SceneManager::Register("tmpl-pool-b", [](Scene&) { Node::Create("b"); });
    SceneManager::LoadScene("tmpl-pool-a");
    // LoadScene only requests the change; the scene is in place once a step has run.
    h.Step();
    TemplatePtr coin = Coin();
    Handle<Node> waiting = ObjectPool::Spawn(coin);
    // Both copies are spawned before either is recycled. Recycling the first one earlier would
    // make this call return the same node.
    Handle<Node> out = ObjectPool::Spawn(coin);
    ObjectPool::Recycle(waiting.Get());
    Handle<Node> oldRoot = ObjectPool::PoolRoot();
    ASSERT_TRUE(oldRoot.IsValid());

    SceneManager::LoadScene("tmpl-pool-b");
    // The switch takes the waiting copy, the copy in use and the pool's root with the old scene.
    // The pool has to forget them, or the next spawn would hand out a dead node.
    h.Step();
    EXPECT_FALSE(waiting.IsValid());
    EXPECT_FALSE(out.IsValid());
    EXPECT_FALSE(oldRoot.IsValid());
    EXPECT_EQ(ObjectPool::PoolRoot(), nullptr);
    EXPECT_EQ(ObjectPool::PooledCount(coin), 0);

    Node* n = ObjectPool::Spawn(coin);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetScene(), SceneManager::GetActiveScene());
    ObjectPool::Recycle(n);
    // A new root has been made in the current scene, since the old one went with its scene.
    EXPECT_EQ(ObjectPool::PoolRoot()->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(ObjectPool::Spawn(coin), n);
}

TEST_F(PoolFixture, CopySpawnedIntoASurvivingParentOutlivesTheScene) {
    SceneManager::Register("tmpl-pool-c", [](Scene&) {});
    TemplatePtr coin = Coin();
    Node* keeper = Node::Create("keeper");
    // The keeper has to be marked before the load. The copy spawned beneath it is never marked
    // itself and survives as its child.
    SceneManager::DontDestroyOnLoad(keeper);
    Handle<Node> kept = ObjectPool::Spawn(coin, keeper);
    SceneManager::LoadScene("tmpl-pool-c");
    h.Step();
    ASSERT_TRUE(kept.IsValid());
    EXPECT_TRUE(ObjectPool::IsFromPool(kept.Get()));
    // The copy still counts as the pool's own after the scene change, so it is stored for reuse
    // and not destroyed like a foreign node.
    ObjectPool::Recycle(kept.Get());
    EXPECT_TRUE(ObjectPool::IsPooled(kept.Get()));
    EXPECT_EQ(ObjectPool::Spawn(coin, keeper), kept.Get());
}

TEST_F(PoolFixture, TemplateThatFailedToLoadSpawnsNothing) {
    TemplatePtr broken =
        Template::FromJson(nlohmann::json::parse(R"({"components": [{"type": "NoSuchThing"}]})"));
    // A template with an unknown component gives null rather than a partly built node, so callers
    // need to check the result of Spawn.
    EXPECT_EQ(ObjectPool::Spawn(broken), nullptr);
    EXPECT_TRUE(Log::CapturedContains("unknown component type \"NoSuchThing\""));
    EXPECT_EQ(ObjectPool::Spawn(nullptr), nullptr);
}
