#pragma once
// One animation played on a track: set with SetAnimation or queued with AddAnimation. The
// fields may be changed at any time; the rest is the entry's progress.
#include <functional>
#include <memory>
#include <string>

namespace kelvo {

class AnimationClip;

class TrackEntry {
public:
    /// Plays again from the start each time it reaches its end; else it holds its last pose.
    bool loop = false;
    /// Speed of this entry on top of the figure's own time scale.
    float timeScale = 1;
    /// Seconds over which this entry fades in over the one it replaces (0: at once).
    float mixDuration = 0;
    /// Called each time a pass ends: once for an entry that does not loop, at the end of every
    /// pass for one that does. It runs after the frame's pose is applied and may set animations.
    std::function<void(TrackEntry&)> onComplete;

    /// Name of the animation this entry plays.
    const std::string& AnimationName() const { return name_; }
    /// Number of the track it was set or queued on.
    int Track() const { return track_; }
    /// Seconds played; negative while a queued entry still waits for its delay.
    float TrackTime() const { return trackTime_; }
    /// Seconds of one pass of the animation.
    float Duration() const { return duration_; }
    /// Where in the animation the pose is taken from (wraps for a looping entry).
    float AnimationTime() const;
    /// Passes finished so far.
    int CompletedPasses() const { return passes_; }
    /// True once an entry that does not loop has reached its end.
    bool IsComplete() const { return !loop && passes_ > 0; }
    /// True while the entry is the one its track plays (not queued, not replaced, not cleared).
    bool IsCurrent() const { return current_; }

private:
    friend class AnimationState;
    const AnimationClip* clip_ = nullptr;
    std::string name_;
    int track_ = 0;
    float duration_ = 0;
    float trackTime_ = 0;
    /// For a queued entry: the track time of the entry before it at which this one starts.
    float startAfter_ = 0;
    float mixTime_ = 0;
    int passes_ = 0;
    bool current_ = false;
    /// The entry this one is fading in over.
    std::shared_ptr<TrackEntry> from_;
};

}  // namespace kelvo
