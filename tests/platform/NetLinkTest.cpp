// Links between two copies of the game on this machine: a host and a joiner exchange messages in
// order, a goodbye reaches the other side at once, nobody listening is a plain failure, and a
// flood of junk datagrams at the host's port changes nothing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/NetLink.h"
#include "platform/Random.h"
#include "platform/WorkerPool.h"

using namespace kelvo;

namespace {

// Unlike a plain wait, this reports whether the condition held. It is asked once more after the
// loop, so a result brought by the very last frame still counts.
template <class Pred> bool FramesUntil(Pred done, double seconds = 5) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
        Engine::Get().Frame(1.0f / 60.0f, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct Side {
    std::vector<NetEvent> events;
    // The callback holds a pointer to this Side, so the Side must stay in place and outlive the
    // link using it. The tests declare their sides before their links, and locals are destroyed in
    // reverse order.
    NetLink::OnEvent Sink() {
        return [this](const NetEvent& e) { events.push_back(e); };
    }
    int Count(NetEvent::Kind k) const {
        int n = 0;
        // Each comparison adds 1 or 0, so this counts the events of one kind.
        for (auto& e : events) n += e.kind == k;
        return n;
    }
    // Returns copies of the message bytes in order of arrival, leaving out connection events, so
    // an index here is a message's place in the stream.
    std::vector<std::vector<uint8_t>> Messages() const {
        std::vector<std::vector<uint8_t>> out;
        for (auto& e : events)
            if (e.kind == NetEvent::Kind::Message) out.push_back(e.bytes);
        return out;
    }
};

class NetLinkTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace

TEST_F(NetLinkTest, HostAndJoinerExchangeMessagesInOrderAndAGoodbyeArrivesAtOnce) {
    Side host, joiner;
    std::string error;
    // Port 0 lets the system choose a free port, so tests do not collide over a fixed number;
    // Port() then tells the joiner where to go.
    auto h = NetLink::Host(0, host.Sink(), error);
    ASSERT_TRUE(h) << error;
    ASSERT_NE(h->Port(), 0);
    auto j = NetLink::Join("127.0.0.1", h->Port(), joiner.Sink());
    // Both ends must have seen the connection before anything is sent, since each side reports it
    // through its own event.
    ASSERT_TRUE(FramesUntil([&] {
        return host.Count(NetEvent::Kind::Connected) == 1 && joiner.Count(NetEvent::Kind::Connected) == 1;
    }));
    // Message i carries i and 2i, so the last is {49, 98}. The distinct contents let the check
    // below catch a lost, repeated or swapped message. The cast is needed because i * 2 is an int,
    // which braces will not narrow.
    for (uint8_t i = 0; i < 50; ++i) j->Send({i, uint8_t(i * 2)});
    h->Send({9, 9, 9});
    ASSERT_TRUE(FramesUntil([&] { return host.Messages().size() == 50 && joiner.Messages().size() == 1; }));
    for (uint8_t i = 0; i < 50; ++i) EXPECT_EQ(host.Messages()[i], (std::vector<uint8_t>{i, uint8_t(i * 2)}));
    EXPECT_EQ(joiner.Messages()[0], (std::vector<uint8_t>{9, 9, 9}));

    const auto left = std::chrono::steady_clock::now();
    j->Close();
    ASSERT_TRUE(FramesUntil([&] { return host.Count(NetEvent::Kind::Disconnected) == 1; }, 3));
    // The bound is tighter than the 3 s wait above, so a disconnect that arrives late fails here
    // even though the wait accepted it.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count(), 2.0);
    EXPECT_FALSE(h->IsConnected());
    EXPECT_EQ(joiner.Count(NetEvent::Kind::Disconnected), 0) << "no event after Close";
}

TEST_F(NetLinkTest, JoiningWhereNobodyListensFailsInPlainWords) {
    // A port that was just free: bound and released again.
    uint16_t port = 0;
    {
        std::string error;
        Side dummy;
        auto h = NetLink::Host(0, dummy.Sink(), error);
        ASSERT_TRUE(h);
        port = h->Port();
    }
    Side joiner;
    auto j = NetLink::Join("127.0.0.1", port, joiner.Sink(), 1.0);
    // The join is given 1.0 and the wait 4 s, which leaves room for the failure to be reported
    // through a frame.
    ASSERT_TRUE(FramesUntil([&] { return joiner.Count(NetEvent::Kind::Failed) == 1; }, 4));
    EXPECT_NE(joiner.events.back().reason.find("nobody answered"), std::string::npos) << joiner.events.back().reason;
}

TEST_F(NetLinkTest, APortInUseIsRefused) {
    Side a, b;
    std::string error;
    // `first` has to stay alive through the second call, because it is what keeps the port taken.
    auto first = NetLink::Host(0, a.Sink(), error);
    ASSERT_TRUE(first);
    auto second = NetLink::Host(first->Port(), b.Sink(), error);
    // A refused host comes back as an empty pointer, with the reason written to `error`.
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("in use"), std::string::npos);
}

TEST_F(NetLinkTest, JunkDatagramsAtTheHostChangeNothing) {
    Side host, joiner;
    std::string error;
    auto h = NetLink::Host(0, host.Sink(), error);
    ASSERT_TRUE(h);
    auto j = NetLink::Join("127.0.0.1", h->Port(), joiner.Sink());
    ASSERT_TRUE(FramesUntil([&] { return joiner.Count(NetEvent::Kind::Connected) == 1; }));

    // A plain UDP socket, separate from the joiner's link, so the junk reaches the host from a
    // sender it has no connection with.
    int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(h->Port());
    // The fixed seed produces the same junk on every run, so a failure can be repeated.
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        uint8_t junk[600];
        // At least one byte and never more than the buffer holds.
        int n = Random::Range(1, int(sizeof junk));
        for (int k = 0; k < n; ++k) junk[k] = uint8_t(Random::Range(0, 256));
        ::sendto(s, junk, size_t(n), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::close(s);
    j->Send({1, 2, 3});
    // This also shows that no junk was taken for a message: an extra one would make the count miss
    // 1, or put the wrong bytes first.
    ASSERT_TRUE(FramesUntil([&] { return host.Messages().size() == 1; }));
    EXPECT_EQ(host.Messages()[0], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(h->IsConnected());
    EXPECT_EQ(host.Count(NetEvent::Kind::Disconnected), 0);
}
