#pragma once
// Fills triangles straight into a 32-bit ARGB surface, one span per pixel row. SDL's software
// renderer walks each triangle's whole bounding box and builds a temporary surface for every
// translucent one; this walks only the covered pixels and blends in place.
//
// Coverage is sampled at pixel centres with a top-left rule, so triangles sharing an edge never
// both fill a pixel (translucent fans show no seams).
#include <cstdint>

#include "platform/render/Painter.h"

struct SDL_Surface;

namespace kelvo {

/// Fills triangles and convex polygons straight into a 32-bit surface.
class SoftwareRasterizer {
public:
    /// Targets a surface in ARGB8888 or XRGB8888; false (and no target) for any other format.
    bool SetTarget(SDL_Surface* surface);
    bool HasTarget() const { return pixels_ != nullptr; }
    /// Pixels outside [x0, x1) x [y0, y1) are left alone.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();
    /// Index triples into `vertices` (pixel space, non-premultiplied colours, blended over).
    void FillTriangles(const PainterVertex* vertices, const int* indices, int indexCount);
    /// A convex polygon (pixel space, either winding) in one colour: the same pixels as a fan of
    /// its triangles, walked once per row instead of once per triangle.
    void FillConvex(const Vec2* points, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Fills the clip area with one opaque colour (0xAARRGGBB).
    void Clear(uint32_t argb);

private:
    void FillTriangle(const PainterVertex* a, const PainterVertex* b, const PainterVertex* c);
    uint32_t* pixels_ = nullptr;
    int pitch_ = 0;  // in pixels
    int width_ = 0, height_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace kelvo
