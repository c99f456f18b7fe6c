#pragma once
// Touch input. The window turns SDL finger events and the mouse (touch 0) into touch events;
// tests and the built-in player inject the same events through the same path.
#include <deque>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace kelvo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Screen position in pixels, origin at the bottom-left of the window.
    Vec2 position;
    Vec2 deltaPosition;
};

class Input {
public:
    enum class EventKind { Down, Move, Up, Cancel };
    /// Queues a touch event; it takes effect in the input phase of the next frame. At most one
    /// phase change per touch per frame, so a press and release in one frame are both seen.
    static void Inject(int fingerId, EventKind kind, Vec2 screenPos);
    static void TouchDown(int id, Vec2 p) { Inject(id, EventKind::Down, p); }
    static void TouchMove(int id, Vec2 p) { Inject(id, EventKind::Move, p); }
    static void TouchUp(int id, Vec2 p) { Inject(id, EventKind::Up, p); }

    /// Cancels every touch held or about to begin (the game lost the focus or went to the
    /// background); the cancels take effect in the next input phase. The window drops its own
    /// record of held buttons and fingers when CancelCount moves on.
    static void CancelAll();
    /// How many times CancelAll has run.
    static int CancelCount();

    /// While set, injected events go to the interceptor instead of taking effect: an online duel
    /// sends the local player's touches to both copies of the game first, then `Deliver`s them.
    using Interceptor = std::function<void(int fingerId, EventKind kind, Vec2 screenPos)>;
    static void SetInterceptor(Interceptor interceptor);
    static bool HasInterceptor();
    /// Queues an event past any interceptor.
    static void Deliver(int fingerId, EventKind kind, Vec2 screenPos);

    /// Input phase of the frame loop: applies queued events and ages the phases.
    static void BeginFrame();
    static void Reset();

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// Touch by finger id, or nullptr.
    static const Touch* FindTouch(int fingerId);

    /// The primary pointer: the mouse (touch 0) while pressed, else the oldest finger down; its
    /// position stays where it was last seen once nothing is down.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 MousePosition();

    /// Window size in pixels (the window keeps it current; headless runs set it).
    static inline int screenWidth = 1600;
    static inline int screenHeight = 720;

private:
    struct Event {
        int id;
        EventKind kind;
        Vec2 pos;
    };
    static std::deque<Event>& Queue();
    static std::vector<Touch>& Current();
};

}  // namespace kelvo
