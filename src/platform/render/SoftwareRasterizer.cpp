/*
 * Fills convex polygons and triangles straight into the 32-bit pixels of an SDL surface. SetTarget
 * must succeed first, since without a target the drawing calls return at once. Both fillers go row
 * by row, find where the edges cross the row's centre, cut that span to the clip rectangle and
 * hand it to FillSpan, which copies or blends. A pixel belongs to a shape when its centre lies in
 * a half-open range, so neighbours sharing an edge neither overlap nor leave a gap.
 */
#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// A colour ready to be blended over many pixels: red/blue and green pre-multiplied by alpha.
struct BlendSource {
    // Red sits in bits 16 to 31 and blue in bits 0 to 15, so one multiplication handles both.
    uint32_t rb;
    uint32_t g;
    uint32_t a;
    uint32_t inv;
};

BlendSource MakeSource(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Stretches 0..255 to 0..256 so that blending can shift by 8 instead of dividing by 255: 127
    // stays 127, 128 becomes 129 and 255 becomes 256.
    uint32_t a256 = a + (a >> 7);
    return {((r << 16) | b) * a256, (g << 8) * a256, a, 256 - a256};
}

// The two weights sum to 256, so a channel reaches at most 255 * 256 = 65280 and cannot carry into
// its neighbour. White at alpha 128 over black gives 255 * 129 >> 8 = 128.
inline uint32_t Blend(uint32_t dst, const BlendSource& s) {
    uint32_t rb = (((dst & 0xFF00FFu) * s.inv + s.rb) >> 8) & 0xFF00FFu;
    uint32_t g = (((dst & 0x00FF00u) * s.inv + s.g) >> 8) & 0x00FF00u;
    // Keeps an opaque frame opaque: screenshots must not turn translucent where shapes blend.
    uint32_t da = dst >> 24;
    // Multiplying by 257, adding 32768 and shifting by 16 is a rounded division by 255. Alpha 128
    // over 0 gives 128, and anything over 255 stays 255.
    uint32_t a = 255u - (((255u - s.a) * (255u - da) * 257u + 32768u) >> 16);
    return (a << 24) | rb | g;
}

// Covers [xs, xe) and does no clipping; callers must pass columns already inside the row.
inline void FillSpan(uint32_t* row, int xs, int xe, uint32_t r, uint32_t g, uint32_t b,
                     uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        std::fill(row + xs, row + xe, 0xFF000000u | (r << 16) | (g << 8) | b);
        return;
    }
    BlendSource s = MakeSource(r, g, b, a);
    for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], s);
}

// Interpolated colours can land slightly outside the range, so they are clamped before rounding to
// nearest.
inline uint32_t ToChannel(float v) {
    return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

bool SoftwareRasterizer::SetTarget(SDL_Surface* surface) {
    // Cleared first, so a rejected surface leaves drawing switched off rather than aimed at the
    // previous target.
    pixels_ = nullptr;
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return false;
    Uint32 f = surface->format->format;
    // Both formats keep red, green and blue in the same bits; they differ in whether the top byte
    // is alpha.
    if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return false;
    pixels_ = static_cast<uint32_t*>(surface->pixels);
    // SDL gives the pitch in bytes, while rows are stepped in 32-bit pixels. It may exceed the
    // width.
    pitch_ = surface->pitch / 4;
    width_ = surface->w;
    height_ = surface->h;
    ResetClip();
    return true;
}

void SoftwareRasterizer::SetClip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::clamp(x0, 0, width_);
    clipY0_ = std::clamp(y0, 0, height_);
    // The far edges are clamped from the near ones up, so a reversed rectangle becomes empty: x
    // from 50 to 20 on a 100-wide target gives [50, 50).
    clipX1_ = std::clamp(x1, clipX0_, width_);
    clipY1_ = std::clamp(y1, clipY0_, height_);
}

void SoftwareRasterizer::ResetClip() {
    SetClip(0, 0, width_, height_);
}

// Overwrites without blending, and only inside the clip rectangle.
void SoftwareRasterizer::Clear(uint32_t argb) {
    if (!pixels_) return;
    for (int y = clipY0_; y < clipY1_; ++y) {
        uint32_t* row = pixels_ + size_t(y) * size_t(pitch_);
        std::fill(row + clipX0_, row + clipX1_, argb);
    }
}

