#pragma once
// The frame-for-frame agreement behind an online duel. Both copies of the game run the same
// seeded simulation at fixed 1/60 s frames; the only thing on the wire is each side's touches,
// tagged with the frame they apply to, a few frames ahead (the input delay). A frame runs only
// once both sides' touches for it are known, so both simulations see exactly the same input at
// exactly the same frame. Once a second the two sides compare a checksum of the match state.
//
// The session knows nothing of sockets: it hands messages to `send` and is given what arrives.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modes/OnlineProtocol.h"

namespace kelvo {

class LockstepSession {
public:
    using Send = std::function<void(const OnlineMessage&)>;

    /// `local` is 0 for the host, 1 for the joiner; `inputDelay` frames between a touch and the
    /// frame it applies to (both sides start with the host's value).
    LockstepSession(int local, int inputDelay, Send send);

    /// The frame that runs next.
    uint32_t Frame() const { return frame_; }
    int InputDelay() const { return delay_; }
    /// Changes how far ahead local touches are sent (3..10, e.g. from the measured round trip).
    /// The stream of frames sent stays gapless, so the other side needs no notice.
    void SetInputDelay(int frames);
    /// The delay that suits a round trip: half of it in frames, plus two frames of slack.
    static int DelayForRoundTrip(double seconds);

    /// A touch of the local player, in fractions of its own screen; it joins the next frame sent.
    void AddLocalTouch(const OnlineTouch& touch);
    /// Hands a message from the other side to the session. False (and a log line) for input that
    /// breaks the gapless stream: it is dropped.
    bool Receive(const OnlineMessage& message);

    /// Sends what the local side owes for frames up to Frame() + delay, then tells whether both
    /// sides' touches for Frame() are known.
    bool ReadyToAdvance();
    /// Both sides' touches for Frame() (index 0 host, 1 joiner); then the frame counts as run.
    /// Only after ReadyToAdvance() said yes.
    std::array<std::vector<OnlineTouch>, 2> Advance();

    /// After running a frame whose number is a multiple of `checksumEvery`: the state's checksum.
    void RecordChecksum(uint32_t frame, uint64_t value);
    static constexpr uint32_t checksumEvery = 60;
    /// The first frame whose checksums differ, with both values (local, remote).
    struct Mismatch {
        uint32_t frame;
        uint64_t local, remote;
    };
    std::optional<Mismatch> OutOfStep() const { return mismatch_; }
    /// Frames whose checksums were compared and agreed.
    int AgreedChecksums() const { return agreed_; }

    /// The newest frame the other side has sent touches for (or none yet).
    std::optional<uint32_t> RemoteReach() const;

private:
    void SendUpTo(uint32_t target);
    void Compare(uint32_t frame);

    int local_;
    int delay_;
    Send send_;
    uint32_t frame_ = 0;
    // Next frame number each side's stream will carry.
    uint32_t nextLocalTarget_ = 0;
    uint32_t nextRemoteTarget_ = 0;
    std::vector<OnlineTouch> pendingLocal_;
    std::map<uint32_t, std::vector<OnlineTouch>> localInput_, remoteInput_;
    std::map<uint32_t, uint64_t> localSums_, remoteSums_;
    std::optional<Mismatch> mismatch_;
    int agreed_ = 0;
};

}  // namespace kelvo
