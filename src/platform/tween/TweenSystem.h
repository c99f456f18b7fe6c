#pragma once
// The engine system that owns and plays every tween. It joins the frame loop the first time a
// tween is made, plays tweens in the tween phase (after routines, before LateUpdate) with the
// frame's game time or real time, drops tweens whose target is gone, and forgets everything when
// the engine is reset.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/tween/Tween.h"

namespace kelvo {

class TweenSystem final : public EngineSystem {
public:
    /// The one tween system, added to the engine on first use.
    static TweenSystem& Get();

    /// Takes a new tween into the play list.
    Tween* Add(std::unique_ptr<Tween> tween);
    /// Hands a tween that has not started over to a sequence; empty when it cannot be moved.
    std::unique_ptr<Tween> TakeForSequence(Tween* tween);
    /// Stops one tween (see Tween::Kill); safe from inside any tween callback.
    void Kill(Tween* tween, bool complete);
    /// Stops every tween animating `target` (sequences with a part on it too); returns how many.
    int KillTarget(HandleId target, bool complete);
    /// Stops every tween; returns how many.
    int KillAll(bool complete);
    /// True while a tween (paused ones included) animates `target`.
    bool IsTweening(HandleId target) const;
    /// Tweens still in play (not killed, not finished).
    size_t ActiveCount() const;

    void Animate(float dt, float unscaledDt) override;
    void OnReset() override;

private:
    TweenSystem() = default;
    // Callbacks may kill or make tweens at any time; the list only shrinks when no tween code is
    // on the stack.
    struct Busy {
        explicit Busy(TweenSystem& s) : system(s) { ++system.busy_; }
        ~Busy() {
            if (--system.busy_ == 0) system.Compact();
        }
        TweenSystem& system;
    };
    void Compact();
    /// Runs tween code; anything thrown stops that tween with a log line, so the frame goes on.
    template <class F>
    static void Protected(Tween& tween, F&& run);

    std::vector<std::unique_ptr<Tween>> tweens_;
    int busy_ = 0;
};

}  // namespace kelvo
