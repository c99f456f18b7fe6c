#pragma once
// The command line of the kelvo program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceClock.h"

namespace kelvo {

struct Options {
    bool headless = false;
    /// Quit after this many frames; -1 runs until the window closes.
    long frames = -1;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string screenshot;
    bool autoplay = false;
    /// Sandbox scene to start in instead of the game.
    std::string scene;
    int width = 1600;
    int height = 720;
    bool help = false;
    /// Local moment the device clock starts at (`--date`); the system clock when absent.
    std::optional<LocalDateTime> date;
};

struct ParseResult {
    Options options;
    /// Empty when the command line is good.
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace kelvo
