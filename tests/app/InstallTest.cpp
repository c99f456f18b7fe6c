// cmake --install into a fresh prefix: the program, its content, the desktop entry and the
// icons land where a desktop looks for them, and the installed game starts from its desktop
// entry's command in another folder with the content of its own prefix.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../platform/TempDirectory.h"
#include "TestPaths.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the command could not be started or was ended by a signal.
    int status = -1;
    std::string out;
};

// Error output is merged into `out`, so failure messages can be checked and printed with the rest.
Outcome Shell(const std::string& command) {
    Outcome r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) r.out.append(buffer, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The width and height a PNG file says it has, or {0, 0}.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    // A PNG opens with an 8-byte signature, then a length and the name of the header chunk, 4
    // bytes each; width and height follow at 16 and 20, hence 24 bytes at least.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto at = [&](size_t i) {
        // Big-endian, so the bytes 0, 0, 1, 0 make 256. The casts keep bytes above 127 from
        // turning negative.
        return int((unsigned char)bytes[i]) << 24 | int((unsigned char)bytes[i + 1]) << 16 |
               int((unsigned char)bytes[i + 2]) << 8 | int((unsigned char)bytes[i + 3]);
    };
    return {at(16), at(20)};
}

std::string ExecOf(const std::string& desktopFile) {
    const std::string text = ReadFileBytes(desktopFile);
    // The leading newline ties the match to the start of a line, so a key such as TryExec is not
    // taken. The 6 characters skipped below are that newline and "Exec=".
    const size_t at = text.find("\nExec=");
    if (at == std::string::npos) return "";
    const size_t end = text.find('\n', at + 1);
    return text.substr(at + 6, end - at - 6);
}

TEST(Install, TheInstalledGameHasItsDesktopEntryIconsAndContentAndStartsAnywhere) {
    // Separate folders for the installation, the working directory and the save, so none can
    // supply files for another.
    TempDirectory prefix, elsewhere, data;
    const Outcome install = Shell("cmake --install \"" + std::string(KELVO_TEST_BINARY_DIR) +
                                  "\" --prefix \"" + prefix.Path() + "\"");
    // Nothing below makes sense without an installation, so a failure ends the test with its
    // output.
    ASSERT_EQ(install.status, 0) << install.out;

    EXPECT_TRUE(fs::exists(prefix / "bin/kelvo"));
    EXPECT_TRUE(fs::exists(prefix / "share/kelvo/content/scenes/game.json"));
    EXPECT_FALSE(fs::exists(prefix / "share/kelvo/content/tools")) << "the generator stays home";
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        EXPECT_EQ(PngSize(prefix / ("share/icons/hicolor/" + side + "x" + side + "/apps/kelvo.png")),
                  std::make_pair(size, size))
            << side;
    }

    const std::string desktop = prefix / "share/applications/kelvo.desktop";
    const Outcome valid = Shell("desktop-file-validate \"" + desktop + "\"");
    EXPECT_EQ(valid.status, 0) << valid.out;
    // The validator can print warnings and still exit with 0, so its output is checked as well.
    EXPECT_EQ(valid.out, "") << "no warnings either";
    const std::string exec = ExecOf(desktop);
    EXPECT_EQ(exec, prefix / "bin/kelvo");

    // Runs the entry's command from an unrelated folder, so a path relative to the prefix would
    // fail. The dummy driver needs no sound device, and 60 frames bring the run to an end.
    const std::string run = "cd \"" + elsewhere.Path() + "\" && SDL_AUDIODRIVER=dummy \"" + exec +
                            "\" --headless --frames 60 --data-dir \"" + data.Path() + "\"";
    const Outcome started = Shell(run);
    EXPECT_EQ(started.status, 0) << started.out;
    EXPECT_NE(started.out.find("content in " + (prefix / "share/kelvo/content")), std::string::npos)
        << "it plays its own installed content\n"
        << started.out;

    // With the content moved away the same command must fail, which shows that the game does not
    // fall back on another copy.
    fs::rename(prefix / "share/kelvo/content", prefix / "share/kelvo/moved");
    const Outcome lost = Shell(run);
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.out.find("content folder is missing"), std::string::npos) << lost.out;
    EXPECT_NE(lost.out.find(prefix / "share/kelvo/content"), std::string::npos)
        << "the error names where it looked\n"
        << lost.out;
}

}  // namespace
}  // namespace kelvo::test
