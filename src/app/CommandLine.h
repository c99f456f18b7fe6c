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
    /// `--screenshot-frame N`: the picture is taken at frame N (of the duel, in an online duel)
    /// instead of at the end, and the run goes on.
    std::optional<long> screenshotFrame;
    bool autoplay = false;
    /// The one mode `--autoplay=MODE` keeps the built-in player to; empty: every mode in turn.
    std::string autoplayMode;
    /// `--autoplay=online`: host a duel on this port (`--host PORT`), or join `joinHost`:`joinPort`
    /// (`--join HOST:PORT`).
    std::optional<uint16_t> hostPort;
    std::string joinHost;
    uint16_t joinPort = 0;
    /// Sandbox scene to start in instead of the game.
    std::string scene;
    int width = 1600;
    int height = 720;
    /// `--size` was given (a window then opens at it instead of the remembered size).
    bool sizeGiven = false;
    bool help = false;
    /// Print the name and version and quit (`--version`).
    bool version = false;
    /// `--fullscreen` (true) or `--windowed` (false) for this run; the remembered state when unset.
    std::optional<bool> fullscreen;
    /// Local moment the device clock starts at (`--date`); the system clock when absent.
    std::optional<LocalDateTime> date;
    /// Where the leaderboard lives: empty for the embedded file, else redis://[USER:PASSWORD@]HOST:PORT.
    std::string leaderboard;
    /// Where the remote settings come from (`--remote-config`): an http(s) address or a file.
    std::string remoteConfig;
};

struct ParseResult {
    Options options;
    /// Empty when the command line is good.
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace kelvo
