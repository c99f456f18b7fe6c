#include "platform/Input.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kelvo {
namespace {
int gPrimaryId = 0;
int gCancelCount = 0;
bool gPrimaryDown = false, gPrimaryHeld = false, gPrimaryUp = false;
Vec2 gPrimaryPos;
}  // namespace

// Built on first use, so it does not depend on the order of static initialisation.
std::deque<Input::Event>& Input::Queue() {
    static std::deque<Event> q;
    return q;
}

std::vector<Touch>& Input::Current() {
    static std::vector<Touch> t;
    return t;
}

namespace {
Input::Interceptor& TheInterceptor() {
    static Input::Interceptor interceptor;
    return interceptor;
}
}  // namespace

void Input::Inject(int fingerId, EventKind kind, Vec2 screenPos) {
    if (Interceptor& i = TheInterceptor()) {
        i(fingerId, kind, screenPos);
        return;
    }
    Queue().push_back({fingerId, kind, screenPos});
}

void Input::Deliver(int fingerId, EventKind kind, Vec2 screenPos) { Queue().push_back({fingerId, kind, screenPos}); }

void Input::SetInterceptor(Interceptor interceptor) { TheInterceptor() = std::move(interceptor); }

bool Input::HasInterceptor() { return bool(TheInterceptor()); }

void Input::CancelAll() {
    ++gCancelCount;
    // Each touch is cancelled where it was last seen, queued moves included; a touch whose
    // last queued event lifts it already needs nothing.
    std::vector<std::pair<int, std::optional<Event>>> seen;
    auto note = [&](int id) -> std::optional<Event>& {
        for (auto& [sid, last] : seen)
            if (sid == id) return last;
        return seen.emplace_back(id, std::nullopt).second;
    };
    for (const Touch& t : Current())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            note(t.fingerId) = Event{t.fingerId, EventKind::Move, t.position};
    for (const Event& e : Queue()) note(e.id) = e;
    // While an online duel holds the input, the cancels go to it: it lifts this side's own
    // fingers in both copies of the game and leaves the other side's alone.
    Interceptor& interceptor = TheInterceptor();
    for (auto& [id, last] : seen)
        if (last && last->kind != EventKind::Up && last->kind != EventKind::Cancel) {
            if (interceptor) interceptor(id, EventKind::Cancel, last->pos);
            else Queue().push_back({id, EventKind::Cancel, last->pos});
        }
}

int Input::CancelCount() { return gCancelCount; }

void Input::Reset() {
    TheInterceptor() = nullptr;
    Queue().clear();
    Current().clear();
    gPrimaryDown = gPrimaryHeld = gPrimaryUp = false;
}

void Input::BeginFrame() {
    auto& cur = Current();
    // Touches that ended last frame are gone; the rest become stationary until they move.
    cur.erase(std::remove_if(cur.begin(), cur.end(),
                             [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
              cur.end());
    for (auto& t : cur) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto& q = Queue();
    std::vector<int> changed;
    std::deque<Event> later;
    while (!q.empty()) {
        Event e = q.front();
        q.pop_front();
        auto it = std::find_if(cur.begin(), cur.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        bool already = std::find(changed.begin(), changed.end(), e.id) != changed.end();
        if (e.kind == EventKind::Move && it != cur.end() && (it->phase == TouchPhase::Moved || it->phase == TouchPhase::Stationary)) {
            // Several moves in one frame fold into one.
            it->deltaPosition += e.pos - it->position;
            it->position = e.pos;
            if (it->deltaPosition.SqrLength() > 0) it->phase = TouchPhase::Moved;
            continue;
        }
        if (already) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EventKind::Down:
                if (it != cur.end()) {
                    later.push_back(e);  // still held: wait until it is lifted
                    continue;
                }
                cur.push_back({e.id, TouchPhase::Began, e.pos, {}});
                changed.push_back(e.id);
                break;
            case EventKind::Move:
                if (it == cur.end()) continue;  // a move of a touch that never began
                it->deltaPosition = e.pos - it->position;
                it->position = e.pos;
                it->phase = TouchPhase::Moved;
                break;
            case EventKind::Up:
            case EventKind::Cancel:
                if (it == cur.end()) continue;
                it->deltaPosition = e.pos - it->position;
                it->position = e.pos;
                it->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changed.push_back(e.id);
                break;
        }
    }
    q = std::move(later);

    // The primary pointer is the mouse while it is pressed, else the oldest finger down (the
    // list keeps the order touches began in), so the plain drag follows a finger too.
    if (!cur.empty()) gPrimaryId = FindTouch(0) ? 0 : cur.front().fingerId;
    const Touch* p = FindTouch(gPrimaryId);
    bool held = p != nullptr;
    gPrimaryDown = held && p->phase == TouchPhase::Began;
    gPrimaryUp = held && (p->phase == TouchPhase::Ended || p->phase == TouchPhase::Canceled);
    gPrimaryHeld = held && !gPrimaryUp;
    if (p) gPrimaryPos = p->position;
}

int Input::TouchCount() { return int(Current().size()); }
// The index must be below TouchCount(); the reference holds until the list next changes.
const Touch& Input::GetTouch(int index) { return Current()[size_t(index)]; }
const std::vector<Touch>& Input::Touches() { return Current(); }

const Touch* Input::FindTouch(int fingerId) {
    for (auto& t : Current())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButtonDown(int) { return gPrimaryDown; }
bool Input::GetMouseButton(int) { return gPrimaryHeld; }
bool Input::GetMouseButtonUp(int) { return gPrimaryUp; }
Vec2 Input::MousePosition() { return gPrimaryPos; }

}  // namespace kelvo
