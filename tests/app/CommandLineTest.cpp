// The command line: every option of the usage, and wrong input reported rather than guessed.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace kelvo;

// The options share one line, so a flag that swallowed its neighbour, or a value left unread,
// would shift what follows: `--headless` stands right before `--frames 600`.
TEST(CommandLine, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/k",
                               "--screenshot", "a.png", "--autoplay", "--scene", "sandbox", "--size", "1280x720"});
    // Stops here on an error, since the values below would then mean little.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    // A seed that was not read becomes 0 and fails against 7.
    EXPECT_EQ(r.options.seed.value_or(0), 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/k");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.scene, "sandbox");
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
}

TEST(CommandLine, VersionAndTheWindowOfOneRun) {
    EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
    // Empty means neither option was given, which is different from false.
    EXPECT_FALSE(ParseCommandLine({}).options.fullscreen.has_value()) << "the remembered state";
    EXPECT_EQ(ParseCommandLine({"--fullscreen"}).options.fullscreen, true);
    EXPECT_EQ(ParseCommandLine({"--windowed"}).options.fullscreen, false);
    EXPECT_EQ(ParseCommandLine({"--windowed", "--fullscreen"}).options.fullscreen, true)
        << "the last one given holds";
}

// Pairs arguments with a fragment the error must contain, so the rest of the wording may change.
// `--data-dir --headless` checks that an option is not taken as a value.
TEST(CommandLine, WrongInputIsAnError) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-3"}, "-3"},
        {{"--seed", "1.5"}, "1.5"},
        {{"--data-dir", "--headless"}, "needs a value"},
        {{"--size", "100"}, "WIDTHxHEIGHT"},
    };
    for (auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
