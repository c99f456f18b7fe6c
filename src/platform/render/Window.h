#pragma once
// The desktop window: SDL window and renderer (accelerated, else software), the event pump that
// turns the mouse (touch 0) and fingers (ids 1+) into touches, keys and text, and quit requests.
//
//   auto window = Window::Open();          // nullptr when there is no display
//   window->InstallInputHook();            // polls SDL at the start of every frame
//   Renderer renderer(*window);
//   while (!window->ShouldQuit()) Engine::Get().Frame(dt, true);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/WindowSettings.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace kelvo {

/// The game's desktop window and its event pump.
class Window {
public:
    /// Defaults: "Kelvo", 1600 x 720, vsync, accelerated if the machine has it.
    struct Options {
        std::string title = "Kelvo";
        int width = 1600;
        int height = 720;
        bool vsync = true;
        /// Skips the accelerated renderer (slow machines, tests).
        bool forceSoftware = false;
        /// Opens filling the screen (desktop fullscreen, at the screen's own resolution).
        bool fullscreen = false;
        /// Where the window's top-left corner goes, in screen points; unset: centred.
        std::optional<int> x, y;
    };

    /// Opens the window and its renderer; nullptr (with an error line) when there is no display.
    static std::unique_ptr<Window> Open(const Options& options);
    static std::unique_ptr<Window> Open() { return Open(Options{}); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Makes the engine poll this window at the start of every frame.
    void InstallInputHook();
    /// Pumps SDL's events: touches, keys, text, resizes and quit.
    void PollEvents();
    /// Sleeps until an event comes (at most `milliseconds`), then pumps them all: the loop of a
    /// game in the background, which draws nothing and spends no time.
    void WaitForEvents(int milliseconds);
    /// The player closed the window (or RequestQuit was called).
    bool ShouldQuit() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    /// Size in drawn pixels (kept current on resizes, as is Input's screen size). On a
    /// high-DPI screen this is more than the window's size in screen points.
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Fills the screen (desktop fullscreen) or goes back to the window it was. F11 and
    /// Alt+Enter toggle it.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;
    /// What to remember of the window: fullscreen or not, and the windowed size and place.
    WindowSettings Settings() const;
    /// Drawing in software (no accelerated renderer, or forced).
    bool IsSoftware() const { return software_; }
    /// The SDL objects, for engine code that needs them.
    SDL_Window* SdlWindow() const { return window_; }
    SDL_Renderer* SdlRenderer() const { return renderer_; }
    /// The window surface software drawing writes straight into; nullptr when accelerated.
    SDL_Surface* DirectSurface() const { return surface_; }
    /// Changes whenever the renderer is rebuilt; textures made for the old one are gone.
    int RendererGeneration() const { return generation_; }
    /// Shows the frame drawn since the last Present.
    void Present();
    /// Replaces the title bar text.
    void SetTitle(const std::string& title);

private:
    Window() = default;
    bool CreateRenderer(bool accelerated, bool vsync);
    void DestroyRenderer();
    void HandleEvent(const SDL_Event& e);
    /// Minimise, hide, restore and focus: the engine's pause and focus notifications.
    void HandleLifecycleEvent(uint8_t windowEvent);
    /// Reads the drawn size and the screen-point scale after a resize or fullscreen switch.
    void UpdateSize();
    /// Notes the windowed size and place, to be remembered (nothing while fullscreen).
    void NoteWindowedPlace();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    bool onWindowSurface_ = false;
    bool quit_ = false;
    bool hookInstalled_ = false;
    bool mouseDown_ = false;
    int width_ = 0, height_ = 0;
    int generation_ = 0;
    int seenCancels_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
    /// Drawn pixels per screen point (mouse events come in points).
    float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
    WindowSettings windowed_;
    struct Finger {
        int id;
        float x, y;
    };
    /// SDL finger ids to our touch ids (1 and up; 0 is the mouse).
    std::map<int64_t, Finger> fingers_;
};

}  // namespace kelvo
