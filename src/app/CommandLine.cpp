/*
 * Turns the program's arguments into an Options record or a single error message. The arguments
 * are read once from left to right, and the first bad one ends the pass with its message in
 * ParseResult::error. Number and size values go through the strict helpers, which accept a text
 * only as a whole and leave their outputs alone otherwise. Rules that tie options together are
 * checked after the pass, since options may come in any order. Callers must look at the error
 * before the options, which are only partly filled after a failure.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdlib>

#include "platform/database/RealtimeDatabase.h"
#include "platform/FetchAddress.h"

namespace kelvo {
namespace {
// Reads a decimal number that must fill the whole text and lie in min..max, both included. With
// "12x" strtoll stops at the x, so *end is not the terminator and the text is refused. On failure
// out keeps its old value.
bool ParseWhole(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good number fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first x: "1600x720" gives 1600 and 720, while "1600x720x2" leaves "720x2" for the
// height and is refused. Both outputs are written only once both halves are good.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    long long a, b;
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), 16, 8192, a) ||
        !ParseWhole(text.substr(x + 1), 16, 8192, b))
        return false;
    w = int(a);
    h = int(b);
    return true;
}
}  // namespace

// The defaults in this text are written by hand: 1600x720 repeats the width and height in Options,
// so the two must change together.
std::string Usage() {
    return "usage: kelvo [options]\n"
           "  --headless             no window and no audio; fixed 1/60 s frames, as fast as possible\n"
           "  --frames N             quit after N frames\n"
           "  --seed N               seed of the game's random source\n"
           "  --data-dir DIR         where the saved progress, caches and logs live\n"
           "  --screenshot FILE      write the last frame as a PNG before quitting\n"
           "  --screenshot-frame N   take that picture at frame N instead (in an online duel, the\n"
           "                         duel's frame N) and play on\n"
           "  --autoplay             a built-in player plays through the touch input, as a person would\n"
           "  --autoplay=MODE        the built-in player keeps to one mode: campaign, survival, two-player\n"
           "                         or halloween (the modes not in the game yet play the campaign), or\n"
           "                         online: it hosts or joins an online duel and plays its own archer\n"
           "  --host PORT            with --autoplay=online: host a duel on PORT and wait for a friend\n"
           "  --join HOST:PORT       with --autoplay=online: join the duel hosted at HOST:PORT\n"
           "  --scene NAME           start in another scene than the game (an unknown name lists them)\n"
           "  --size WxH             window or offscreen size in pixels (default 1600x720)\n"
           "  --date YYYY-MM-DD[THH:MM[:SS]]\n"
           "                         start the device clock at this local moment (a date alone is\n"
           "                         noon); it runs on from there\n"
           "  --fullscreen           this run fills the screen (F11 or Alt+Enter toggles)\n"
           "  --windowed             this run plays in a window\n"
           "  --version              the name and version\n"
           "  --leaderboard URL      the leaderboard's database: redis://[USER:PASSWORD@]HOST:PORT\n"
           "                         (default: KELVO_LEADERBOARD, else a file in the data folder)\n"
           "  --remote-config ADDR   the remote settings: an http:// or https:// address or a JSON\n"
           "                         file (default: KELVO_REMOTE_CONFIG, else none)\n"
           "  --help                 this text\n";
}

// A repeated option overwrites the earlier one, so the last value counts.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            // A following argument that begins with "--" counts as a missing value, so "--scene
            // --headless" is an error. A single dash passes: "--frames -5" gets as far as the
            // range check and is refused there.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            // Moving i on here makes the loop skip the value instead of reading it as an option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a.rfind("--autoplay=", 0) == 0) {
            o.autoplay = true;
            // The prefix "--autoplay=" is 11 characters long. An empty mode is not in the list
            // below, so "--autoplay=" alone is refused.
            o.autoplayMode = a.substr(11);
            // The built-in player's modes; one not in the game yet plays the campaign.
            static const char* const modes[] = {"campaign", "survival", "two-player", "halloween", "online"};
            if (std::find(std::begin(modes), std::end(modes), o.autoplayMode) == std::end(modes)) {
                r.error = "--autoplay=MODE wants campaign, survival, two-player, halloween or online, not \"" +
                          o.autoplayMode + "\"";
                return r;
            }
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still ends in an error
            // instead of the help text.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            o.fullscreen = a == "--fullscreen";
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return r;
            // Zero is allowed and runs none of the main loop's frames. The endless run, -1, cannot
            // be typed; it comes from leaving the option out.
            if (!ParseWhole(v, 0, 1LL << 40, n)) {
                r.error = "--frames wants a whole number of frames, not \"" + v + "\"";
                return r;
            }
            o.frames = long(n);
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return r;
            if (!ParseWhole(v, 0, (1LL << 62), n)) {
                r.error = "--seed wants a whole number, not \"" + v + "\"";
                return r;
            }
            o.seed = uint64_t(n);
        } else if (a == "--date") {
            if (!value(v)) return r;
            o.date = DeviceClock::ParseLocal(v);
            if (!o.date) {
                r.error = "--date wants YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--screenshot-frame") {
            long long n;
            if (!value(v)) return r;
            if (!ParseWhole(v, 0, 1LL << 40, n)) {
                r.error = "--screenshot-frame wants a whole number of frames, not \"" + v + "\"";
                return r;
            }
            o.screenshotFrame = long(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--leaderboard") {
            if (!value(o.leaderboard)) return r;
            DatabaseAddress address;
            // The parser puts its message straight into r.error, so returning is enough.
            if (!ParseDatabaseAddress(o.leaderboard, &address, &r.error)) return r;
            // An empty text parses as an address without a server, which is how main gets the
            // default file; given explicitly, it is refused.
            if (!address.IsRedis()) {
                r.error = "--leaderboard wants redis://[USER:PASSWORD@]HOST:PORT, not an empty value";
                return r;
            }
        } else if (a == "--host") {
            long long n;
            if (!value(v)) return r;
            if (!ParseWhole(v, 1, 65535, n)) {
                r.error = "--host wants the port to listen on (1..65535), not \"" + v + "\"";
                return r;
            }
            o.hostPort = uint16_t(n);
        } else if (a == "--join") {
            long long n;
            if (!value(v)) return r;
            // The last colon separates the port, so a bracketed IPv6 host keeps its own:
            // "[a::b]:7000" gives host "[a::b]" and port 7000. A colon at position 0 means there
            // is no host.
            const size_t colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ParseWhole(v.substr(colon + 1), 1, 65535, n)) {
                r.error = "--join wants HOST:PORT, not \"" + v + "\"";
                return r;
            }
            o.joinHost = v.substr(0, colon);
            // The brackets only set the host apart from the port, so "[a::b]" is stored as "a::b".
            if (o.joinHost.size() > 2 && o.joinHost.front() == '[' && o.joinHost.back() == ']')
                o.joinHost = o.joinHost.substr(1, o.joinHost.size() - 2);
            o.joinPort = uint16_t(n);
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return r;
            if (!IsFetchAddress(o.remoteConfig)) {
                r.error = "--remote-config wants an http:// or https:// address or a file, not \"" +
                          o.remoteConfig + "\"";
                return r;
            }
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height)) {
                r.error = "--size wants WIDTHxHEIGHT (16..8192), not \"" + v + "\"";
                return r;
            }
            // Needed because "--size 1600x720" equals the defaults, so the numbers alone cannot
            // show that a size was asked for.
            o.sizeGiven = true;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    const bool online = o.autoplay && o.autoplayMode == "online";
    if (o.screenshotFrame && o.screenshot.empty()) r.error = "--screenshot-frame goes with --screenshot FILE";
    // The two sides are equal when both options are given or neither is, so exactly one of them
    // passes.
    if (online && o.hostPort.has_value() == !o.joinHost.empty()) {
        r.error = "--autoplay=online wants either --host PORT or --join HOST:PORT";
    } else if (!online && (o.hostPort || !o.joinHost.empty())) {
        r.error = "--host and --join go with --autoplay=online";
    }
    return r;
}

}  // namespace kelvo