// The points may run either way round but must form a convex outline, because each row gets a
// single span between two edges.
void SoftwareRasterizer::FillConvex(const Vec2* p, int n, uint8_t r, uint8_t g, uint8_t b,
                                    uint8_t a) {
    if (!pixels_ || n < 3 || a == 0) return;
    int top = 0, bottom = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return;
        if (p[i].y < p[top].y) top = i;
        if (p[i].y > p[bottom].y) bottom = i;
    }
    // ceil(y - 0.5) is the first row whose centre is at or below y: 2.3 gives row 2 (centre 2.5),
    // 2.6 gives row 3. Used for the bottom too, it makes that end exclusive.
    const float fyStart = std::max(float(clipY0_), std::ceil(p[top].y - 0.5f));
    const float fyEnd = std::min(float(clipY1_), std::ceil(p[bottom].y - 0.5f));
    if (!(fyStart < fyEnd)) return;
    // Two chains run from the top vertex to the bottom one, one each way round.
    struct Chain {
        int from, to, step;
        float slope;
    };
    auto setSlope = [&](Chain& c) {
        const float dy = p[c.to].y - p[c.from].y;
        // A horizontal edge gets slope 0 to avoid dividing by zero.
        c.slope = dy > 0 ? (p[c.to].x - p[c.from].x) / dy : 0.0f;
    };
    auto advance = [&](Chain& c, float yc) {
        bool moved = false;
        // Several short edges may end before one row centre, so this loops; stopping at `bottom`
        // keeps a chain from climbing the other side.
        while (c.from != bottom && p[c.to].y <= yc) {
            c.from = c.to;
            // Adding n keeps the index non-negative when the step is -1.
            c.to = (c.to + c.step + n) % n;
            moved = true;
        }
        if (moved) setSlope(c);
    };
    Chain a1{top, (top + 1) % n, 1, 0}, a2{top, (top + n - 1) % n, -1, 0};
    setSlope(a1);
    setSlope(a2);
    const float fx0 = float(clipX0_), fx1 = float(clipX1_);
    for (int y = int(fyStart), yEnd = int(fyEnd); y < yEnd; ++y) {
        const float yc = float(y) + 0.5f;
        advance(a1, yc);
        advance(a2, yc);
        // Same formula as the triangle filler, so shapes of either kind meet without gaps.
        const float xa = p[a1.from].x + (yc - p[a1.from].y) * a1.slope;
        const float xb = p[a2.from].x + (yc - p[a2.from].y) * a2.slope;
        const float fxs = std::max(fx0, std::ceil(std::min(xa, xb) - 0.5f));
        const float fxe = std::min(fx1, std::ceil(std::max(xa, xb) - 0.5f));
        if (!(fxs < fxe)) continue;
        FillSpan(pixels_ + size_t(y) * size_t(pitch_), int(fxs), int(fxe), r, g, b, a);
    }
}

void SoftwareRasterizer::FillTriangles(const PainterVertex* vertices, const int* indices,
                                       int indexCount) {
    if (!pixels_) return;
    // One or two leftover indices at the end are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3)
        FillTriangle(&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]);
}

