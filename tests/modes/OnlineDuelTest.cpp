// The online duel in the game, against a scripted other side on this machine: the handshake
// refuses another version or other content on both sides with the reason in plain words; a
// checksum that differs ends the match as a draw with "the games went out of step" on both
// sides; junk from the other side is dropped and a Leave sends this side back to the lobby.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "GameSceneRig.h"
#include "game/SaveKeys.h"
#include "modes/LockstepSession.h"
#include "modes/OnlineDuelManager.h"
#include "modes/OnlineLobby.h"
#include "modes/OnlineTexts.h"
#include "platform/NetLink.h"
#include "platform/WorkerPool.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"

namespace kelvo::test {
namespace {

std::string Words(const Handle<Text>& label) {
    const Text* t = label.Get();
    return t ? t->text : "";
}

bool Shown(const Handle<Node>& n) {
    return n && n->ActiveInHierarchy();
}

// The other copy of the game, as far as the wire goes: a link, what came over it, and the
// touches it owes for each frame (none: its player sits still).
struct ScriptedSide {
    std::unique_ptr<NetLink> link;
    std::vector<OnlineMessage> got;
    bool connected = false, disconnected = false;
    std::unique_ptr<LockstepSession> session;

    NetLink::OnEvent Sink() {
        return [this](const NetEvent& e) {
            if (e.kind == NetEvent::Kind::Connected) connected = true;
            if (e.kind == NetEvent::Kind::Disconnected || e.kind == NetEvent::Kind::Failed)
                disconnected = true;
            if (e.kind != NetEvent::Kind::Message) return;
            if (auto m = DecodeOnline(e.bytes)) {
                got.push_back(*m);
                // The match begins with the welcome: the touches that follow it belong to it.
                if (const auto* welcome = std::get_if<OnlineWelcome>(&*m); welcome && !session)
                    session = std::make_unique<LockstepSession>(
                        1, welcome->inputDelay, [this](const OnlineMessage& out) { Send(out); });
                if (session) session->Receive(*m);
            }
        };
    }
    void Send(const OnlineMessage& m) { link->Send(EncodeOnline(m)); }
    template <class T>
    const T* Last() const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (const T* t = std::get_if<T>(&*it)) return t;
        return nullptr;
    }
    /// Keeps up with the game: runs every frame both sides' touches are in for.
    void KeepUp() {
        if (!session) return;
        while (session->ReadyToAdvance()) session->Advance();
    }
};

class OnlineDuelTest : public GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        ASSERT_TRUE(rig.Load(harness));
        duel = &OnlineDuelManager::Ensure();
    }
    void TearDown() override {
        other.link.reset();
        GameContentTest::TearDown();
    }

    /// Runs the game as the program's loop does, with the scripted side keeping up, until
    /// `done` or `seconds` of real time.
    template <class Pred>
    bool RunUntil(Pred done, double seconds = 10) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            other.KeepUp();
            FrameGate* gate = Engine::Get().frameGate;
            if (!gate) {
                WorkerPool::Get().DrainCompletions();
                harness.Step();
            } else if (gate->MayRunFrame()) {
                if (Engine::Get().frameGate) Engine::Get().frameGate->BeforeFrame();
                harness.Step();
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
        return done();
    }

    OnlineHello GoodHello() const {
        OnlineHello hello;
        hello.gameVersion = duel->gameVersion;
        hello.contentHash = duel->contentHash;
        hello.name = "Friend";
        return hello;
    }

    /// The game hosts; the scripted side joins and introduces itself.
    void JoinTheGame(const OnlineHello& hello) {
        std::string error;
        ASSERT_TRUE(duel->Host(0, error)) << error;
        other.link = NetLink::Join("127.0.0.1", duel->Port(), other.Sink());
        ASSERT_TRUE(RunUntil([&] { return other.connected; }));
        other.Send(hello);
    }

    /// The game hosts a duel the scripted side joined, into the running match.
    void StartAMatch() {
        JoinTheGame(GoodHello());
        ASSERT_TRUE(RunUntil([&] { return other.session != nullptr; }));
        ASSERT_TRUE(RunUntil([&] {
            const GameController* gc = GameController::instance;
            return gc && gc->modePlay == Mode::PvP && gc->stateGame == StateGame::RunningGame;
        }));
    }

    Harness harness{7};
    GameSceneRig rig;
    OnlineDuelManager* duel = nullptr;
    ScriptedSide other;
};

