#pragma once
// The draw phase: collects every active Drawable, sorts them by sorting layer, order in layer and
// creation order, and draws them through the main camera, into the window or offscreen.
//
//   Renderer renderer(*window);                 // joins the engine's draw phase
//   auto shot = std::make_unique<Renderer>(1600, 720);   // headless: a software surface
//   Engine::Get().Frame(dt, true);  shot->Screenshot("last.png");
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Painter.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace kelvo {

class Drawable;
class Window;

/// The draw phase of the engine, into a window or an offscreen surface.
class Renderer : public EngineSystem {
public:
    /// Draws into the window every rendered frame; destroy the renderer before the window.
    explicit Renderer(Window& window, int order = 1000);
    /// Offscreen: draws into a software surface of this size; needs no display.
    Renderer(int width, int height, int order = 1000);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draw phase: renders the frame and shows it in the window.
    void Draw() override;
    /// Renders the current state without showing it.
    void RenderFrame();

    /// Pixels of the last frame, 0xAARRGGBB, rows from the top.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    };
    /// The last frame (rendered now if none was); an accelerated window renders the current
    /// state again, which is the last frame since drawing changes nothing.
    Image ReadFrame();
    /// Writes the last frame as a PNG; false (with an error line) when it cannot.
    bool Screenshot(const std::string& path);

    /// Sorting layers from back to front.
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return layers_; }
    /// Position of a layer in the list; unknown names count as "Default" (warned once).
    int SortingLayerIndex(std::string_view name);
    static std::vector<std::string> DefaultSortingLayers();

    /// The output exists (false when offscreen drawing could not start).
    bool IsReady() const { return sdl_ != nullptr || window_ != nullptr; }
    bool IsOffscreen() const { return window_ == nullptr; }
    bool IsSoftware() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The painter and text cache the frame is drawn with.
    Painter& GetPainter() { return painter_; }
    TextCache& Texts() { return texts_; }

    /// What the last frame drew.
    struct FrameStats {
        int drawables = 0;
        Painter::Stats painter;
    };
    const FrameStats& LastFrameStats() const { return stats_; }

private:
    bool EnsureTarget();

    Window* window_ = nullptr;
    int windowGeneration_ = -1;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    SDL_Renderer* sdl_ = nullptr;     // offscreen only
    int width_ = 0, height_ = 0;
    int framesRendered_ = 0;
    Painter painter_;
    TextCache texts_;
    std::vector<std::string> layers_;
    int defaultLayer_ = 0;
    std::set<std::string, std::less<>> warnedLayers_;
    int drawErrors_ = 0;
    struct SortItem {
        int layer, order, sequence;
        const Drawable* drawable;
    };
    std::vector<SortItem> sorted_;
    FrameStats stats_;
};

}  // namespace kelvo