void SoftwareRasterizer::FillTriangle(const PainterVertex* v0, const PainterVertex* v1,
                                      const PainterVertex* v2) {
    // Sorts the local pointers by height, v0 uppermost; the caller's vertices do not move.
    if (v1->y < v0->y) std::swap(v0, v1);
    if (v2->y < v0->y) std::swap(v0, v2);
    if (v2->y < v1->y) std::swap(v1, v2);
    const float x0 = v0->x, y0 = v0->y, x1 = v1->x, y1 = v1->y, x2 = v2->x, y2 = v2->y;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
        !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Twice the signed area. Its sign depends on the winding and cancels in the gradients below;
    // near-zero values are rejected because those gradients divide by it.
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (std::fabs(area) < 1e-6f) return;

    // Rows whose centres lie in [y0, y2); clamped as floats first so far-off shapes stay defined.
    const float fyStart = std::max(float(clipY0_), std::ceil(y0 - 0.5f));
    const float fyEnd = std::min(float(clipY1_), std::ceil(y2 - 0.5f));
    if (!(fyStart < fyEnd)) return;
    const int yStart = int(fyStart), yEnd = int(fyEnd);

    // Every edge is walked from its upper end, so two triangles sharing it agree to the bit.
    const float slopeLong = (x2 - x0) / (y2 - y0);
    // With a flat top, no row centre lies above y1, so slopeTop goes unused; with a flat bottom
    // the same holds for slopeBottom.
    const float slopeTop = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0f;
    const float slopeBottom = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.0f;

    bool uniform = v0->r == v1->r && v0->r == v2->r && v0->g == v1->g && v0->g == v2->g &&
                   v0->b == v1->b && v0->b == v2->b && v0->a == v1->a && v0->a == v2->a;
    // A sliver too thin to carry a gradient takes its first vertex's colour.
    if (!uniform && std::fabs(area) < 0.5f) uniform = true;

    float c0[4] = {float(v0->r), float(v0->g), float(v0->b), float(v0->a)};
    float dcdx[4] = {0, 0, 0, 0}, dcdy[4] = {0, 0, 0, 0};
    float maxDx = 0;
    if (!uniform) {
        const float c1[4] = {float(v1->r), float(v1->g), float(v1->b), float(v1->a)};
        const float c2[4] = {float(v2->r), float(v2->g), float(v2->b), float(v2->a)};
        for (int k = 0; k < 4; ++k) {
            float d1 = c1[k] - c0[k], d2 = c2[k] - c0[k];
            // Solves for the change per pixel that fits all three corners. For (0,0), (10,0),
            // (0,10) with red 0, 100, 0 the area is 100, so dcdx is 100 * 10 / 100 = 10 and dcdy
            // is 0.
            dcdx[k] = (d1 * (y2 - y0) - d2 * (y1 - y0)) / area;
            dcdy[k] = (d2 * (x1 - x0) - d1 * (x2 - x0)) / area;
            maxDx = std::max(maxDx, std::fabs(dcdx[k]));
        }
    }

    const float fx0 = float(clipX0_), fx1 = float(clipX1_);
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = float(y) + 0.5f;
        const float xa = x0 + (yc - y0) * slopeLong;
        // The long edge spans the full height; the other side switches from the upper short edge
        // to the lower at y1.
        const float xb = yc < y1 ? x0 + (yc - y0) * slopeTop : x1 + (yc - y1) * slopeBottom;
        const float xl = std::min(xa, xb), xr = std::max(xa, xb);
        const float fxs = std::max(fx0, std::ceil(xl - 0.5f));
        const float fxe = std::min(fx1, std::ceil(xr - 0.5f));
        if (!(fxs < fxe)) continue;
        const int xs = int(fxs), xe = int(fxe);
        uint32_t* row = pixels_ + size_t(y) * size_t(pitch_);
        if (uniform) {
            FillSpan(row, xs, xe, v0->r, v0->g, v0->b, v0->a);
            continue;
        }
        const float dy = yc - y0;
        // True when no channel changes by half a level across the span, so the colour at its
        // middle serves for all of it.
        if (maxDx * float(xe - xs) < 0.5f) {
            // A vertical gradient (the sky): one colour per row, filled as fast as a flat one.
            const float dx = 0.5f * float(xs + xe) - x0;
            FillSpan(row, xs, xe, ToChannel(c0[0] + dcdx[0] * dx + dcdy[0] * dy),
                     ToChannel(c0[1] + dcdx[1] * dx + dcdy[1] * dy),
                     ToChannel(c0[2] + dcdx[2] * dx + dcdy[2] * dy),
                     ToChannel(c0[3] + dcdx[3] * dx + dcdy[3] * dy));
            continue;
        }
        // Starts at the centre of the first clipped pixel, then adds dcdx per step instead of
        // evaluating the full formula again.
        const float dx = float(xs) + 0.5f - x0;
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = c0[k] + dcdx[k] * dx + dcdy[k] * dy;
        for (int x = xs; x < xe; ++x) {
            FillSpan(row, x, x + 1, ToChannel(c[0]), ToChannel(c[1]), ToChannel(c[2]),
                     ToChannel(c[3]));
            for (int k = 0; k < 4; ++k) c[k] += dcdx[k];
        }
    }
}

}  // namespace kelvo
