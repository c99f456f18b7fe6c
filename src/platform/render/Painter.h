#pragma once
// Low-level drawing. Every shape is tessellated into triangles in the local units of the current
// transform (local to pixel), batched, and handed to SDL_RenderGeometry; on a software output the
// painter fills the triangles itself, which is several times faster than SDL's generic path.
//
//   painter.SetModel(node->transform.WorldMatrix());
//   painter.Line({0, 0}, {1, 1}, 0.18f, Color::Hex(0x1B1B1B));
//   painter.Text("Level 3", {0, 2}, style);
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/TextStyle.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace kelvo {

class PictureTextures;
class SoftwareRasterizer;
class TextCache;
struct Picture;

/// A vertex in pixel space, laid out like SDL_Vertex.
struct PainterVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

/// How a thick line ends: flat at its end points, or with a half circle beyond them.
enum class LineCap { Butt, Round };

/// Draws shapes and texts into the bound output, one frame at a time.
class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Binds the output. `direct` is a 32-bit surface the painter may fill itself (the surface
    /// behind a software renderer), else nullptr. `texts` makes Text() work.
    void Bind(SDL_Renderer* renderer, SDL_Surface* direct, TextCache* texts);
    /// Starts a frame of `width` x `height` pixels seen through `view` (world to pixel).
    void Begin(const Mat23& view, int width, int height);
    /// Draws everything still batched and waits for SDL to finish queued work.
    void End();
    /// Draws what is batched so far.
    void Flush();
    /// Fills the whole output with an opaque colour.
    void Clear(Color color);

    /// World to pixel matrix of this frame (pixel origin top-left, y down).
    const Mat23& View() const { return view_; }
    /// Draws in a node's local space from now on: transform = view * localToWorld.
    void SetModel(const Mat23& localToWorld) { SetTransform(view_ * localToWorld); }
    /// Sets the local to pixel matrix directly (identity draws in raw pixels).
    void SetTransform(const Mat23& localToPixel);
    const Mat23& Transform() const { return transform_; }
    /// Pixels per local unit along the longer axis of the transform.
    float PixelScale() const { return pixelScale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// One filled triangle.
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    /// A quadrilateral a-b-c-d (in order around it).
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    /// Raw triangles: positions, one colour per position, and index triples.
    void Mesh(std::span<const Vec2> positions, std::span<const Color> colors,
              std::span<const int> indices);
    /// A thick segment; never thinner than one pixel.
    void Line(Vec2 a, Vec2 b, float width, Color color, LineCap cap = LineCap::Round);
    /// Connected thick segments with mitred (or, at sharp turns, rounded) joins.
    void Polyline(std::span<const Vec2> points, float width, Color color, bool closed = false,
                  LineCap cap = LineCap::Round);
    /// A polyline whose width and colour vary per point (trails).
    void Strip(std::span<const Vec2> points, std::span<const float> widths,
               std::span<const Color> colors, LineCap cap = LineCap::Round);
    /// A filled circle, as smooth as its size on screen needs.
    void Circle(Vec2 center, float radius, Color color);
    /// A ring around `radius` (the centre line), `thickness` wide.
    void Ring(Vec2 center, float radius, float thickness, Color color);
    /// An arc along `radius` from `startDegrees` to `endDegrees` (counter-clockwise from +x).
    /// With `endThickness` >= 0 the arc tapers from `thickness` in the middle to that at its ends.
    void Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float thickness,
             Color color, float endThickness = -1);
    /// A filled simple polygon, convex or concave, in either winding.
    void Polygon(std::span<const Vec2> points, Color color);
    /// An axis-aligned (in local space) filled rectangle.
    void Rect(Vec2 center, Vec2 size, Color color);
    /// A filled rectangle with round corners (radius clamped to half the shorter side).
    void RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color);
    /// A border drawn inside the rounded rectangle's bounds.
    void RoundedRectOutline(Vec2 center, Vec2 size, float cornerRadius, float thickness,
                            Color color);
    /// Colours blend from `bottom` to `top` along the local y axis.
    void GradientRect(Vec2 center, Vec2 size, Color bottom, Color top);
    /// Draws a text placed at `position` by the style's alignment. Rasterised once, then cached.
    void Text(std::string_view text, Vec2 position, const TextStyle& style);
    /// Draws a picture stretched over a local rectangle, first row at the top, tinted by
    /// `tint`; with `round` only the ellipse inside the rectangle. Its texture is made on first
    /// use and kept while the picture lives. False when nothing could be drawn (no output, an
    /// empty picture).
    bool DrawPicture(const std::shared_ptr<const Picture>& picture, Vec2 center, Vec2 size,
                     Color tint, bool round = false);
    /// Pictures holding a texture now.
    size_t PictureTextureCount() const;
    /// The frame is drawn mirrored left to right (a camera's mirrorX): texts still read left to
    /// right, each in its own place.
    void SetMirroredFrame(bool mirrored) { mirroredFrame_ = mirrored; }

    /// Restricts drawing to a local-space rectangle (its pixel bounds), within the current clip.
    void PushClipRect(Vec2 min, Vec2 max);
    /// Restores the clip that was in force before the matching push.
    void PopClipRect();

    /// What the current (or last) frame drew.
    struct Stats {
        int triangles = 0;
        int batches = 0;
        int texts = 0;
        int pictures = 0;
    };
    const Stats& FrameStats() const { return stats_; }
    /// Off sends every triangle through SDL_RenderGeometry even on a software output (for
    /// comparing the two).
    void SetDirectRasterization(bool enabled) { directEnabled_ = enabled; }

private:
    struct Rgba {
        uint8_t r, g, b, a;
    };
    struct ClipRect {
        int x0, y0, x1, y1;
    };
    static Rgba ToRgba(Color c);
    void Reserve(size_t vertices, size_t indices);
    int AddVertex(Vec2 local, Rgba c);
    void AddTriangle(int a, int b, int c);
    int Segments(float radius, float angleSpan) const;
    float MinWidth() const;
    void FanPolygon(std::span<const Vec2> outline, Vec2 center, Rgba c);
    bool FillConvexDirect(std::span<const Vec2> outline, Rgba c);
    void StripImpl(std::span<const Vec2> points, const float* widths, float width,
                   const Color* colors, Color color, bool closed, LineCap cap);
    void RoundedOutline(Vec2 center, Vec2 half, float radius, int perCorner,
                        std::vector<Vec2>& out) const;
    void ApplyClip();
    void SyncSdl();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* direct_ = nullptr;
    TextCache* texts_ = nullptr;
    bool mirroredFrame_ = false;
    std::unique_ptr<SoftwareRasterizer> raster_;
    std::unique_ptr<PictureTextures> pictures_;
    bool directEnabled_ = true;
    bool sdlPending_ = false;
    int width_ = 0, height_ = 0;
    Mat23 view_;
    Mat23 transform_;
    float pixelScale_ = 1;
    std::vector<PainterVertex> verts_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> scratch2_;
    std::vector<Vec2> pixelScratch_;
    std::vector<int> scratchIndices_;
    std::vector<int> scratchIndices2_;
    std::vector<ClipRect> clips_;
    Stats stats_;
};

}  // namespace kelvo
