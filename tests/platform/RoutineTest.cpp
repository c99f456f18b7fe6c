// Routines: timing against the game clock, real time, cancellation and the frame phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/Time.h"

using namespace kelvo;

namespace {

// Owns the routines under test and logs frame phases in one list, so the order of LateUpdate and a
// resumed routine can be read from the indices.
struct Recorder : Component {
    std::vector<std::string> events;
    void LateUpdate() override { events.push_back("late"); }
};

// The flag is written only when the wait runs out, so a cancelled routine leaves it false. The
// bool must outlive the routine, which keeps just the pointer.
Routine WaitThen(float seconds, bool* flag) {
    co_await Wait(seconds);
    *flag = true;
}

Routine WaitRealThen(float seconds, bool* flag) {
    co_await WaitRealtime(seconds);
    *flag = true;
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await Wait(0.5f);
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer end");
}

Routine EndOfFrameMark(Recorder* r) {
    co_await EndOfFrame();
    r->events.push_back("eof");
}

// Has no end of its own: it runs until its owner or the harness goes. Each pass starts a fresh
// wait, so lateness in one resume would add up over the passes.
Routine TickEvery(float seconds, std::vector<double>* at) {
    while (true) {
        co_await Wait(seconds);
        at->push_back(Time::time);
    }
}

}  // namespace

TEST(Routine, WaitResumesAfterGameTimeAndNotBefore) {
    Harness h;
    auto* c = Node::Create("owner")->AddComponent<Recorder>();
    bool done = false;
    h.Step();
    c->StartCoroutine(WaitThen(1.0f, &done));
    h.Step(59);
    EXPECT_FALSE(done) << "59 frames are less than a second";
    h.Step(1);
    EXPECT_TRUE(done);
}

TEST(Routine, TimeScaleZeroFreezesGameWaitsButNotRealtime) {
    Harness h;
    auto* c = Node::Create("owner")->AddComponent<Recorder>();
    bool game = false, real = false;
    c->StartCoroutine(WaitThen(0.5f, &game));
    c->StartCoroutine(WaitRealThen(0.5f, &real));
    // Set after both routines have started, so the freeze has to reach waits that are already
    // pending.
    Time::timeScale = 0;
    h.Step(600);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::timeScale = 1;
    // 31 frames are about 0.517 s, just past the 0.5 s that made no headway during the freeze.
    h.Step(31);
    EXPECT_TRUE(game);
}

TEST(Routine, StoppingOrDestroyingTheOwnerCancelsPendingSteps) {
    Harness h;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    auto* ca = a->AddComponent<Recorder>();
    auto* cb = b->AddComponent<Recorder>();
    bool stopped = false, destroyed = false;
    ca->StartCoroutine(WaitThen(0.2f, &stopped));
    cb->StartCoroutine(WaitThen(0.2f, &destroyed));
    // Three frames are 0.05 s of the 0.2 s wait, so both routines are still pending when they are
    // cancelled.
    h.Step(3);
    ca->StopAllCoroutines();
    Destroy(b);
    h.Step(120);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(destroyed);
    // The flags show only that nothing resumed; the count shows that the scheduler dropped the
    // entries as well.
    EXPECT_EQ(h.engine().Routines().PendingCount(), 0u);
}

TEST(Routine, DeactivatingTheNodeStopsItsRoutines) {
    Harness h;
    Node* n = Node::Create("pooled");
    auto* c = n->AddComponent<Recorder>();
    bool done = false;
    c->StartCoroutine(WaitThen(0.1f, &done));
    // No frame runs between the two calls, so switching the node back on must not revive the
    // routine.
    n->SetActive(false);
    n->SetActive(true);
    h.Step(30);
    EXPECT_FALSE(done);
}

TEST(Routine, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Harness h;
    auto* r = Node::Create("owner")->AddComponent<Recorder>();
    h.Step();  // Start has run, LateUpdate now runs every frame
    // Drops the "late" of the first frame, so that index 0 belongs to the frame under test.
    r->events.clear();
    r->StartCoroutine(EndOfFrameMark(r));
    h.Step();
    ASSERT_EQ(r->events.size(), 2u);
    EXPECT_EQ(r->events[0], "late");
    EXPECT_EQ(r->events[1], "eof");
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
    Harness h;
    auto* c = Node::Create("owner")->AddComponent<Recorder>();
    std::vector<std::string> log;
    c->StartCoroutine(Outer(&log));
    // No frame has run yet: StartCoroutine runs the body at once, through the nested routine, up
    // to the first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    h.Step(31);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routine, StoppingAnOuterRoutineAlsoStopsTheOneItWaitsOn) {
    Harness h;
    auto* c = Node::Create("owner")->AddComponent<Recorder>();
    std::vector<std::string> log;
    RoutineId id = c->StartCoroutine(Outer(&log));
    c->StopCoroutine(id);
    h.Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
}

TEST(Routine, RepeatedWaitsDoNotDriftWithTheFrameRate) {
    Harness h;
    auto* c = Node::Create("owner")->AddComponent<Recorder>();
    std::vector<double> at;
    c->StartCoroutine(TickEvery(0.05f, &at));
    h.Step(600);  // ten seconds of 1/60 s frames: 0.05 s is not a whole number of frames
    // 10 s / 0.05 s gives 200 resumes. If each wait ended one frame late, after four frames
    // instead of three, there would be only 150.
    EXPECT_NEAR(double(at.size()), 200.0, 1.0);
}

TEST(Routine, WaitUntilChecksEveryFrame) {
    Harness h;
    auto* c = Node::Create("owner")->AddComponent<Recorder>();
    int counter = 0;
    bool done = false;
    // The lambda captures nothing because it is a temporary that dies with this statement, while
    // the routine lives on. Parameters are copied into the coroutine's own frame.
    c->StartCoroutine([](int* n, bool* d) -> Routine {
        co_await WaitUntil([n] { return *n >= 3; });
        *d = true;
    }(&counter, &done));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(done);
        ++counter;
        h.Step();
    }
    EXPECT_TRUE(done);
}
