// The frame loop's walks: engine systems joining and leaving while a frame walks them (the object
// pool joins on its first use, which can be inside a click), and the per-frame phases.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Component.h"
#include "platform/Harness.h"
#include "platform/Node.h"

namespace kelvo {
namespace {

struct CountingSystem : EngineSystem {
    int beforeUpdates = 0;
    void BeforeUpdate() override { ++beforeUpdates; }
};

/// On its first BeforeUpdate it registers many more systems (enough to move the engine's list in
/// memory) and removes `leaver`, which sorts after it.
struct JoiningSystem : EngineSystem {
    std::vector<std::unique_ptr<CountingSystem>>* joiners = nullptr;
    CountingSystem* leaver = nullptr;
    bool done = false;
    void BeforeUpdate() override {
        if (done) return;
        done = true;
        for (int i = 0; i < 64; ++i) {
            joiners->push_back(std::make_unique<CountingSystem>());
            Engine::Get().AddSystem(joiners->back().get(), -1);
        }
        Engine::Get().RemoveSystem(leaver);
    }
};

TEST(EngineSystemsTest, SystemsMayJoinAndLeaveWhileAFrameWalksThem) {
    Harness h(1);
    std::vector<std::unique_ptr<CountingSystem>> joiners;
    CountingSystem leaver;
    JoiningSystem joining;
    joining.joiners = &joiners;
    joining.leaver = &leaver;
    Engine::Get().AddSystem(&joining, 10);
    Engine::Get().AddSystem(&leaver, 20);
    h.Step();
    EXPECT_EQ(leaver.beforeUpdates, 0) << "a system that left is not called later in the walk";
    ASSERT_EQ(joiners.size(), 64u);
    EXPECT_EQ(joiners.front()->beforeUpdates, 0) << "joiners run from the next frame";
    h.Step();
    EXPECT_EQ(joiners.front()->beforeUpdates, 1);
    EXPECT_EQ(leaver.beforeUpdates, 0);
    for (auto& j : joiners) Engine::Get().RemoveSystem(j.get());
    Engine::Get().RemoveSystem(&joining);
}

struct LateOnly : Component {
    std::vector<int>* log = nullptr;
    int id = 0;
    void LateUpdate() override { log->push_back(id); }
};

struct UpdateOnly : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(EngineFrameTest, EachPhaseKeepsVisitingWhatHasCodeForItInCreationOrder) {
    Harness h(1);
    std::vector<int> log;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    auto* first = a->AddComponent<LateOnly>();
    auto* second = b->AddComponent<LateOnly>();
    first->log = second->log = &log;
    first->id = 1;
    second->id = 2;
    auto* updater = a->AddComponent<UpdateOnly>();
    updater->SetEnabled(false);
    h.Step(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(updater->updates, 0);
    // Skipped while disabled is not the same as having no Update: it runs once enabled.
    updater->SetEnabled(true);
    h.Step(2);
    EXPECT_EQ(updater->updates, 2);
}

}  // namespace
}  // namespace kelvo
