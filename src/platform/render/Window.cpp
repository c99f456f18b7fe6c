/*
 * Opens one SDL window with an accelerated or software renderer and turns SDL events into touches,
 * keys, text, pause and focus notifications, and a quit flag. Events come in through PollEvents or
 * WaitForEvents, and both pass them to HandleEvent. Resizes and fullscreen switches go through
 * UpdateSize, which sets the pixel size and the point-to-pixel scale that the mouse code relies
 * on. When drawing goes into the window surface, those same changes rebuild the renderer in the
 * middle of event handling. Renderer pointers must therefore be read again, and textures made
 * again, once the generation counter has moved.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/Keyboard.h"

namespace kelvo {
namespace {

// Letters, digits and function keys are mapped by offset, so Key must keep A to Z, Num0 to Num9
// and F1 to F12 consecutive and in SDL's order. For example, SDLK_c is SDLK_a + 2 and becomes
// Key::A + 2. Keypad variants handled below fold into their main key.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
        // Plus and equals count as one key, so a zoom-style shortcut need not care about shift or
        // the keypad.
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return Key::Equals;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options) {
    // One finger must not also arrive as the mouse (or the mouse as a finger).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("no window can be opened (", SDL_GetError(), ")");
        return nullptr;
    }
    // From here on an early return destroys the Window, whose destructor undoes the subsystem
    // init. The failed init above returns before a Window exists, so nothing is undone that never
    // succeeded.
    std::unique_ptr<Window> w(new Window());
    // Both coordinates are needed; with only one of them set the window is centred.
    const bool placed = options.x && options.y;
    w->window_ = SDL_CreateWindow(
        options.title.c_str(), placed ? *options.x : int(SDL_WINDOWPOS_CENTERED),
        placed ? *options.y : int(SDL_WINDOWPOS_CENTERED), options.width, options.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!w->window_) {
        Log::Error("no window can be opened (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_GetWindowSize(w->window_, &w->width_, &w->height_);
    // Software is the fallback when the accelerated attempt fails, and the first choice when
    // forced. Vsync is passed as false there because the software path does not use it.
    if (options.forceSoftware || !w->CreateRenderer(true, options.vsync)) {
        if (!w->CreateRenderer(false, false)) {
            Log::Error("the window has no renderer (", SDL_GetError(), ")");
            return nullptr;
        }
    }
    // Opening a window and giving it a renderer may hide and show it again: that is no trip to
    // the background, so the window's opening events are dropped (its size was read above).
    SDL_PumpEvents();
    // Flushing only removes what is already queued, hence the pump just before it.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // The requested size is stored first because NoteWindowedPlace returns early for a window
    // opened in fullscreen. Leaving fullscreen later then still has a size to go back to.
    w->windowed_.width = options.width;
    w->windowed_.height = options.height;
    if (placed) {
        w->windowed_.x = options.x;
        w->windowed_.y = options.y;
    }
    w->NoteWindowedPlace();
    w->UpdateSize();
    Keyboard::Reset();
    // Cancels counted before this window existed must not look new to HandleEvent.
    w->seenCancels_ = Input::CancelCount();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    Log::Info("drawing with SDL's ", info.name ? info.name : "?", " renderer",
              w->software_ ? " (software)" : "");
    return w;
}

// The hook holds a raw pointer to this window, so it is removed first. The renderer goes before
// the window it draws to, and the subsystems last.
Window::~Window() {
    if (hookInstalled_) Engine::Get().pollInput = nullptr;
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Expects no live renderer: callers run DestroyRenderer first, or the earlier attempt left the
// pointer null. The generation rises only on success, which tells holders of textures that theirs
// are gone.
bool Window::CreateRenderer(bool accelerated, bool vsync) {
    if (accelerated) {
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer_) {
            Log::Warn("no accelerated renderer (", SDL_GetError(), "); drawing in software");
            return false;
        }
        software_ = onWindowSurface_ = false;
        surface_ = nullptr;
        ++generation_;
        return true;
    }
    // Drawing straight into the window surface lets the painter fill it itself.
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Decides how Present shows a frame and whether a resize must rebuild the renderer.
    onWindowSurface_ = renderer_ != nullptr;
    if (!renderer_) {
        surface_ = nullptr;
        // SDL's own software renderer manages its target itself, so surface_ stays null and
        // presenting goes through SDL_RenderPresent.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return false;
    software_ = true;
    ++generation_;
    return true;
}

void Window::DestroyRenderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // Only the pointer is dropped: the window surface belongs to the SDL window and must not be
    // freed here.
    surface_ = nullptr;
}

void Window::InstallInputHook() {
    Engine::Get().pollInput = [this] { PollEvents(); };
    hookInstalled_ = true;
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Window::Present() {
    // A renderer made on a bare surface knows no window, so the finished surface has to be copied
    // to the screen explicitly.
    if (onWindowSurface_)
        SDL_UpdateWindowSurface(window_);
    else if (renderer_)
        SDL_RenderPresent(renderer_);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::HandleLifecycleEvent(uint8_t windowEvent) {
    Engine& engine = Engine::Get();
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SendApplicationFocus(true);
            break;
        // A window can report both minimised and hidden; each report is passed on, without
        // filtering repeats.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            engine.SendApplicationPause(true);
            break;
        // Some desktops bring a minimised window back maximised rather than restored.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            engine.SendApplicationPause(false);
            break;
        default:
            break;
    }
}

void Window::UpdateSize() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    int w = pointsW, h = pointsH;
    // Falls back to the size in points, giving a scale of 1, when there is no renderer, the query
    // fails or the output is empty.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = pointsW;
        h = pointsH;
    }
    width_ = w;
    height_ = h;
    // With 1600 points across and 3200 drawn pixels the scale is 2. A zero point size gives 1
    // instead of a division by zero.
    pixelsPerPointX_ = pointsW > 0 ? float(w) / float(pointsW) : 1.0f;
    pixelsPerPointY_ = pointsH > 0 ? float(h) / float(pointsH) : 1.0f;
    Input::screenWidth = width_;
    Input::screenHeight = height_;
}

void Window::NoteWindowedPlace() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // Minimised and maximised windows are skipped too, so the last ordinary size and place
    // survive. Desktop fullscreen contains the SDL_WINDOW_FULLSCREEN bit, so this test catches it.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    windowed_.x = x;
    windowed_.y = y;
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    // Must come before the switch; afterwards the fullscreen flag would make it return without
    // noting anything.
    if (fullscreen) NoteWindowedPlace();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("the window cannot ", fullscreen ? "fill the screen" : "leave fullscreen", " (",
                  SDL_GetError(), ")");
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        // The place is unknown if the window opened in fullscreen without a given position; the
        // system then chooses.
        if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
    }
    // The size event follows from the system; the drawn size is read at once all the same.
    if (onWindowSurface_) {
        // The window surface is invalid once the size changes, so the renderer built on it is
        // replaced before the size is read.
        DestroyRenderer();
        if (!CreateRenderer(false, false))
            Log::Error("the window lost its renderer (", SDL_GetError(), ")");
    }
    UpdateSize();
    Log::Info(fullscreen ? "the game fills the screen" : "the game plays in a window");
}

WindowSettings Window::Settings() const {
    // The stored copy holds only the windowed size and place; the fullscreen flag is asked of SDL
    // at the time of the call.
    WindowSettings s = windowed_;
    s.fullscreen = IsFullscreen();
    return s;
}

void Window::WaitForEvents(int milliseconds) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, milliseconds)) {
        // Waiting has already taken this event off the queue, so PollEvents would not see it
        // again. On a timeout nothing is handled.
        HandleEvent(e);
        PollEvents();
    }
}

void Window::HandleEvent(const SDL_Event& e) {
    // The engine cancelled every touch (focus lost, gone to the background): the buttons and
    // fingers held until then are let go here too, so the next press is a fresh one.
    if (Input::CancelCount() != seenCancels_) {
        seenCancels_ = Input::CancelCount();
        mouseDown_ = false;
        // A finger still resting on the screen is now unknown, so its later motion and release are
        // ignored until it touches down again.
        fingers_.clear();
    }
    const float h = float(height_);
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                // Only sets the flag; the window stays open until its owner destroys it.
                quit_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The old window surface is gone with the old size.
                if (onWindowSurface_) {
                    DestroyRenderer();
                    if (!CreateRenderer(false, false))
                        Log::Error("the window lost its renderer (", SDL_GetError(), ")");
                }
                UpdateSize();
                NoteWindowedPlace();
            } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                NoteWindowedPlace();
            } else {
                HandleLifecycleEvent(e.window.event);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Engine::Get().SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Engine::Get().SendApplicationPause(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer object survives a device reset but its textures do not, so this counts
            // like a rebuild.
            ++generation_;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseX_ = float(e.button.x) * pixelsPerPointX_;
            // SDL counts y down from the top in points, touches count up from the bottom in
            // pixels. With a height of 1440 and a scale of 2, y = 100 becomes 1440 - 200 = 1240.
            mouseY_ = h - float(e.button.y) * pixelsPerPointY_;
            if (!mouseDown_) Input::Inject(0, Input::EventKind::Down, {mouseX_, mouseY_});
            mouseDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseX_ = float(e.motion.x) * pixelsPerPointX_;
            mouseY_ = h - float(e.motion.y) * pixelsPerPointY_;
            // Without the button held only the stored position changes; hovering sends no touch.
            if (mouseDown_) Input::Inject(0, Input::EventKind::Move, {mouseX_, mouseY_});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseX_ = float(e.button.x) * pixelsPerPointX_;
            mouseY_ = h - float(e.button.y) * pixelsPerPointY_;
            Input::Inject(0, Input::EventKind::Up, {mouseX_, mouseY_});
            mouseDown_ = false;
            break;
        case SDL_FINGERDOWN: {
            // The lowest free id, so ids stay small however many fingers come and go.
            int id = 1;
            // With ids 1 and 3 held, 1 is taken and 2 is free, so the new finger gets 2. Id 0 is
            // left to the mouse.
            while (true) {
                bool taken = false;
                for (auto& [sdlId, f] : fingers_) taken = taken || f.id == id;
                if (!taken) break;
                ++id;
            }
            // Finger positions arrive as fractions of the window, so they scale by the pixel size
            // rather than by pixels per point. At a height of 720, y = 0.25 becomes 0.75 * 720 =
            // 540.
            Finger f{id, e.tfinger.x * float(width_), (1 - e.tfinger.y) * h};
            fingers_[int64_t(e.tfinger.fingerId)] = f;
            Input::Inject(f.id, Input::EventKind::Down, {f.x, f.y});
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(int64_t(e.tfinger.fingerId));
            if (it == fingers_.end()) break;
            it->second.x = e.tfinger.x * float(width_);
            it->second.y = (1 - e.tfinger.y) * h;
            const bool up = e.type == SDL_FINGERUP;
            Input::Inject(it->second.id, up ? Input::EventKind::Up : Input::EventKind::Move,
                          {it->second.x, it->second.y});
            // Erased after the Up is sent, since that call still reads the entry. This also frees
            // the id for the next finger.
            if (up) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are excluded, or holding the keys would keep flipping the mode. The key
            // press is still reported to Keyboard below.
            if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT))))
                ToggleFullscreen();
            Keyboard::InjectKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                                e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            Keyboard::InjectText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace kelvo
