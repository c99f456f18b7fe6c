/*
 * Turns shapes into coloured triangles in target pixels, gathers them in one shared batch and
 * sends them either to a software rasterizer working on the bound surface or to SDL's renderer.
 * Texts and pictures go straight to SDL as textured geometry, after a Flush that puts the batched
 * shapes underneath them. Because both routes can reach the same pixels, sdlPending_ records that
 * SDL may hold queued work, and SyncSdl runs it before the rasterizer draws. The expected order is
 * Bind, Begin, drawing calls, End. Batched shapes call Reserve before their first AddVertex, since
 * a flush in between would leave their indices pointing at vertices that are gone.
 */
#include "platform/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Fonts.h"
#include "platform/render/PictureTextures.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TextCache.h"
#include "platform/render/Triangulate.h"

namespace kelvo {

// Vertex arrays are passed to SDL through reinterpret_cast, so the size and the offsets of colour
// and texture coordinates have to match SDL_Vertex.
static_assert(sizeof(PainterVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(PainterVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(PainterVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Big enough for a busy frame in a few batches, small enough to stay in cache.
constexpr size_t kBatchVertices = 16384;

// A quarter turn from the x axis towards the y axis: {1, 0} becomes {0, 1}. The "left" side of a
// line or strip below means this direction.
inline Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

// Takes the cosine and sine ready-made, so a curve computes them once and then steps round by
// repeated turns.
inline Vec2 Rotate(Vec2 v, float cs, float sn) {
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

// Packs the channels as 0xRRGGBBAA, clamped and rounded to nearest: 0.5 becomes 128.
uint32_t PackRgba(Color c) {
    auto ch = [](float v) { return uint32_t(Clamp01(v) * 255.0f + 0.5f); };
    return (ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | ch(c.a);
}

}  // namespace

Painter::Painter()
    : raster_(std::make_unique<SoftwareRasterizer>()),
      pictures_(std::make_unique<PictureTextures>()) {}

Painter::~Painter() = default;

Painter::Rgba Painter::ToRgba(Color c) {
    auto ch = [](float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Throws away whatever is still batched, so End has to come first if those shapes are to be seen.
void Painter::Bind(SDL_Renderer* renderer, SDL_Surface* direct, TextCache* texts) {
    verts_.clear();
    indices_.clear();
    renderer_ = renderer;
    pictures_->SetRenderer(renderer);
    texts_ = texts;
    // When the rasterizer does not accept the surface, direct_ stays null and shapes take the SDL
    // route instead.
    direct_ = raster_->SetTarget(direct) ? direct : nullptr;
    sdlPending_ = false;
}

// The width and height become the outermost bounds for PushClipRect. The closing ApplyClip, run
// with an empty stack, lifts any clip still set on the rasterizer and the renderer.
void Painter::Begin(const Mat23& view, int width, int height) {
    width_ = width;
    height_ = height;
    view_ = view;
    SetTransform(view);
    stats_ = {};
    pictures_->Sweep();
    clips_.clear();
    ApplyClip();
}

void Painter::End() {
    Flush();
    // Clips left on the stack are dropped only after the Flush above, so the last batch is still
    // drawn under the clip it was meant for.
    if (!clips_.empty()) {
        clips_.clear();
        ApplyClip();
    }
    if (renderer_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

// The flag saves an SDL flush when nothing has been queued since the last one, which matters
// because direct filling calls this for each convex shape.
void Painter::SyncSdl() {
    if (sdlPending_ && renderer_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void Painter::Flush() {
    // Vertices can be left without indices, for instance by a Mesh whose triangles were all out of
    // range; they draw nothing and are dropped.
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    ++stats_.batches;
    stats_.triangles += int(indices_.size() / 3);
    if (direct_ && directEnabled_) {
        // SDL may still hold queued texts that belong underneath these triangles.
        SyncSdl();
        raster_->FillTriangles(verts_.data(), indices_.data(), int(indices_.size()));
    } else if (renderer_) {
        // Geometry without a texture takes its blending from the renderer's draw blend mode, so
        // translucent shapes depend on this being set.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(verts_.data()),
                           int(verts_.size()), indices_.data(), int(indices_.size()));
        sdlPending_ = true;
    }
    verts_.clear();
    indices_.clear();
}

void Painter::Clear(Color color) {
    // Earlier shapes are submitted first, otherwise they would come out on top of the cleared
    // background.
    Flush();
    Rgba c = ToRgba(color);
    if (direct_ && directEnabled_) {
        SyncSdl();
        // The pixel is packed as 0xAARRGGBB with full alpha. Both routes ignore the alpha of the
        // given colour.
        raster_->Clear(0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
    } else if (renderer_) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
        sdlPending_ = true;
    }
}

// Vertices are transformed as they are added, so a new transform leaves the shapes already batched
// where they are.
void Painter::SetTransform(const Mat23& m) {
    transform_ = m;
    Vec2 s = m.AxisScale();
    // The larger axis scale is kept so that curves get enough segments for the direction in which
    // they are stretched most.
    pixelScale_ = std::max(s.x, s.y);
}

// Makes room for one whole shape, flushing first when the batch would pass the limit: 16380
// vertices plus 4 still fit, plus 5 do not. A shape larger than the limit is accepted into an
// empty batch. Call it before taking any vertex index, as the flush restarts the numbering.
void Painter::Reserve(size_t vertices, size_t indices) {
    if (!verts_.empty() && verts_.size() + vertices > kBatchVertices) Flush();
    verts_.reserve(verts_.size() + vertices);
    indices_.reserve(indices_.size() + indices);
}

// The returned index holds only until the next flush.
int Painter::AddVertex(Vec2 p, Rgba c) {
    Vec2 q = transform_.Apply(p);
    verts_.push_back({q.x, q.y, c.r, c.g, c.b, c.a, 0, 0});
    return int(verts_.size()) - 1;
}

void Painter::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// Picks the number of straight pieces for a curve from its size in pixels. A full circle of 10
// pixels radius gets a step of about 0.49 radians, so 12.8 is rounded up to 13 pieces. The lower
// bound is 8 for a full turn, 4 for a half and 2 for a quarter; the upper bound of 256 overrides
// the precision on very large curves.
int Painter::Segments(float radius, float angleSpan) const {
    const float span = std::min(std::fabs(angleSpan), 2 * kPi);
    const int least = std::max(2, int(std::ceil(span / (2 * kPi) * 8)));
    const float r = std::fabs(radius) * pixelScale_;
    // The negated test also catches a NaN radius, which must not reach the conversion to int
    // below.
    if (!(r > 0.5f)) return least;
    // Keep the flat of each segment within a third of a pixel of the true curve.
    const float step = 2 * std::acos(std::max(-1.0f, 1 - 0.3f / r));
    const int n = int(std::ceil(span / std::max(step, 1e-3f)));
    return std::clamp(n, least, 256);
}

// The local width that covers one pixel along the larger axis. Strokes are widened to at least
// this, so thin lines do not vanish when the view is scaled down.
float Painter::MinWidth() const {
    return pixelScale_ > 0 ? 1.0f / pixelScale_ : 0.0f;
}

void Painter::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    if (color.a <= 0) return;
    Rgba k = ToRgba(color);
    Reserve(3, 3);
    int i = AddVertex(a, k);
    AddVertex(b, k);
    AddVertex(c, k);
    AddTriangle(i, i + 1, i + 2);
}

// The corners have to go round the outline in order, because the quad is split along the diagonal
// from a to c.
void Painter::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    if (color.a <= 0) return;
    Rgba k = ToRgba(color);
    Reserve(4, 6);
    int i = AddVertex(a, k);
    AddVertex(b, k);
    AddVertex(c, k);
    AddVertex(d, k);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

// Ignores the whole mesh when colours and positions differ in number. Single triangles with an
// index out of range are skipped, and one or two indices left over at the end are not used.
void Painter::Mesh(std::span<const Vec2> positions, std::span<const Color> colors,
                   std::span<const int> indices) {
    if (positions.empty() || colors.size() != positions.size()) return;
    Reserve(positions.size(), indices.size());
    // Read after Reserve, which may have emptied the batch. The mesh's own indices count from zero
    // and are shifted by this base.
    int base = int(verts_.size());
    for (size_t i = 0; i < positions.size(); ++i) AddVertex(positions[i], ToRgba(colors[i]));
    const int n = int(positions.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        AddTriangle(base + a, base + b, base + c);
    }
}

// Fills a convex outline in the bound surface without going through the batch. False means nothing
// was drawn and the caller has to batch the shape itself; a true result needs no further work.
bool Painter::FillConvexDirect(std::span<const Vec2> outline, Rgba c) {
    if (!direct_ || !directEnabled_ || outline.size() < 3) return false;
    // Whatever is batched lies underneath.
    Flush();
    // Flush may have sent nothing while SDL still holds a text or picture, so the queue is run
    // here as well before pixels are written.
    SyncSdl();
    pixelScratch_.clear();
    for (Vec2 p : outline) pixelScratch_.push_back(transform_.Apply(p));
    raster_->FillConvex(pixelScratch_.data(), int(pixelScratch_.size()), c.r, c.g, c.b, c.a);
    // Counted as a fan would be: an outline of 30 points adds 28 triangles.
    stats_.triangles += int(outline.size()) - 2;
    return true;
}

// Tries the direct fill first and otherwise batches a fan around the centre. The centre serves
// only the batched route and has to lie inside the outline.
void Painter::FanPolygon(std::span<const Vec2> outline, Vec2 center, Rgba c) {
    const int n = int(outline.size());
    if (n < 3 || FillConvexDirect(outline, c)) return;
    Reserve(size_t(n) + 1, size_t(n) * 3);
    int ci = AddVertex(center, c);
    for (Vec2 p : outline) AddVertex(p, c);
    // The remainder closes the fan: with n = 4 the last triangle joins rim vertex 4 back to rim
    // vertex 1.
    for (int i = 0; i < n; ++i) AddTriangle(ci, ci + 1 + i, ci + 1 + (i + 1) % n);
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color, LineCap cap) {
    if (color.a <= 0) return;
    const float hw = std::max(width, MinWidth()) * 0.5f;
    const Vec2 d = b - a;
    const float len = d.Length();
    // Two equal points give no direction to divide by, so a round cap leaves a dot and a butt cap
    // leaves nothing.
    if (len < 1e-6f) {
        if (cap == LineCap::Round) Circle(a, hw, color);
        return;
    }
    const Vec2 dir = d / len, nu = Perp(dir);
    if (cap == LineCap::Butt) {
        Quad(a + nu * hw, b + nu * hw, b - nu * hw, a - nu * hw, color);
        return;
    }
    // A capsule is convex: one fan, so a translucent limb never blends over itself.
    const int k = Segments(hw, kPi);
    scratch_.clear();
    const float cs = std::cos(kPi / float(k)), sn = std::sin(kPi / float(k));
    // The first half circle runs from the left of b, round its far end, to its right; the second
    // goes from the right of a, round behind it, to its left. Together they are one closed outline
    // of 2 * (k + 1) points, and the straight sides come from joining the two halves.
    Vec2 r{1, 0};
    for (int i = 0; i <= k; ++i) {
        scratch_.push_back(b + (nu * r.x + dir * r.y) * hw);
        r = Rotate(r, cs, sn);
    }
    r = {1, 0};
    for (int i = 0; i <= k; ++i) {
        scratch_.push_back(a - (nu * r.x + dir * r.y) * hw);
        r = Rotate(r, cs, sn);
    }
    FanPolygon(scratch_, (a + b) * 0.5f, ToRgba(color));
}

void Painter::Polyline(std::span<const Vec2> points, float width, Color color, bool closed,
                       LineCap cap) {
    if (color.a <= 0) return;
    // A plain segment goes to Line, which can draw it as a single convex shape. A closed path of
    // two points goes on to StripImpl, which opens it again.
    if (points.size() == 2 && !closed) {
        Line(points[0], points[1], width, color, cap);
        return;
    }
    StripImpl(points, nullptr, width, nullptr, color, closed, cap);
}

// Each point carries its own width and colour, so lists of differing length are ignored rather
// than read past their end.
void Painter::Strip(std::span<const Vec2> points, std::span<const float> widths,
                    std::span<const Color> colors, LineCap cap) {
    if (widths.size() != points.size() || colors.size() != points.size()) return;
    StripImpl(points, widths.data(), 0, colors.data(), Color::White(), false, cap);
}

// Builds a ribbon in stages: repeated points are dropped, each remaining point gets its edge
// vertices and perhaps a wedge, then two triangles fill each segment and round caps close an open
// strip. With null widths or colors, the single width or color serves all points.
void Painter::StripImpl(std::span<const Vec2> pts, const float* widths, float width,
                        const Color* colors, Color color, bool closed, LineCap cap) {
    // Points that repeat the previous one carry no direction.
    std::vector<int>& keep = scratchIndices_;
    // Holds positions in pts rather than copies, so the width and colour of a kept point can still
    // be looked up. Of a run of equal points the first one counts.
    keep.clear();
    for (int i = 0; i < int(pts.size()); ++i)
        if (keep.empty() || (pts[size_t(i)] - pts[size_t(keep.back())]).SqrLength() > 1e-12f)
            keep.push_back(i);
    // A loop that repeats its first point at the end would otherwise get a closing segment of no
    // length.
    if (closed && keep.size() > 1 &&
        (pts[size_t(keep.front())] - pts[size_t(keep.back())]).SqrLength() <= 1e-12f)
        keep.pop_back();
    const int m = int(keep.size());
    if (m == 0) return;
    const float minW = MinWidth();
    auto point = [&](int k) { return pts[size_t(keep[size_t(k)])]; };
    auto half = [&](int k) {
        return std::max(widths ? widths[keep[size_t(k)]] : width, minW) * 0.5f;
    };
    auto rgba = [&](int k) { return ToRgba(colors ? colors[keep[size_t(k)]] : color); };
    if (m == 1) {
        if (cap == LineCap::Round) Circle(point(0), half(0), colors ? colors[keep[0]] : color);
        return;
    }
    // Two points cannot enclose anything; treated as open, they also get their caps.
    if (closed && m < 3) closed = false;

    float maxHalf = 0;
    for (int k = 0; k < m; ++k) maxHalf = std::max(maxHalf, half(k));
    // Based on the widest point, so the count is enough for each join and cap of the strip.
    const int joinSegs = Segments(maxHalf, kPi);
    // The worst case for a point is four edge vertices, a wedge centre, the first rim vertex and
    // joinSegs more. Everything is reserved in one go because a flush halfway would make the
    // indices stored in ends useless.
    Reserve(size_t(m) * size_t(6 + joinSegs) + 2 * size_t(joinSegs + 2),
            size_t(m) * size_t(6 + 3 * joinSegs) + 6 * size_t(joinSegs));

    // Per point: left/right vertices of its incoming segment, then of its outgoing one.
    std::vector<int>& ends = scratchIndices2_;
    ends.assign(size_t(4 * m), -1);
    for (int k = 0; k < m; ++k) {
        const Vec2 p = point(k);
        const float hw = half(k);
        const Rgba c = rgba(k);
        const bool hasPrev = closed || k > 0, hasNext = closed || k < m - 1;
        const Vec2 dPrev = hasPrev ? (p - point((k - 1 + m) % m)).Normalized() : Vec2{};
        const Vec2 dNext = hasNext ? (point((k + 1) % m) - p).Normalized() : Vec2{};
        int* e = &ends[size_t(4 * k)];
        // An end of an open strip has one neighbour, so the edge is squared to that segment and
        // the incoming and outgoing pairs are the same.
        if (!hasPrev || !hasNext) {
            const Vec2 n = Perp(hasPrev ? dPrev : dNext) * hw;
            e[0] = e[2] = AddVertex(p + n, c);
            e[1] = e[3] = AddVertex(p - n, c);
            continue;
        }
        const Vec2 nPrev = Perp(dPrev), nNext = Perp(dNext);
        const Vec2 mid = nPrev + nNext;
        const float ml = mid.Length();
        // The cosine of half the turning angle. It is set to zero when the path doubles back and
        // the two normals cancel, as mid then has no usable direction.
        const float cosHalf = ml > 1e-4f ? Vec2::Dot(mid / ml, nNext) : 0.0f;
        // Holds for turns of less than 120 degrees, which keeps the mitre within twice the
        // half-width. A right angle gives 0.707, so its corners sit 1.414 half-widths from the
        // point.
        if (cosHalf > 0.5f) {
            // Gentle turn: one mitred pair shared by both segments, no overlap.
            const Vec2 off = mid / ml * (hw / cosHalf);
            e[0] = e[2] = AddVertex(p + off, c);
            e[1] = e[3] = AddVertex(p - off, c);
            continue;
        }
        // Sharp turn: each segment ends square and a round wedge fills the outside.
        e[0] = AddVertex(p + nPrev * hw, c);
        e[1] = AddVertex(p - nPrev * hw, c);
        e[2] = AddVertex(p + nNext * hw, c);
        e[3] = AddVertex(p - nNext * hw, c);
        const float cross = Vec2::Cross(dPrev, dNext);
        const bool leftTurn = cross > 0;
        // The signed turning angle. For a path going straight back the cross product is zero and
        // the angle can come out as +pi, which from nPrev would sweep the wedge over the segment
        // just finished; the next line turns it the other way.
        float theta = std::atan2(cross, Vec2::Dot(dPrev, dNext));
        if (!leftTurn && theta > 0) theta = -theta;  // doubling straight back: bulge forwards
        const Vec2 from = (leftTurn ? -nPrev : nPrev) * hw;
        // The wedge takes its share of a half turn's pieces: 150 degrees with joinSegs = 8 gives
        // 6.67, rounded up to 7.
        const int js = std::max(1, int(std::ceil(float(joinSegs) * std::fabs(theta) / kPi)));
        const float cs = std::cos(theta / float(js)), sn = std::sin(theta / float(js));
        const int center = AddVertex(p, c);
        Vec2 r = from;
        int prevV = AddVertex(p + r, c);
        for (int j = 1; j <= js; ++j) {
            r = Rotate(r, cs, sn);
            int v = AddVertex(p + r, c);
            AddTriangle(center, prevV, v);
            prevV = v;
        }
    }
    const int segments = closed ? m : m - 1;
    for (int k = 0; k < segments; ++k) {
        const int* a = &ends[size_t(4 * k)];
        const int* b = &ends[size_t(4 * ((k + 1) % m))];
        // A segment spans from the outgoing pair of one point to the incoming pair of the next. At
        // mitred points both pairs are the same vertices, so neighbouring segments meet without a
        // gap.
        AddTriangle(a[2], a[3], b[1]);
        AddTriangle(a[2], b[1], b[0]);
    }
    if (closed || cap != LineCap::Round) return;
    auto roundCap = [&](int k, Vec2 from) {
        const Vec2 p = point(k);
        const Rgba c = rgba(k);
        const float cs = std::cos(kPi / float(joinSegs)), sn = std::sin(kPi / float(joinSegs));
        const int center = AddVertex(p, c);
        Vec2 r = from;
        int prevV = AddVertex(p + r, c);
        for (int j = 1; j <= joinSegs; ++j) {
            r = Rotate(r, cs, sn);
            int v = AddVertex(p + r, c);
            AddTriangle(center, prevV, v);
            prevV = v;
        }
    };
    // The cap turns from x towards y, so its starting side decides where it bulges. From the left
    // of the first point it passes behind the strip; from the right of the last point it passes in
    // front.
    roundCap(0, Perp((point(1) - point(0)).Normalized()) * half(0));
    roundCap(m - 1, -Perp((point(m - 1) - point(m - 2)).Normalized()) * half(m - 1));
}

void Painter::Circle(Vec2 center, float radius, Color color) {
    // The negated comparison rejects a NaN radius along with zero and negative ones.
    if (color.a <= 0 || !(radius > 0)) return;
    const int n = Segments(radius, 2 * kPi);
    const Rgba c = ToRgba(color);
    const float cs = std::cos(2 * kPi / float(n)), sn = std::sin(2 * kPi / float(n));
    Vec2 r{radius, 0};
    if (direct_ && directEnabled_) {
        scratch_.clear();
        for (int i = 0; i < n; ++i) {
            scratch_.push_back(center + r);
            r = Rotate(r, cs, sn);
        }
        // The result can be ignored: the direct route was checked just above and a full turn has
        // at least 8 points, so the fill is not refused.
        FillConvexDirect(scratch_, c);
        return;
    }
    Reserve(size_t(n) + 1, size_t(n) * 3);
    const int ci = AddVertex(center, c);
    for (int i = 0; i < n; ++i) {
        AddVertex(center + r, c);
        r = Rotate(r, cs, sn);
    }
    for (int i = 0; i < n; ++i) AddTriangle(ci, ci + 1 + i, ci + 1 + (i + 1) % n);
}

// The radius runs to the middle of the band: radius 20 with thickness 4 covers 18 to 22. When the
// hole closes up, a plain disc is drawn.
void Painter::Ring(Vec2 center, float radius, float thickness, Color color) {
    if (color.a <= 0) return;
    const float t = std::max(thickness, MinWidth());
    const float ro = radius + t * 0.5f, ri = radius - t * 0.5f;
    if (ri <= 0) {
        Circle(center, ro, color);
        return;
    }
    const int n = Segments(ro, 2 * kPi);
    const Rgba c = ToRgba(color);
    Reserve(size_t(2 * n), size_t(6 * n));
    const int base = int(verts_.size());
    const float cs = std::cos(2 * kPi / float(n)), sn = std::sin(2 * kPi / float(n));
    Vec2 r{1, 0};
    for (int i = 0; i < n; ++i) {
        AddVertex(center + r * ro, c);
        AddVertex(center + r * ri, c);
        r = Rotate(r, cs, sn);
    }
    for (int i = 0; i < n; ++i) {
        // Outer vertices lie at even offsets from base and inner ones at odd offsets; the
        // remainder joins the last pair to the first.
        int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        AddTriangle(o0, o1, i1);
        AddTriangle(o0, i1, i0);
    }
}

// Draws a band from one angle to the other, in either direction and for one full turn at most. A
// negative endThickness keeps the band even; zero or more tapers it towards both ends.
void Painter::Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float thickness,
                  Color color, float endThickness) {
    if (color.a <= 0) return;
    float span = (endDegrees - startDegrees) * Deg2Rad;
    span = std::clamp(span, -2 * kPi, 2 * kPi);
    if (std::fabs(span) < 1e-6f) return;
    const float minW = MinWidth();
    const float mid = std::max(thickness, minW);
    const bool taper = endThickness >= 0;
    const int n = std::max(2, Segments(radius + mid * 0.5f, span));
    const Rgba c = ToRgba(color);
    Reserve(size_t(2 * (n + 1)), size_t(6 * n));
    const int base = int(verts_.size());
    const float cs = std::cos(span / float(n)), sn = std::sin(span / float(n));
    Vec2 r{std::cos(startDegrees * Deg2Rad), std::sin(startDegrees * Deg2Rad)};
    for (int i = 0; i <= n; ++i) {
        // With thickness 6 and endThickness 2 the band is 2 wide at the start, 4 after a sixth of
        // the way, 6 in the middle and 2 again at the end, but not below one pixel.
        float t = mid;
        // Thick in the middle, thin at the tips: the shape of a bow's limbs.
        if (taper)
            t = std::max(minW,
                         endThickness + (mid - endThickness) * std::sin(kPi * float(i) / float(n)));
        AddVertex(center + r * (radius + t * 0.5f), c);
        // The inner edge stops at the centre, so a thick band on a small radius does not fold over
        // to the far side.
        AddVertex(center + r * std::max(0.0f, radius - t * 0.5f), c);
        r = Rotate(r, cs, sn);
    }
    for (int i = 0; i < n; ++i) {
        int o0 = base + 2 * i, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
        AddTriangle(o0, o1, i1);
        AddTriangle(o0, i1, i0);
    }
}

// A convex outline is filled directly or as a fan from its first point, which needs no centre
// vertex. Other outlines are cut into triangles first.
void Painter::Polygon(std::span<const Vec2> points, Color color) {
    if (color.a <= 0 || points.size() < 3) return;
    const Rgba c = ToRgba(color);
    const int n = int(points.size());
    if (IsConvexPolygon(points)) {
        if (FillConvexDirect(points, c)) return;
        Reserve(size_t(n), size_t(3 * (n - 2)));
        const int base = int(verts_.size());
        for (Vec2 p : points) AddVertex(p, c);
        for (int i = 1; i + 1 < n; ++i) AddTriangle(base, base + i, base + i + 1);
        return;
    }
    // These index lists are shared with StripImpl, so their contents are good only within one
    // call.
    std::vector<int>& tris = scratchIndices_;
    tris.clear();
    TriangulatePolygon(points, tris, scratchIndices2_);
    // Follows the triangulation because the number of indices is not known before it.
    Reserve(size_t(n), tris.size());
    const int base = int(verts_.size());
    for (Vec2 p : points) AddVertex(p, c);
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        AddTriangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
}

void Painter::Rect(Vec2 center, Vec2 size, Color color) {
    // Taking absolute values lets a negative size draw the same rectangle as a positive one.
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    Quad(center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
         center + Vec2{-h.x, h.y}, color);
}

// Lists the outline from the corner at positive x and y, turning from x towards y, with perCorner
// + 1 points for each corner: 2 gives 12 points. Equal perCorner means equal counts in the same
// order, which RoundedRectOutline needs to pair its two edges.
void Painter::RoundedOutline(Vec2 center, Vec2 half, float radius, int perCorner,
                             std::vector<Vec2>& out) const {
    out.clear();
    const Vec2 corners[4] = {{half.x - radius, half.y - radius},
                             {-half.x + radius, half.y - radius},
                             {-half.x + radius, -half.y + radius},
                             {half.x - radius, -half.y + radius}};
    const float step = kPi * 0.5f / float(std::max(perCorner, 1));
    const float cs = std::cos(step), sn = std::sin(step);
    Vec2 r{radius, 0};
    for (int q = 0; q < 4; ++q) {
        for (int i = 0; i <= perCorner; ++i) {
            out.push_back(center + corners[q] + r);
            // The last point of a corner does not advance r, because the next corner's arc starts
            // in that same direction around its own centre.
            if (i < perCorner) r = Rotate(r, cs, sn);
        }
        // With no steps in the loop, the quarter turn to the next corner has to be made here.
        if (perCorner == 0) r = Rotate(r, 0, 1);
    }
}

void Painter::RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color) {
    if (color.a <= 0) return;
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // The radius is held to half the shorter side, so an overlarge one gives a shape with fully
    // rounded ends instead of crossed corners.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.y));
    // Rounding of less than half a pixel would not show, so the cheaper plain rectangle is used.
    if (r * pixelScale_ < 0.5f) {
        Rect(center, size, color);
        return;
    }
    RoundedOutline(center, h, r, Segments(r, kPi * 0.5f), scratch_);
    FanPolygon(scratch_, center, ToRgba(color));
}

// The border lies wholly inside the given size. When it is thick enough to close the opening, the
// solid shape is drawn instead.
void Painter::RoundedRectOutline(Vec2 center, Vec2 size, float cornerRadius, float thickness,
                                 Color color) {
    if (color.a <= 0) return;
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float t = std::max(thickness, MinWidth());
    if (t >= std::min(h.x, h.y)) {
        RoundedRect(center, size, cornerRadius, color);
        return;
    }
    const float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.y));
    const int k = r * pixelScale_ < 0.5f ? 0 : Segments(r, kPi * 0.5f);
    RoundedOutline(center, h, k == 0 ? 0 : r, k, scratch_);
    // Shrinking the inner radius by the thickness keeps both arcs on the same centre: radius 10
    // with thickness 3 gives 7. Once the border is thicker than the radius, the inner points of a
    // corner fall together into a square one.
    RoundedOutline(center, h - Vec2{t, t}, k == 0 ? 0 : std::max(0.0f, r - t), k, scratch2_);
    const int n = int(scratch_.size());
    const Rgba c = ToRgba(color);
    Reserve(size_t(2 * n), size_t(6 * n));
    const int base = int(verts_.size());
    for (int i = 0; i < n; ++i) {
        AddVertex(scratch_[size_t(i)], c);
        AddVertex(scratch2_[size_t(i)], c);
    }
    for (int i = 0; i < n; ++i) {
        int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        AddTriangle(o0, o1, i1);
        AddTriangle(o0, i1, i0);
    }
}

void Painter::GradientRect(Vec2 center, Vec2 size, Color bottom, Color top) {
    // One transparent end is still drawn, since the gradient fades into it; only two transparent
    // ends leave nothing to show.
    if (bottom.a <= 0 && top.a <= 0) return;
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const Rgba b = ToRgba(bottom), t = ToRgba(top);
    Reserve(4, 6);
    const int i = AddVertex(center + Vec2{-h.x, -h.y}, b);
    AddVertex(center + Vec2{h.x, -h.y}, b);
    AddVertex(center + Vec2{h.x, h.y}, t);
    AddVertex(center + Vec2{-h.x, h.y}, t);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

// Draws a text as one textured rectangle. The size on screen picks a pixel size, the key built
// from it fetches a texture from the cache, and the texture is then placed in local units around
// the aligned position and sent straight to SDL.
void Painter::Text(std::string_view text, Vec2 position, const TextStyle& s) {
    if (text.empty() || !texts_ || !renderer_ || !(s.fontSize > 0) || s.color.a <= 0) return;
    const float emPx = s.fontSize * transform_.AxisScale().y;
    if (!(emPx >= 2.0f)) return;  // too small to read (or mid pop-in from zero scale)
    const int px = QuantizeFontPixels(emPx);
    TextKey key;
    key.text = text;
    key.weight = s.weight;
    key.pixelSize = px;
    // Plain single-colour text is rasterised white and tinted when drawn, so colour tweens never
    // rasterise it again; tags and outlines bake their colours in.
    const bool tint =
        s.effect == TextEffect::None && !(s.richText && text.find('<') != std::string_view::npos);
    const Rgba c = ToRgba(s.color);
    // Baked colours are stored opaque; the text's own alpha is applied through the vertex colour,
    // so fading does not need a new texture.
    key.color =
        tint ? 0xFFFFFFFFu
             : ((uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | 0xFFu);
    key.effect = s.effect;
    if (s.effect != TextEffect::None) {
        key.effectColor = PackRgba(s.effectColor);
        // At least one pixel, so that an effect does not round away to nothing at small sizes.
        key.effectPx = std::max(1, int(std::lround(s.effectSize * float(px))));
    }
    key.richText = s.richText;
    // Converts the wrap width from local units to texture pixels: width 10 at font size 2 and 32
    // pixels gives 160. Zero stands for no wrap width.
    key.wrapPx =
        s.wrapWidth > 0 ? std::max(1, int(std::lround(s.wrapWidth * float(px) / s.fontSize))) : 0;
    key.alignment = s.alignment;
    key.lineSpacingPercent = int(std::lround(s.lineSpacing * 100));
    const TextCache::Entry* e = texts_->Get(key);
    if (!e || !e->texture) return;

    // The local size of one texture pixel, for example 2 / 32 = 0.0625. It turns the measurements
    // of the cache entry back into local units.
    const float texel = s.fontSize / float(px);
    const float bw = float(e->blockWidth) * texel, bh = float(e->blockHeight) * texel;
    const float left = position.x - (s.alignment == TextAlignment::Left     ? 0.0f
                                     : s.alignment == TextAlignment::Center ? bw * 0.5f
                                                                            : bw);
    const float top =
        position.y + (s.verticalAlignment == TextVerticalAlignment::Top      ? 0.0f
                      : s.verticalAlignment == TextVerticalAlignment::Middle ? bh * 0.5f
                                                                             : bh);
    // The text block starts originX, originY pixels inside the texture, so the rectangle is moved
    // back by that much to let the block itself meet the alignment. Local y runs up, hence the
    // opposite signs.
    const float qx0 = left - float(e->originX) * texel, qy0 = top + float(e->originY) * texel;
    const float qx1 = qx0 + float(e->width) * texel, qy1 = qy0 - float(e->height) * texel;
    Vec2 p0 = transform_.Apply({qx0, qy0}), p1 = transform_.Apply({qx1, qy0});
    Vec2 p2 = transform_.Apply({qx1, qy1}), p3 = transform_.Apply({qx0, qy1});
    const Mat23& m = transform_;
    const bool axisAligned =
        std::fabs(m.b) <= 1e-4f * std::fabs(m.a) && std::fabs(m.c) <= 1e-4f * std::fabs(m.d);
    // Snapping is kept to unrotated text whose texture nearly matches its size on screen: a 32
    // pixel texture is snapped between about 30.4 and 33.6 pixels. Further off, dropping the scale
    // would visibly change the text's size.
    if (axisAligned && std::fabs(emPx / float(px) - 1.0f) < 0.05f) {
        // Whole pixels at the rasterised size keep glyphs crisp.
        const float sx = m.a >= 0 ? 1.0f : -1.0f, sy = m.d <= 0 ? 1.0f : -1.0f;
        const float x = std::round(p0.x), y = std::round(p0.y);
        const float w = sx * float(e->width), hgt = sy * float(e->height);
        p0 = {x, y};
        p1 = {x + w, y};
        p2 = {x + w, y + hgt};
        p3 = {x, y + hgt};
    }
    for (Vec2 p : {p0, p1, p2, p3})
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const Rgba vc = tint ? c : Rgba{255, 255, 255, c.a};
    // In a mirrored frame a text that comes out mirrored is turned round within its own box.
    const bool turn = mirroredFrame_ && m.a * m.d - m.b * m.c > 0;
    // Swapping the horizontal texture coordinates turns the letters round while the corners of the
    // rectangle stay in place.
    const float u0 = turn ? 1.0f : 0.0f, u1 = turn ? 0.0f : 1.0f;
    const PainterVertex quad[4] = {{p0.x, p0.y, vc.r, vc.g, vc.b, vc.a, u0, 0},
                                   {p1.x, p1.y, vc.r, vc.g, vc.b, vc.a, u1, 0},
                                   {p2.x, p2.y, vc.r, vc.g, vc.b, vc.a, u1, 1},
                                   {p3.x, p3.y, vc.r, vc.g, vc.b, vc.a, u0, 1}};
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    // Shapes drawn before the text are still in the batch and have to be submitted first to end up
    // beneath it.
    Flush();
    SDL_RenderGeometry(renderer_, e->texture, reinterpret_cast<const SDL_Vertex*>(quad), 4,
                       kQuadIndices, 6);
    sdlPending_ = true;
    ++stats_.texts;
}

size_t Painter::PictureTextureCount() const {
    return pictures_->Count();
}

// True means the picture was handed to SDL; on false nothing was drawn. The tint multiplies the
// texture's colours, and round cuts the picture to the ellipse that fits the given size.
bool Painter::DrawPicture(const std::shared_ptr<const Picture>& picture, Vec2 center, Vec2 size,
                          Color tint, bool round) {
    if (!renderer_ || !(size.x > 0) || !(size.y > 0) || tint.a <= 0) return false;
    SDL_Texture* texture = pictures_->Get(picture);
    if (!texture) return false;
    const Rgba c = ToRgba(tint);
    const Vec2 half = size * 0.5f;
    // Texture coordinates run from the top-left corner; local y runs up.
    auto vertex = [&](Vec2 local) {
        const Vec2 p = transform_.Apply(center + local);
        // The top-left corner, local (-half.x, half.y), gives u = 0 and v = 0; the centre gives
        // 0.5 for both.
        const float u = 0.5f + local.x / size.x, v = 0.5f - local.y / size.y;
        return PainterVertex{p.x, p.y, c.r, c.g, c.b, c.a, u, v};
    };
    std::vector<PainterVertex> verts;
    std::vector<int> indices;
    if (round) {
        const int n = std::max(12, Segments(std::max(half.x, half.y), 2 * kPi));
        verts.push_back(vertex({0, 0}));
        for (int i = 0; i < n; ++i) {
            const float a = float(i) * 2.0f * kPi / float(n);
            verts.push_back(vertex({std::cos(a) * half.x, std::sin(a) * half.y}));
            indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
    } else {
        for (Vec2 corner : {Vec2{-half.x, half.y}, Vec2{half.x, half.y}, Vec2{half.x, -half.y},
                            Vec2{-half.x, -half.y}})
            verts.push_back(vertex(corner));
        indices = {0, 1, 2, 0, 2, 3};
    }
    // Checked before the Flush, so a broken transform leaves the batch and SDL's queue untouched.
    for (const PainterVertex& v : verts)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    Flush();
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(verts.data()),
                       int(verts.size()), indices.data(), int(indices.size()));
    sdlPending_ = true;
    ++stats_.pictures;
    return true;
}

// Clips are upright pixel rectangles, so all four transformed corners are measured and their
// bounding box is used. Under a rotation it therefore lets through more than the rectangle itself.
void Painter::PushClipRect(Vec2 min, Vec2 max) {
    const Vec2 c[4] = {transform_.Apply(min), transform_.Apply({max.x, min.y}),
                       transform_.Apply(max), transform_.Apply({min.x, max.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Each clip is cut to the one around it, so nesting can only narrow the area. Inside 0 to 100,
    // a clip from 80 to 140 becomes 80 to 100, and one from 120 to 140 becomes the empty 100 to
    // 100.
    ClipRect outer = clips_.empty() ? ClipRect{0, 0, width_, height_} : clips_.back();
    auto toInt = [](float v, int lo, int hi) {
        // Converting NaN or infinity to int is undefined, so such an edge falls back to the lower
        // bound.
        return std::isfinite(v) ? int(std::clamp(std::round(v), float(lo), float(hi))) : lo;
    };
    ClipRect r{toInt(x0, outer.x0, outer.x1), toInt(y0, outer.y0, outer.y1),
               toInt(x1, outer.x0, outer.x1), toInt(y1, outer.y0, outer.y1)};
    clips_.push_back(r);
    ApplyClip();
}

void Painter::PopClipRect() {
    // A pop without a matching push is ignored.
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    // Batched triangles belong to the previous clip, which the rasterizer and the renderer still
    // hold at this point although clips_ has already changed.
    Flush();
    if (clips_.empty()) {
        raster_->ResetClip();
        if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& r = clips_.back();
    raster_->SetClip(r.x0, r.y0, r.x1, r.y1);
    if (renderer_) {
        // SDL reads an empty rectangle as "no clip"; a one-pixel sliver off screen hides all.
        SDL_Rect sr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        if (sr.w <= 0 || sr.h <= 0) sr = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &sr);
    }
}

}  // namespace kelvo
