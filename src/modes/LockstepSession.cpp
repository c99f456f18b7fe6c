/*
 * Keeps two copies of a match in step by trading touch lists numbered by frame. The caller adds
 * local touches, passes arriving messages to Receive, and asks ReadyToAdvance, which also does the
 * sending, before each Advance. Checksums take a side path: RecordChecksum and Receive each store
 * one side's value, and Compare settles the pair once both are there.
 */
#include "modes/LockstepSession.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace kelvo {

LockstepSession::LockstepSession(int local, int inputDelay, Send send)
    : local_(local), delay_(std::clamp(inputDelay, 1, 10)), send_(std::move(send)) {}

// Raised from 3 to 5 at frame 10, with 13 already sent, the next send carries 14 empty and 15 with
// the touches. Lowered, nothing is sent until Frame() + delay passes the last frame sent.
void LockstepSession::SetInputDelay(int frames) { delay_ = std::clamp(frames, 3, 10); }

// A round trip of 0.12 s is 3.6 frames one way, rounded up to 4; the slack makes it 6. Zero or
// negative times give the minimum, 3.
int LockstepSession::DelayForRoundTrip(double seconds) {
    const int oneWay = int(std::ceil(std::max(0.0, seconds) * 60.0 / 2.0));
    return std::clamp(oneWay + 2, 3, 10);
}

void LockstepSession::AddLocalTouch(const OnlineTouch& touch) {
    // A frame carries a bounded number of touches; more in one frame is not a person's hand.
    if (pendingLocal_.size() < kOnlineMaxTouchesPerFrame) pendingLocal_.push_back(touch);
}

void LockstepSession::SendUpTo(uint32_t target) {
    while (nextLocalTarget_ <= target) {
        OnlineInput input;
        input.frame = nextLocalTarget_;
        // Touches wait for the newest frame sent; the frames before it go out empty.
        if (nextLocalTarget_ == target) input.touches.swap(pendingLocal_);
        // This side keeps its own copy, because Advance must feed it the same touches the other
        // side gets.
        localInput_[input.frame] = input.touches;
        send_(input);
        ++nextLocalTarget_;
    }
}

bool LockstepSession::Receive(const OnlineMessage& message) {
    if (const auto* input = std::get_if<OnlineInput>(&message)) {
        if (input->frame != nextRemoteTarget_) {
            Log::Warn("online: dropped input for frame ", input->frame, ", expected ", nextRemoteTarget_);
            return false;
        }
        remoteInput_[input->frame] = input->touches;
        ++nextRemoteTarget_;
        return true;
    }
    if (const auto* sum = std::get_if<OnlineChecksum>(&message)) {
        if (sum->frame % checksumEvery != 0 || remoteSums_.count(sum->frame)) return false;
        remoteSums_[sum->frame] = sum->value;
        Compare(sum->frame);
        return true;
    }
    return false;
}

bool LockstepSession::ReadyToAdvance() {
    // Asking again while waiting for the other side sends nothing twice, since nextLocalTarget_
    // has already passed the target.
    SendUpTo(frame_ + uint32_t(delay_));
    return localInput_.count(frame_) && remoteInput_.count(frame_);
}

std::array<std::vector<OnlineTouch>, 2> LockstepSession::Advance() {
    std::array<std::vector<OnlineTouch>, 2> out;
    // Slots go by role, so the joiner (local_ 1) fills slot 1 with its own touches and slot 0 with
    // the host's, and both simulations read them in the same order.
    out[size_t(local_)] = std::move(localInput_[frame_]);
    out[size_t(1 - local_)] = std::move(remoteInput_[frame_]);
    localInput_.erase(frame_);
    remoteInput_.erase(frame_);
    ++frame_;
    return out;
}

void LockstepSession::RecordChecksum(uint32_t frame, uint64_t value) {
    if (frame % checksumEvery != 0 || localSums_.count(frame)) return;
    localSums_[frame] = value;
    send_(OnlineChecksum{frame, value});
    Compare(frame);
}

void LockstepSession::Compare(uint32_t frame) {
    auto l = localSums_.find(frame);
    auto r = remoteSums_.find(frame);
    // Either side's value may come first; it waits in its map until the other arrives and calls
    // this again.
    if (l == localSums_.end() || r == remoteSums_.end()) return;
    if (l->second == r->second) {
        ++agreed_;
    } else if (!mismatch_) {
        mismatch_ = Mismatch{frame, l->second, r->second};
        Log::Error("online: the games went out of step at frame ", frame, " (this side ", l->second,
                   ", the other ", r->second, ")");
    }
    localSums_.erase(l);
    remoteSums_.erase(r);
}

std::optional<uint32_t> LockstepSession::RemoteReach() const {
    // Without this test 0 - 1 would wrap round to the largest unsigned number.
    if (nextRemoteTarget_ == 0) return std::nullopt;
    return nextRemoteTarget_ - 1;
}

}  // namespace kelvo
