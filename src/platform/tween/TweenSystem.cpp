#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"

namespace kelvo {

TweenSystem& TweenSystem::Get() {
    // Never deleted, like the engine: tweens hold handle slots and must not outlive the registry.
    static TweenSystem* system = [] {
        auto* s = new TweenSystem();
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

template <class F>
void TweenSystem::Protected(Tween& tween, F&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        Log::Error("a tween failed (", e.what(), "); it is stopped");
        tween.Drop();
    } catch (...) {
        Log::Error("a tween failed; it is stopped");
        tween.Drop();
    }
}

Tween* TweenSystem::Add(std::unique_ptr<Tween> tween) {
    Tween* raw = tween.get();
    tweens_.push_back(std::move(tween));
    return raw;
}

std::unique_ptr<Tween> TweenSystem::TakeForSequence(Tween* tween) {
    if (!tween || tween->IsStarted() || tween->IsKilled() || tween->IsNested()) return nullptr;
    for (auto& slot : tweens_)
        if (slot.get() == tween) {
            // The slot stays behind empty: the play loop may be walking this list right now.
            std::unique_ptr<Tween> out = std::move(slot);
            if (busy_ == 0) Compact();
            return out;
        }
    return nullptr;
}

void TweenSystem::Kill(Tween* tween, bool complete) {
    if (!tween) return;
    Busy busy(*this);
    Protected(*tween, [&] { tween->Kill(complete); });
}

int TweenSystem::KillTarget(HandleId target, bool complete) {
    if (target.IsEmpty()) return 0;
    Busy busy(*this);
    int count = 0;
    // Tweens made by the callbacks of the killed ones are new business and stay.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->IsKilled() || !t->Targets(target)) continue;
        Protected(*t, [&] { t->Kill(complete); });
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    Busy busy(*this);
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->IsKilled()) continue;
        Protected(*t, [&] { t->Kill(complete); });
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(HandleId target) const {
    if (target.IsEmpty()) return false;
    for (const auto& t : tweens_)
        if (t && !t->IsKilled() && t->Targets(target)) return true;
    return false;
}

size_t TweenSystem::ActiveCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](const auto& t) { return t && !t->IsKilled(); }));
}

void TweenSystem::Animate(float dt, float unscaledDt) {
    Busy busy(*this);
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->IsKilled()) continue;
        if (t->TargetGone()) {
            // Its callbacks would talk about an object that is no longer there.
            t->Drop();
            continue;
        }
        // A tween made during this frame's updates starts counting from the next frame, as a
        // timed wait started there would.
        if (t->paused || t->createdFrame == Time::frameCount) continue;
        double step = t->ignoreTimeScale ? unscaledDt : dt;
        if (step <= 0) continue;
        Protected(*t, [&] { t->Advance(step); });
    }
}

void TweenSystem::OnReset() {
    for (auto& t : tweens_)
        if (t) t->Drop();
    if (busy_ == 0) tweens_.clear();
}

void TweenSystem::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const auto& t) { return !t || t->IsKilled(); }),
                  tweens_.end());
}

}  // namespace kelvo
