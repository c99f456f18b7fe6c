/*
 * Turns the engine's awoken drawables into one frame, in a window or on a memory surface. Draw
 * calls RenderFrame and then presents; RenderFrame refreshes the target, picks the view, sorts the
 * drawables and lets each paint through the shared painter. EnsureTarget comes first on every path
 * that touches pixels, because it rebinds the painter and text cache when the window's SDL
 * renderer has been replaced. Screenshot builds on ReadFrame, which reports failure as an image
 * without pixels.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Window.h"

namespace kelvo {

std::vector<std::string> Renderer::DefaultSortingLayers() {
    return {"Background", "Default", "Character", "Bow", "Arrow", "Effect", "WorldUI", "UI"};
}

Renderer::Renderer(Window& window, int order) : window_(&window) {
    SetSortingLayers(DefaultSortingLayers());
    // The stored generation starts at -1, so a window reporting any other number gets the painter
    // and text cache bound here.
    EnsureTarget();
    Engine::Get().AddSystem(this, order);
}

Renderer::Renderer(int width, int height, int order) {
    SetSortingLayers(DefaultSortingLayers());
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // A plain memory surface and SDL's software renderer: no video subsystem, no display.
    // No alpha channel: SDL's text blits would otherwise leave the frame a little translucent.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    // Construction still completes after a failure: sdl_ stays null, EnsureTarget then returns
    // false and RenderFrame does nothing.
    if (!sdl_)
        Log::Error("offscreen drawing of ", width_, "x", height_, " cannot start (", SDL_GetError(),
                   ")");
    texts_.SetRenderer(sdl_);
    painter_.Bind(sdl_, surface_, &texts_);
    Engine::Get().AddSystem(this, order);
}

Renderer::~Renderer() {
    Engine::Get().RemoveSystem(this);
    texts_.Clear();  // textures go before their renderer
    painter_.Bind(nullptr, nullptr, nullptr);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    // The surface goes last because the software renderer draws into its memory.
    if (surface_) SDL_FreeSurface(surface_);
}

bool Renderer::IsSoftware() const {
    return window_ ? window_->IsSoftware() : true;
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    layers_ = std::move(names);
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    // A list without "Default" sends unknown names to index 0, the backmost layer; with the
    // default list they go to index 1. Warnings start afresh, since they referred to the old list.
    defaultLayer_ = it == layers_.end() ? 0 : int(it - layers_.begin());
    warnedLayers_.clear();
}

int Renderer::SortingLayerIndex(std::string_view name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return int(i);
    if (warnedLayers_.find(name) == warnedLayers_.end()) {
        warnedLayers_.emplace(name);
        Log::Warn("sorting layer \"", name, "\" is unknown; drawn as \"Default\"");
    }
    return defaultLayer_;
}

bool Renderer::EnsureTarget() {
    if (!window_) return sdl_ != nullptr;
    SDL_Renderer* r = window_->SdlRenderer();
    if (!r) return false;
    if (windowGeneration_ != window_->RendererGeneration()) {
        // A rebuilt renderer (resize in software, lost device) takes its textures with it.
        windowGeneration_ = window_->RendererGeneration();
        texts_.Clear();
        texts_.SetRenderer(r);
        painter_.Bind(r, window_->DirectSurface(), &texts_);
    }
    // The size is asked for on each call, so a resize shows up without a new generation. A zero
    // width or height makes the caller skip the frame.
    if (SDL_GetRendererOutputSize(r, &width_, &height_) != 0) {
        width_ = window_->Width();
        height_ = window_->Height();
    }
    return width_ > 0 && height_ > 0;
}

void Renderer::Draw() {
    RenderFrame();
    // Nothing is presented until a first frame has been completed.
    if (window_ && framesRendered_ > 0) window_->Present();
}

void Renderer::RenderFrame() {
    if (!EnsureTarget()) return;
    Camera* camera = Camera::main();
    Mat23 view;
    if (camera) {
        view = camera->WorldToPixelMatrix(width_, height_);
    } else {
        // No camera yet (a loading scene): the origin in the middle, ten units tall.
        const float ppu = float(height_) / 10.0f;
        // At 1600x720 one unit is 72 pixels, so world (1, 2) lands on pixel (872, 216); the
        // negative scale turns y up into y down.
        view = {ppu, 0, 0, -ppu, float(width_) * 0.5f, float(height_) * 0.5f};
    }
    painter_.Begin(view, width_, height_);
    painter_.SetMirroredFrame(camera && camera->mirrorX);
    painter_.Clear(camera ? camera->backgroundColor : Color::Black());

    sorted_.clear();
    int sequence = 0;
    for (Drawable* d : Engine::Get().FindAll<Drawable>())
        // A scene loading in the background (its objects not yet woken) is not seen before it
        // becomes active.
        if (d->HasAwoken()) sorted_.push_back({SortingLayerIndex(d->sortingLayer), d->orderInLayer, sequence++, d});
    // Layer outranks order: with the default layers, an "Arrow" item of order 0 covers a "Bow"
    // item of order 50. std::sort is not stable, so the sequence number settles ties and keeps
    // equal items from swapping between frames.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortItem& a, const SortItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (const SortItem& item : sorted_) {
        try {
            item.drawable->Draw(painter_);
        } catch (const std::exception& e) {
            // A broken drawable costs its own picture, never the frame.
            if (drawErrors_++ < 10)
                Log::Error("drawing \"", item.drawable->node->name, "\" failed: ", e.what());
        }
    }
    painter_.End();
    // Copied after End, which still draws the last batch.
    stats_.drawables = int(sorted_.size());
    stats_.painter = painter_.FrameStats();
    ++framesRendered_;
}

Renderer::Image Renderer::ReadFrame() {
    Image image;
    // An accelerated back buffer has no dependable content after presenting, so the frame is drawn
    // again before it is read.
    const bool accelerated = window_ && !window_->DirectSurface() && !window_->IsSoftware();
    if (framesRendered_ == 0 || accelerated) RenderFrame();
    if (!EnsureTarget()) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.assign(size_t(width_) * size_t(height_), 0);
    SDL_Surface* source = window_ ? window_->DirectSurface() : surface_;
    if (source) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return {};
        // The surface's own size replaces the one from EnsureTarget, so the copy below matches the
        // memory it reads.
        image.width = argb->w;
        image.height = argb->h;
        image.pixels.assign(size_t(argb->w) * size_t(argb->h), 0);
        // Copied row by row because pitch, the bytes per surface row, may exceed width * 4, while
        // the image is tightly packed.
        for (int y = 0; y < argb->h; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(
                            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch),
                        argb->w, image.pixels.begin() + ptrdiff_t(y) * argb->w);
        SDL_FreeSurface(argb);
        return image;
    }
    // Only a window without a direct surface gets here: offscreen, EnsureTarget passes only when
    // surface_ exists.
    if (SDL_RenderReadPixels(window_->SdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             image.pixels.data(), width_ * 4) != 0) {
        Log::Error("the frame cannot be read back (", SDL_GetError(), ")");
        return {};
    }
    return image;
}

bool Renderer::Screenshot(const std::string& path) {
    Image image = ReadFrame();
    if (image.pixels.empty()) {
        Log::Error("screenshot \"", path, "\" not written: nothing was drawn");
        return false;
    }
    // This surface borrows the image's pixels without copying, so image must outlive it. The
    // format ignores the top byte, which makes the PNG opaque whatever alpha was read back.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGB888);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot \"", path, "\" cannot be written (", SDL_GetError(), ")");
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace kelvo
