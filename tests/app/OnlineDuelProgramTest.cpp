// Two kelvo programs duel online on this machine, each played by its built-in player: the one
// hosts on a loopback port, the other joins it. Both must play the very same match (the same
// scores at the same end frame, every checksum agreeing) — with junk datagrams thrown at the
// host's port meanwhile, and through a relay that delays, reorders and drops packets — and a
// side whose opponent is killed mid-match says so and goes back to the lobby.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../platform/TempDirectory.h"
#include "TestPaths.h"

namespace kelvo::test {
namespace {

// A UDP port nothing listens on now, below the range the system hands out for port 0: the
// relay and the joiners take theirs from there, so none of them lands on a host's port.
int FreeUdpPort() {
    std::mt19937 pick{std::random_device{}()};
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = 20000 + int(pick() % 12000);
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(uint16_t(port));
        const bool free = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        if (free) return port;
    }
    return 0;
}

// One kelvo program running headless, its output going to a file in `dir`.
class Program {
public:
    Program(const TempDirectory& dir, const std::string& name, const std::string& args)
        : out_(dir.Path() + "/" + name + ".out") {
        const std::string data = dir.Path() + "/" + name;
        const std::string command =
            "mkdir -p " + data + " && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
            std::string(KELVO_TEST_BINARY_DIR) + "/src/app/kelvo --headless --data-dir " + data +
            " " + args + " > " + out_ + " 2>&1";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0 && !done_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    /// The exit status, or -1 when it did not end within `seconds` (it is then killed).
    int Wait(double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                done_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        done_ = true;
    }
    std::string Output() const { return ReadFileBytes(out_); }
    bool Says(const std::string& words) const { return Output().find(words) != std::string::npos; }
    /// Waits up to `seconds` for a line with `words`.
    bool WaitFor(const std::string& words, double seconds) const {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (Says(words)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Says(words);
    }

private:
    std::string out_;
    pid_t pid_ = -1;
    bool done_ = false;
};

// Throws `count` datagrams of random bytes at a loopback port.
void Flood(int port, int count) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(port));
    std::mt19937 bits(7);
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> junk(1 + bits() % 200);
        for (uint8_t& b : junk) b = uint8_t(bits());
        sendto(s, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(s);
}

// The bad connection of tests/tools/udp_relay.py in front of `targetPort`, stopped by its pid.
class Relay {
public:
    explicit Relay(int targetPort) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            const std::string script = std::string(KELVO_TEST_SOURCE_DIR) + "/tools/udp_relay.py";
            const std::string target = std::to_string(targetPort);
            execlp("python3", "python3", script.c_str(), target.c_str(), "11",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char line[32] = {};
        size_t n = 0;
        while (n + 1 < sizeof line && read(out[0], line + n, 1) == 1 && line[n] != '\n') ++n;
        close(out[0]);
        port_ = std::atoi(line);
    }
    ~Relay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

struct Ending {
    bool found = false;
    std::string frame, score;
    int agreed = 0;
};

Ending EndingOf(const std::string& out) {
    Ending e;
    const size_t at = out.find("the duel is over at frame ");
    if (at == std::string::npos) return e;
    unsigned frame = 0;
    int a = 0, b = 0, agreed = 0;
    const std::string line = out.substr(at, out.find('\n', at) - at);
    if (std::sscanf(line.c_str(),
                    "the duel is over at frame %u: %d to %d, checksums agreed %d times", &frame, &a,
                    &b, &agreed) != 4)
        return e;
    e.found = true;
    e.frame = std::to_string(frame);
    e.score = std::to_string(a) + " to " + std::to_string(b);
    e.agreed = agreed;
    return e;
}

// Both programs end with the same match: the same score at the same end frame, a minute of
// checksums compared and equal on both sides, nothing out of step.
void ExpectTheSameMatch(Program& host, Program& joiner, double seconds) {
    EXPECT_EQ(joiner.Wait(seconds), 0) << joiner.Output();
    EXPECT_EQ(host.Wait(30), 0) << host.Output();
    const Ending h = EndingOf(host.Output()), j = EndingOf(joiner.Output());
    ASSERT_TRUE(h.found) << host.Output();
    ASSERT_TRUE(j.found) << joiner.Output();
    EXPECT_EQ(h.frame, j.frame);
    EXPECT_EQ(h.score, j.score);
    EXPECT_GE(h.agreed, 58);
    EXPECT_GE(j.agreed, 58);
    EXPECT_FALSE(host.Says("out of step")) << host.Output();
    EXPECT_FALSE(joiner.Says("out of step")) << joiner.Output();
}

TEST(OnlineDuelProgram, TwoProgramsPlayTheSameMatchToTheEndThroughAFloodOfJunk) {
    TempDirectory dir;
    const int port = FreeUdpPort();
    Program host(dir, "host", "--autoplay=online --host " + std::to_string(port) + " --seed 5");
    ASSERT_TRUE(host.WaitFor("hosting a duel on port " + std::to_string(port), 30))
        << host.Output();
    Program joiner(dir, "joiner",
                   "--autoplay=online --join 127.0.0.1:" + std::to_string(port) + " --seed 9");
    ASSERT_TRUE(host.WaitFor("the duel starts", 30)) << host.Output();
    Flood(port, 2000);
    ExpectTheSameMatch(host, joiner, 120);
}

TEST(OnlineDuelProgram, ABadConnectionOnlySlowsTheMatchDown) {
    TempDirectory dir;
    const int port = FreeUdpPort();
    Program host(dir, "host", "--autoplay=online --host " + std::to_string(port) + " --seed 5");
    ASSERT_TRUE(host.WaitFor("hosting a duel on port " + std::to_string(port), 30))
        << host.Output();
    Relay relay(port);
    ASSERT_GT(relay.Port(), 0);
    Program joiner(
        dir, "joiner",
        "--autoplay=online --join 127.0.0.1:" + std::to_string(relay.Port()) + " --seed 9");
    // A minute of match at the pace the link allows: slower than real time, never apart.
    ExpectTheSameMatch(host, joiner, 240);
}

TEST(OnlineDuelProgram, KillingEitherSideMidMatchSendsTheOtherBackToTheLobby) {
    for (const bool killHost : {false, true}) {
        SCOPED_TRACE(killHost ? "the host is killed" : "the joiner is killed");
        TempDirectory dir;
        const std::string port = std::to_string(FreeUdpPort());
        Program host(dir, "host", "--autoplay=online --host " + port + " --seed 3");
        ASSERT_TRUE(host.WaitFor("hosting a duel on port " + port, 30)) << host.Output();
        Program joiner(dir, "joiner", "--autoplay=online --join 127.0.0.1:" + port + " --seed 4");
        // Both fields are built and the match runs: a side is killed in the middle of play.
        ASSERT_TRUE(joiner.WaitFor("the match begins", 30)) << joiner.Output();
        ASSERT_TRUE(host.WaitFor("the match begins", 30)) << host.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        Program& killed = killHost ? host : joiner;
        Program& left = killHost ? joiner : host;
        killed.Kill();
        // The link gives up on a silent peer after 5 s; the wait here is only a bound, since the
        // programs run under the sanitizers beside the other tests on a machine of any speed.
        ASSERT_TRUE(left.WaitFor("the duel ends: Your opponent left", 20)) << left.Output();
        // Back in the lobby with the duel broken off: the built-in player is done, and says so.
        EXPECT_EQ(left.Wait(10), 3) << left.Output();
        EXPECT_FALSE(EndingOf(left.Output()).found);
    }
}

}  // namespace
}  // namespace kelvo::test
