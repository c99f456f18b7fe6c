// Two lockstep sessions joined by a slow in-memory wire: both run the very same touches at the
// very same frames whatever the latency, a frame never runs before the other side's touches
// for it are in, the input delay can grow or shrink mid-match, and a checksum that differs is
// caught at its frame.
#include <gtest/gtest.h>

#include <deque>

#include "modes/LockstepSession.h"
#include "platform/Random.h"

using namespace kelvo;

namespace {

// Messages in flight one way, each arriving `latency` ticks after it was sent.
struct Wire {
    int latency = 0;
    std::deque<std::pair<int, OnlineMessage>> inFlight;
    void Push(int now, const OnlineMessage& m) { inFlight.emplace_back(now + latency, m); }
    template <class F> void Deliver(int now, F&& to) {
        while (!inFlight.empty() && inFlight.front().first <= now) {
            to(inFlight.front().second);
            inFlight.pop_front();
        }
    }
};

using Ran = std::vector<std::array<std::vector<OnlineTouch>, 2>>;

struct Pair {
    int now = 0;
    Wire toJoiner, toHost;
    LockstepSession host{0, 3, [this](const OnlineMessage& m) { toJoiner.Push(now, m); }};
    LockstepSession joiner{1, 3, [this](const OnlineMessage& m) { toHost.Push(now, m); }};
    Ran hostRan, joinerRan;

    // One tick of wall time: messages land, each side adds a touch now and then and runs the
    // frames it may.
    void Tick(bool hostTouches, bool joinerTouches) {
        ++now;
        toHost.Deliver(now, [&](const OnlineMessage& m) { host.Receive(m); });
        toJoiner.Deliver(now, [&](const OnlineMessage& m) { joiner.Receive(m); });
        if (hostTouches) host.AddLocalTouch({1, uint8_t(Random::Range(0, 4)), Random::Range(0.0f, 1.0f), 0.5f});
        if (joinerTouches) joiner.AddLocalTouch({2, 0, Random::Range(0.0f, 1.0f), 0.25f});
        if (host.ReadyToAdvance()) hostRan.push_back(host.Advance());
        if (joiner.ReadyToAdvance()) joinerRan.push_back(joiner.Advance());
    }
};

bool SameTouches(const std::vector<OnlineTouch>& a, const std::vector<OnlineTouch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].phase != b[i].phase || a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

void ExpectSameFrames(const Pair& p) {
    const size_t n = std::min(p.hostRan.size(), p.joinerRan.size());
    ASSERT_GT(n, 100u);
    for (size_t f = 0; f < n; ++f) {
        for (int side = 0; side < 2; ++side) {
            ASSERT_TRUE(SameTouches(p.hostRan[f][size_t(side)], p.joinerRan[f][size_t(side)]))
                << "frame " << f << " side " << side;
        }
    }
}

}  // namespace

class LockstepOverAWire : public ::testing::TestWithParam<int> {};

TEST_P(LockstepOverAWire, BothSidesRunTheSameTouchesAtTheSameFrames) {
    Random::Seed(5);
    Pair p;
    p.toHost.latency = p.toJoiner.latency = GetParam();
    int touches = 0;
    for (int t = 0; t < 900; ++t) {
        bool h = Random::Range(0, 7) == 0, j = Random::Range(0, 5) == 0;
        touches += h + j;
        p.Tick(h, j);
    }
    ExpectSameFrames(p);
    EXPECT_GT(touches, 100);
    // With a latency beyond the delay the match slows down instead of running ahead.
    if (GetParam() > 3) {
        EXPECT_LT(p.hostRan.size(), 850u);
    }
}

INSTANTIATE_TEST_SUITE_P(Latencies, LockstepOverAWire, ::testing::Values(0, 2, 6, 15),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "latency_of_" + std::to_string(i.param) + "_ticks";
                         });

TEST(LockstepSession, AFrameWaitsForTheOtherSidesTouches) {
    std::vector<OnlineMessage> sent;
    LockstepSession s(0, 3, [&](const OnlineMessage& m) { sent.push_back(m); });
    EXPECT_FALSE(s.ReadyToAdvance()) << "nothing from the other side yet";
    EXPECT_EQ(sent.size(), 4u) << "frames 0 to 3 are sent at once";
    EXPECT_TRUE(s.Receive(OnlineInput{0, {}}));
    EXPECT_TRUE(s.ReadyToAdvance());
    s.Advance();
    EXPECT_FALSE(s.ReadyToAdvance());
    EXPECT_FALSE(s.Receive(OnlineInput{5, {}})) << "a gap in the other side's frames is dropped";
    EXPECT_FALSE(s.Receive(OnlineInput{0, {}})) << "so is a repeat";
    EXPECT_TRUE(s.Receive(OnlineInput{1, {}}));
    EXPECT_TRUE(s.ReadyToAdvance());
}

TEST(LockstepSession, TheDelayCanChangeMidMatchWithoutLosingAFrame) {
    Random::Seed(9);
    Pair p;
    p.toHost.latency = p.toJoiner.latency = 4;
    for (int t = 0; t < 300; ++t) {
        if (t == 100) p.host.SetInputDelay(LockstepSession::DelayForRoundTrip(0.2));
        if (t == 200) p.host.SetInputDelay(3);
        if (t == 150) p.joiner.SetInputDelay(10);
        p.Tick(Random::Range(0, 3) == 0, Random::Range(0, 3) == 0);
    }
    ExpectSameFrames(p);
    EXPECT_EQ(LockstepSession::DelayForRoundTrip(0.2), 8);
    EXPECT_EQ(LockstepSession::DelayForRoundTrip(0.0), 3);
    EXPECT_EQ(LockstepSession::DelayForRoundTrip(5.0), 10);
}

TEST(LockstepSession, ChecksumsAgreeOrTheFirstDifferenceIsKept) {
    Pair p;
    for (int t = 0; t < 10; ++t) p.Tick(false, false);
    p.host.RecordChecksum(60, 111);
    p.joiner.RecordChecksum(60, 111);
    p.host.RecordChecksum(120, 222);
    p.joiner.RecordChecksum(120, 999);
    p.host.RecordChecksum(180, 5);
    p.joiner.RecordChecksum(180, 6);
    for (int t = 0; t < 5; ++t) p.Tick(false, false);
    for (LockstepSession* s : {&p.host, &p.joiner}) {
        EXPECT_EQ(s->AgreedChecksums(), 1);
        ASSERT_TRUE(s->OutOfStep());
        EXPECT_EQ(s->OutOfStep()->frame, 120u);
    }
    EXPECT_EQ(p.host.OutOfStep()->local, 222u);
    EXPECT_EQ(p.host.OutOfStep()->remote, 999u);
    EXPECT_EQ(p.joiner.OutOfStep()->local, 999u);
}
