/*
 * Queues injected key and text events and turns them into per-frame state on the first read of a
 * frame. Each state getter calls Sync, which does its work once per Time::frameCount, so later
 * reads in that frame agree. Events injected after that first read wait for the next frame.
 */
#include "platform/render/Keyboard.h"

#include <SDL.h>

#include <array>
#include <deque>

#include "platform/Time.h"

namespace kelvo {
namespace {

constexpr size_t kKeys = size_t(Key::Count);

struct Event {
    bool isText;
    Key key;
    bool down;
    bool repeat;
    std::string text;
};

struct KeyboardState {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::vector<Key> pressed;
    std::vector<std::string> text;
    std::deque<Event> queue;
    // Starts at -1 so that a read in frame 0 still syncs.
    int syncedFrame = -1;
    bool textInput = false;
};

KeyboardState& State() {
    static KeyboardState state;
    return state;
}

size_t Index(Key key) {
    // Key::Count falls back to slot 0, which stays false because InjectKey refuses Unknown.
    return size_t(key) < kKeys ? size_t(key) : 0;
}

}  // namespace

void Keyboard::InjectKey(Key key, bool down, bool repeat) {
    if (key == Key::Unknown || key == Key::Count) return;
    State().queue.push_back({false, key, down, repeat, {}});
}

void Keyboard::InjectText(std::string utf8) {
    if (utf8.empty()) return;
    State().queue.push_back({true, Key::Unknown, false, false, std::move(utf8)});
}

void Keyboard::Sync() {
    KeyboardState& s = State();
    // The first read in a frame applies what was queued before it; the window queues SDL's
    // events at the very start of the frame.
    if (s.syncedFrame == Time::frameCount) return;
    s.syncedFrame = Time::frameCount;
    s.down.fill(false);
    s.up.fill(false);
    s.pressed.clear();
    s.text.clear();
    for (Event& e : s.queue) {
        if (e.isText) {
            s.text.push_back(std::move(e.text));
            continue;
        }
        const size_t k = Index(e.key);
        if (e.down) {
            // Events apply in order, so a press and release queued together leave held false with
            // both down and up true. A second press of a held key counts in pressed only when
            // marked as a repeat.
            if (!s.held[k]) s.down[k] = true;
            if (!s.held[k] || e.repeat) s.pressed.push_back(e.key);
            s.held[k] = true;
        } else if (s.held[k]) {
            s.held[k] = false;
            s.up[k] = true;
        }
    }
    s.queue.clear();
}

bool Keyboard::GetKey(Key key) {
    Sync();
    return State().held[Index(key)];
}

bool Keyboard::GetKeyDown(Key key) {
    Sync();
    return State().down[Index(key)];
}

bool Keyboard::GetKeyUp(Key key) {
    Sync();
    return State().up[Index(key)];
}

const std::vector<Key>& Keyboard::KeysPressedThisFrame() {
    Sync();
    return State().pressed;
}

const std::vector<std::string>& Keyboard::TextInputEvents() {
    Sync();
    return State().text;
}

void Keyboard::SetTextInputActive(bool active) {
    State().textInput = active;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool Keyboard::TextInputActive() {
    return State().textInput;
}

void Keyboard::Reset() {
    KeyboardState& s = State();
    bool textInput = s.textInput;
    // This also resets syncedFrame, so the next read syncs again even within the same frame. The
    // text input flag survives because SDL's own text input is not touched here.
    s = KeyboardState{};
    s.textInput = textInput;
}

}  // namespace kelvo
