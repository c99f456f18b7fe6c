#pragma once
// Engine-internal: turns a text and its style into an ARGB surface with SDL_ttf.
#include "platform/render/TextCache.h"

struct SDL_Surface;

namespace kelvo {

struct TextRaster {
    /// New ARGB8888 surface owned by the caller; null when there is nothing to draw.
    SDL_Surface* surface = nullptr;
    int originX = 0, originY = 0;
    int blockWidth = 0, blockHeight = 0;
};

/// Lays out and renders the text: colour spans recoloured in place, lines aligned, outline or
/// shadow composited underneath.
TextRaster RasterizeText(const TextKey& key);

}  // namespace kelvo
