// Two kelvo programs duel online on this machine, each played by its built-in player: the one
// hosts on a loopback port, the other joins it. Both must play the very same match (the same
// scores at the same end frame, every checksum agreeing), and a side whose opponent is killed
// mid-match says so and goes back to the lobby.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "../platform/TempDirectory.h"
#include "TestPaths.h"

namespace kelvo::test {
namespace {

// A UDP port nothing listens on now.
int FreeUdpPort() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

// One kelvo program running headless, its output going to a file in `dir`.
class Program {
public:
    Program(const TempDirectory& dir, const std::string& name, const std::string& args)
        : out_(dir.Path() + "/" + name + ".out") {
        const std::string data = dir.Path() + "/" + name;
        const std::string command = "mkdir -p " + data + " && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    std::string(KELVO_TEST_BINARY_DIR) + "/src/app/kelvo --headless --data-dir " +
                                    data + " " + args + " > " + out_ + " 2>&1";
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
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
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
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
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

struct Ending {
    bool found = false;
    std::string frame, score;
    int agreed = 0;
};

Ending EndingOf(const std::string& out) {
    static const std::regex line(R"(the duel is over at frame (\d+): (\d+ to \d+), checksums agreed (\d+) times)");
    std::smatch m;
    Ending e;
    if (!std::regex_search(out, m, line)) return e;
    e.found = true;
    e.frame = m[1];
    e.score = m[2];
    e.agreed = std::stoi(m[3]);
    return e;
}

TEST(OnlineDuelProgram, TwoProgramsPlayTheSameMatchToTheEnd) {
    TempDirectory dir;
    const std::string port = std::to_string(FreeUdpPort());
    Program host(dir, "host", "--autoplay=online --host " + port + " --seed 5");
    ASSERT_TRUE(host.WaitFor("hosting a duel on port " + port, 30)) << host.Output();
    Program joiner(dir, "joiner", "--autoplay=online --join 127.0.0.1:" + port + " --seed 9");
    EXPECT_EQ(joiner.Wait(120), 0) << joiner.Output();
    EXPECT_EQ(host.Wait(30), 0) << host.Output();

    const Ending h = EndingOf(host.Output()), j = EndingOf(joiner.Output());
    ASSERT_TRUE(h.found) << host.Output();
    ASSERT_TRUE(j.found) << joiner.Output();
    EXPECT_EQ(h.frame, j.frame);
    EXPECT_EQ(h.score, j.score);
    // A minute of match, a checksum a second, every one compared and equal on both sides.
    EXPECT_GE(h.agreed, 58);
    EXPECT_GE(j.agreed, 58);
    EXPECT_FALSE(host.Says("out of step")) << host.Output();
    EXPECT_FALSE(joiner.Says("out of step")) << joiner.Output();
}

TEST(OnlineDuelProgram, KillingTheJoinerMidMatchSendsTheHostBackToTheLobby) {
    TempDirectory dir;
    const std::string port = std::to_string(FreeUdpPort());
    Program host(dir, "host", "--autoplay=online --host " + port + " --seed 3");
    ASSERT_TRUE(host.WaitFor("hosting a duel on port " + port, 30)) << host.Output();
    Program joiner(dir, "joiner", "--autoplay=online --join 127.0.0.1:" + port + " --seed 4");
    ASSERT_TRUE(joiner.WaitFor("the duel starts", 30)) << joiner.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    joiner.Kill();
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(host.WaitFor("the duel ends: Your opponent left", 8)) << host.Output();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count(), 6.5);
    // Back in the lobby with the duel broken off: the built-in player is done, and says so.
    EXPECT_EQ(host.Wait(10), 3) << host.Output();
    EXPECT_FALSE(EndingOf(host.Output()).found);
}

}  // namespace
}  // namespace kelvo::test
