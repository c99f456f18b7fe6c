#pragma once
// What two copies of the game say to each other in an online duel. Every message starts with
// the game's mark, the protocol version and a kind; each is small, bounded and read field by
// field with every count, length and number checked, so a malformed or hostile packet is
// rejected whole and never trusted as an index, length or count.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelvo {

constexpr uint8_t kOnlineProtocolVersion = 1;
/// The touches one side may send for one frame.
constexpr size_t kOnlineMaxTouchesPerFrame = 8;
constexpr size_t kOnlineMaxName = 64;  // bytes of UTF-8

/// The joiner introduces itself.
struct OnlineHello {
    std::string gameVersion;
    uint64_t contentHash = 0;
    int32_t bow = 0;
    int32_t outfit = -1;
    std::string name;
};

/// The host accepts: the match's seed, its own archer and the input delay both sides use.
struct OnlineWelcome {
    uint64_t seed = 0;
    int32_t bow = 0;
    int32_t outfit = -1;
    std::string name;
    uint8_t inputDelay = 3;
};

/// Either side refuses or ends the link, with the reason shown to the player.
struct OnlineRefuse {
    enum class Reason : uint8_t { GameVersion = 1, Content = 2, Busy = 3, Protocol = 4 };
    Reason reason = Reason::Protocol;
};

/// One touch as the sender's screen saw it, in fractions of the screen (0..1).
struct OnlineTouch {
    uint8_t id = 0;
    uint8_t phase = 0;  // the input's phases: began, moved, stationary, ended, cancelled
    float x = 0, y = 0;
};

/// A side's touches for one simulation frame (possibly none: the frame is still confirmed).
struct OnlineInput {
    uint32_t frame = 0;
    std::vector<OnlineTouch> touches;
};

/// The match state's checksum at a frame, exchanged once a second.
struct OnlineChecksum {
    uint32_t frame = 0;
    uint64_t value = 0;
};

/// Small signals: a replay asked for, the match paused or resumed by its owner, home pressed.
struct OnlineSignal {
    enum class Kind : uint8_t { Replay = 1, Pause = 2, Resume = 3, Leave = 4, Ping = 5 };
    Kind kind = Kind::Ping;
    uint32_t frame = 0;
};

using OnlineMessage =
    std::variant<OnlineHello, OnlineWelcome, OnlineRefuse, OnlineInput, OnlineChecksum, OnlineSignal>;

std::vector<uint8_t> EncodeOnline(const OnlineMessage& message);
/// The message, or nothing when the bytes are not exactly one well-formed message of this
/// protocol version (`why` says what was wrong, for the log).
std::optional<OnlineMessage> DecodeOnline(const std::vector<uint8_t>& bytes, std::string* why = nullptr);

}  // namespace kelvo
