#pragma once
// Keys and typed text. The window feeds SDL's key and text events in at the start of each frame;
// tests inject the same events between frames. A frame sees every event queued before it was
// first read, so an event never shows up in the middle of a frame.
#include <string>
#include <vector>

namespace kelvo {

/// A key by what it means, not where it sits.
// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Backspace, Tab, Delete,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};
// clang-format on

/// Key state and typed text of the current frame.
class Keyboard {
public:
    /// Queues a key change; `repeat` marks a key held long enough to auto-repeat (text editing).
    static void InjectKey(Key key, bool down, bool repeat = false);
    /// Queues typed text (UTF-8, what the keyboard or an input method produced).
    static void InjectText(std::string utf8);

    /// Held down now.
    static bool GetKey(Key key);
    /// Pressed this frame (auto-repeats excluded).
    static bool GetKeyDown(Key key);
    /// Released this frame.
    static bool GetKeyUp(Key key);
    /// Keys pressed this frame in order, auto-repeats included (what a text field edits with).
    static const std::vector<Key>& KeysPressedThisFrame();
    /// Text typed this frame, one entry per input event.
    static const std::vector<std::string>& TextInputEvents();

    /// Asks the platform for text input (on phones this shows the on-screen keyboard).
    static void SetTextInputActive(bool active);
    static bool TextInputActive();
    /// Forgets every key and queued event (tests; a new window).
    static void Reset();

private:
    static void Sync();
};

}  // namespace kelvo
