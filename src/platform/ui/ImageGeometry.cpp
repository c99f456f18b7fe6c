/*
 * Turns shapes into polygon points and cuts partial fills out of them, with no state kept between
 * calls. ShapeOutline() lists the points around a shape, counter-clockwise for the built-in ones.
 * FillPieces() describes the visible share as one or more convex regions and has ClipToConvex()
 * cut the outline by each, so a radial fill can come back as several polygons that meet along
 * shared edges.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

Vec2 Dir(float degrees) {
    return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
}

// Both ends are included, giving segments + 1 points; `segments` must be above 0 as it divides.
void AddArc(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float fromDeg, float toDeg,
            int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = fromDeg + (toDeg - fromDeg) * float(i) / float(segments);
        Vec2 d = Dir(a);
        out.push_back({center.x + d.x * radii.x, center.y + d.y * radii.y});
    }
}

// Positive for counter-clockwise points, negative for clockwise ones.
float SignedArea(std::span<const Vec2> p) {
    float twice = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) twice += Vec2::Cross(p[i], p[(i + 1) % n]);
    return twice * 0.5f;
}

}  // namespace

int SegmentsForRadius(float pixelRadius) {
    // The gap between a chord and its arc grows with the radius but shrinks with the square of the
    // segment count, hence the square root. A radius of 16 pixels gives 6 segments a quarter; 400
    // would give 30 and is held to 24.
    return std::clamp(int(std::ceil(std::sqrt(std::max(pixelRadius, 0.0f)) * 1.5f)), 2, 24);
}

std::vector<Vec2> ShapeOutline(ImageShape shape, const UiRect& rect, float cornerRadius,
                               std::span<const Vec2> normalizedPoints, int segmentsPerQuarter) {
    std::vector<Vec2> out;
    int segs = std::max(1, segmentsPerQuarter);
    switch (shape) {
        case ImageShape::Circle:
            AddArc(out, rect.Center(), rect.Size() * 0.5f, 0, 360, segs * 4);
            out.pop_back();  // the last point repeats the first
            return out;
        case ImageShape::Polygon:
            // Points pass through in the given order and number, so callers check for fewer than
            // three.
            for (Vec2 n : normalizedPoints) out.push_back(rect.PointAt(n));
            return out;
        case ImageShape::RoundedRect:
        case ImageShape::Gradient: {
            // Half the shorter side is the limit, or opposite corners would overlap: 100 x 40 with
            // radius 30 uses 20.
            float r = std::clamp(cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
            if (r > 0) {
                Vec2 rr{r, r};
                // The straight sides come from joining each arc's last point to the next arc's
                // first.
                AddArc(out, {rect.XMax() - r, rect.y + r}, rr, -90, 0, segs);
                AddArc(out, {rect.XMax() - r, rect.YMax() - r}, rr, 0, 90, segs);
                AddArc(out, {rect.x + r, rect.YMax() - r}, rr, 90, 180, segs);
                AddArc(out, {rect.x + r, rect.y + r}, rr, 180, 270, segs);
                return out;
            }
            [[fallthrough]];
        }
        case ImageShape::Rect:
            out = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
            return out;
    }
    return out;
}

// Trims the subject by one clip edge at a time, each pass working on the result of the last. The
// clip must be convex but may wind either way. A concave subject cut into separate parts stays one
// polygon, joined along the clip edge.
std::vector<Vec2> ClipToConvex(std::span<const Vec2> subject, std::span<const Vec2> clip) {
    std::vector<Vec2> out(subject.begin(), subject.end());
    if (clip.size() < 3) return {};
    float orientation = SignedArea(clip) >= 0 ? 1.0f : -1.0f;
    std::vector<Vec2> in;
    for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        Vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        // Zero or more on the inner side of the edge, in proportion to the distance from it.
        auto side = [&](Vec2 p) { return Vec2::Cross(b - a, p - a) * orientation; };
        in.swap(out);
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            Vec2 p = in[i], q = in[(i + 1) % in.size()];
            float sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // One side value is negative and the other is not, so the divisor is never zero.
                // Values 3 and -1 give t = 0.75, three quarters of the way to q.
                float t = sp / (sp - sq);
                out.push_back(p + (q - p) * t);
            }
        }
    }
    if (out.size() < 3) out.clear();
    return out;
}

float PolygonArea(std::span<const Vec2> points) {
    return std::fabs(SignedArea(points));
}

std::vector<std::vector<Vec2>> FillPieces(std::span<const Vec2> outline, const UiRect& rect,
                                          FillMethod method, int origin, bool clockwise,
                                          float amount) {
    std::vector<std::vector<Vec2>> pieces;
    // Written as a negation so that NaN is refused too.
    if (!(amount > 0) || outline.size() < 3) return pieces;
    if (amount >= 1) {
        pieces.emplace_back(outline.begin(), outline.end());
        return pieces;
    }
    // Clip regions reach well past the rectangle so outlines on its edges are never shaved.
    float pad = std::max(rect.width, rect.height) + 1;
    auto keep = [&](std::vector<Vec2> region) {
        auto piece = ClipToConvex(outline, region);
        if (!piece.empty()) pieces.push_back(std::move(piece));
    };
    switch (method) {
        case FillMethod::Horizontal: {
            // Only the cut edge moves inside the rectangle. With x = -50, width 200 and amount
            // 0.25, the region ends at 0, or starts at 100 when origin is 1.
            float lo = rect.x - pad, hi = rect.XMax() + pad;
            if (origin == 1)
                lo = rect.XMax() - rect.width * amount;
            else
                hi = rect.x + rect.width * amount;
            keep({{lo, rect.y - pad},
                  {hi, rect.y - pad},
                  {hi, rect.YMax() + pad},
                  {lo, rect.YMax() + pad}});
            break;
        }
        case FillMethod::Vertical: {
            float lo = rect.y - pad, hi = rect.YMax() + pad;
            if (origin == 1)
                lo = rect.YMax() - rect.height * amount;
            else
                hi = rect.y + rect.height * amount;
            keep({{rect.x - pad, lo},
                  {rect.XMax() + pad, lo},
                  {rect.XMax() + pad, hi},
                  {rect.x - pad, hi}});
            break;
        }
        case FillMethod::Radial360: {
            // Start angles for origins 0 to 3: top, right, bottom, left.
            static constexpr float kStart[4] = {90, 0, 270, 180};
            float start = kStart[std::clamp(origin, 0, 3)];
            // Angles grow counter-clockwise, so a clockwise fill sweeps negative. Amount 0.4 from
            // the top is -144 degrees: two wedges, 90 to 18 and 18 to -54.
            float sweep = 360 * amount * (clockwise ? -1.0f : 1.0f);
            Vec2 c = rect.Center();
            // A wedge is a triangle whose far side comes closer than its corners, about 0.7 of the
            // reach for a quarter turn, and that must still clear the rectangle.
            float reach = pad * 4;
            // Wedges of at most a quarter turn are convex, so each one clips cleanly.
            int wedges = int(std::ceil(std::fabs(sweep) / 90.0f));
            for (int i = 0; i < wedges; ++i) {
                // Computed from the index, not summed up, so each wedge starts exactly where the
                // one before ended.
                float a0 = start + sweep * float(i) / float(wedges);
                float a1 = start + sweep * float(i + 1) / float(wedges);
                keep({c, c + Dir(a0) * reach, c + Dir(a1) * reach});
            }
            break;
        }
    }
    return pieces;
}

}  // namespace kelvo
