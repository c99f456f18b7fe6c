// The kelvo program run as a player runs it: --version, and --fullscreen / --windowed choosing
// the window of one run without changing what the machine remembers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "../platform/TempDirectory.h"
#include "TestPaths.h"
#include "platform/WindowSettings.h"

namespace kelvo::test {
namespace {

// Runs the built program through a shell with dummy video and audio drivers, then checks its exit
// status, its output, the log it writes and the settings it leaves on disk. A status of -1 stands
// for a pipe that did not open or a program that did not exit normally, so neither passes for an
// exit code.
struct ProgramRun {
    int status = -1;
    std::string out;
};

ProgramRun Kelvo(const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                std::string(KELVO_TEST_BINARY_DIR) + "/src/app/kelvo " + args +
                                " 2>&1";
    ProgramRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) r.out.append(buffer, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(Program, VersionPrintsTheNameAndVersion) {
    const ProgramRun r = Kelvo("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("Kelvo ") + KELVO_VERSION + "\n");
    EXPECT_EQ(Kelvo("--fullscreen --bogus").status, 2);
}

TEST(Program, FullscreenAndWindowedHoldForOneRun) {
    TempDirectory dir;
    struct Case {
        bool remembered;
        const char* option;
        const char* logged;
    };
    // The last case gives no option: there the remembered setting itself must show in the log.
    const Case cases[] = {{false, "--fullscreen", ", fullscreen"},
                          {true, "--windowed", ", windowed"},
                          {true, "", ", fullscreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        WindowSettings s;
        s.fullscreen = c.remembered;
        ASSERT_TRUE(s.Save(dir.Path()));
        // The cases share one directory, so the log of the case before is removed; otherwise its
        // text could satisfy the search below.
        std::remove((dir / "kelvo.log").c_str());
        const ProgramRun r = Kelvo(std::string(c.option) + " --frames 3 --data-dir " + dir.Path());
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(ReadFileBytes(dir / "kelvo.log").find(c.logged), std::string::npos);
        // Read back from disk after the run, which catches an option that was saved.
        EXPECT_EQ(WindowSettings::Load(dir.Path()).fullscreen, c.remembered)
            << "what the machine remembers stays";
    }
}

}  // namespace
}  // namespace kelvo::test