struct RefusalCase {
    const char* name;
    bool otherVersion;
    OnlineRefuse::Reason reason;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class OnlineRefusalTest : public OnlineDuelTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OnlineRefusalTest, BothSidesRefuseWithTheReason) {
    const RefusalCase c = GetParam();
    // The game as host: the joiner hears why, the host says it too, and no match starts.
    OnlineHello hello = GoodHello();
    if (c.otherVersion)
        hello.gameVersion = "0.0.1";
    else
        hello.contentHash ^= 1;
    JoinTheGame(hello);
    ASSERT_TRUE(RunUntil([&] { return other.Last<OnlineRefuse>() != nullptr; }));
    EXPECT_EQ(other.Last<OnlineRefuse>()->reason, c.reason);
    EXPECT_EQ(duel->Message(), RefuseText(c.reason));
    EXPECT_EQ(Engine::Get().frameGate, nullptr);
    EXPECT_EQ(other.Last<OnlineWelcome>(), nullptr);

    // The game as joiner of a host that refuses: it ends in the lobby's words, not in a match.
    other.link.reset();
    ScriptedSide host;
    std::string error;
    host.link = NetLink::Host(0, host.Sink(), error);
    ASSERT_TRUE(host.link) << error;
    duel->Join("127.0.0.1", host.link->Port());
    ASSERT_TRUE(RunUntil([&] { return host.Last<OnlineHello>() != nullptr; }));
    host.Send(OnlineRefuse{c.reason});
    ASSERT_TRUE(RunUntil([&] { return duel->GetState() == OnlineDuelManager::State::Idle; }));
    EXPECT_EQ(duel->Message(), RefuseText(c.reason));
    EXPECT_EQ(Engine::Get().frameGate, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, OnlineRefusalTest,
    ::testing::Values(RefusalCase{"AnotherGameVersion", true, OnlineRefuse::Reason::GameVersion},
                      RefusalCase{"OtherContent", false, OnlineRefuse::Reason::Content}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineDuelTest, ChecksumsThatDifferEndTheMatchAsADrawOnBothSides) {
    StartAMatch();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return other.session->Frame() > LockstepSession::checksumEvery; }));
    // The other side's state at the first second was not this one's (an arrow nudged there).
    other.session->RecordChecksum(LockstepSession::checksumEvery, 12345);
    const GameController* gc = GameController::instance;
    ASSERT_TRUE(RunUntil([&] { return gc->stateGame == StateGame::EndGame; }));
    EXPECT_EQ(gc->score1, gc->score2);
    ASSERT_TRUE(duel->Session() && duel->Session()->OutOfStep());
    EXPECT_EQ(duel->Session()->OutOfStep()->frame, LockstepSession::checksumEvery);
    EXPECT_EQ(duel->Session()->OutOfStep()->remote, 12345u);
    EXPECT_TRUE(Log::CapturedContains("the games went out of step at frame 60"));
    EXPECT_TRUE(Shown(UIManager::instance->endgamePvPPanel));
    EXPECT_EQ(Words(UIManager::instance->noticeEndgameModePvP), OnlineText("outOfStep"));
    // The other side compared this side's true checksum with its own and saw the same.
    ASSERT_TRUE(RunUntil([&] { return other.session->OutOfStep().has_value(); }));
    EXPECT_EQ(other.session->OutOfStep()->local, 12345u);
    // Nothing of it was saved as a match played.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime), 0);
}

TEST_F(OnlineDuelTest, JunkIsDroppedAndALeaveSendsThisSideToTheLobby) {
    StartAMatch();
    if (HasFatalFailure()) return;
    other.link->Send({'K', 'V', 1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 200});
    other.link->Send({1, 2, 3});
    const uint32_t at = duel->Session()->Frame();
    ASSERT_TRUE(RunUntil([&] { return duel->Session()->Frame() > at + 30; }));
    EXPECT_TRUE(Log::CapturedContains("online: dropped a message from the other side"));
    EXPECT_EQ(GameController::instance->stateGame, StateGame::RunningGame);

    other.Send(OnlineSignal{OnlineSignal::Kind::Leave, other.session->Frame()});
    ASSERT_TRUE(RunUntil([&] { return OnlineLobby::instance != nullptr; }));
    EXPECT_EQ(duel->GetState(), OnlineDuelManager::State::Idle);
    EXPECT_EQ(duel->Message(), OnlineText("opponentLeft"));
    EXPECT_EQ(Engine::Get().frameGate, nullptr);
    EXPECT_FALSE(Input::HasInterceptor());
    harness.Step(2);
    EXPECT_EQ(Words(OnlineLobby::instance->messageText), OnlineText("opponentLeft"));
}

struct AddressCase {
    const char* name;
    const char* text;
    bool ok;
    const char* host;
    int port;
};
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class OnlineAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OnlineAddressTest, TheJoinFieldReadsHostAndPort) {
    const AddressCase c = GetParam();
    std::string host;
    uint16_t port = 0;
    ASSERT_EQ(OnlineLobby::ParseAddress(c.text, 47615, host, port), c.ok);
    if (!c.ok) return;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, OnlineAddressTest,
    ::testing::Values(AddressCase{"HostAndPort", " 192.168.1.20:5000 ", true, "192.168.1.20", 5000},
                      AddressCase{"BareHostTakesTheUsualPort", "friend.local", true, "friend.local",
                                  47615},
                      AddressCase{"BracketedSixWithPort", "[fe80::1]:7000", true, "fe80::1", 7000},
                      AddressCase{"BareSix", "::1", true, "::1", 47615},
                      AddressCase{"PortTooLarge", "host:70000", false, "", 0},
                      AddressCase{"PortNotANumber", "host:12a", false, "", 0},
                      AddressCase{"EmptyPort", "host:", false, "", 0},
                      AddressCase{"NoHost", ":5000", false, "", 0},
                      AddressCase{"Nothing", "   ", false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo::test
