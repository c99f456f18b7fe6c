/*
 * Cuts a polygon outline into convex counter-clockwise pieces with a limited number of corners.
 * Decompose cleans the outline and fixes its winding, then picks a route: corners that all turn
 * left go straight to SplitConvex, a crossing outline is replaced by its hull, and the rest is cut
 * into triangles that are merged back together. The geometric tests rely on counter-clockwise
 * order, so the winding must be settled before any of them runs. Outlines with too few corners or
 * too little area give an empty result.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>

namespace kelvo {
namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

// Drops repeated and collinear points so every corner turns.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || Vec2::Distance(p, pts.back()) > ConvexDecomposition::kWeldDistance)
            pts.push_back(p);
    // The outline is closed implicitly, so a last point that repeats the first would form an edge
    // of no length.
    while (pts.size() > 1 &&
           Vec2::Distance(pts.front(), pts.back()) <= ConvexDecomposition::kWeldDistance)
        pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 prev = pts[(i + pts.size() - 1) % pts.size()], next = pts[(i + 1) % pts.size()];
            float len = Vec2::Distance(prev, next);
            // Cross divided by the base length is the corner's distance from the line prev-next,
            // so the limit is a length whatever the size of the shape. The first test catches a
            // spike whose neighbours coincide and avoids dividing by zero.
            if (len < 1e-9f || std::fabs(Cross(prev, pts[i], next)) / len < 1e-5f) {
                // After the erase, the loop's increment skips a corner, and the neighbours have
                // new angles. The outer loop therefore repeats until a pass removes nothing. The
                // result may have fewer than three points, which callers must check.
                pts.erase(pts.begin() + long(i));
                changed = true;
            }
        }
    }
    return pts;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner lying on
// the cut also blocks an ear.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Strict signs mean that segments which merely touch, or lie along each other, do not count as
    // crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

std::vector<Vec2> Gather(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
    std::vector<Vec2> out;
    out.reserve(idx.size());
    for (int i : idx) out.push_back(pts[size_t(i)]);
    return out;
}

// Merges two pieces over a shared edge when the union stays convex and small enough.
bool TryMerge(const std::vector<Vec2>& pts, std::vector<int>& a, const std::vector<int>& b,
              int maxVertices) {
    // The two shared corners appear in both pieces, hence the minus 2: two triangles make 3 + 3 -
    // 2 = 4 corners.
    if (int(a.size() + b.size()) - 2 > maxVertices) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            // Both pieces wind the same way, so they run along a shared edge in opposite
            // directions. With a = {0,1,2} and b = {0,2,3}, the edge 2-0 matches 0-2 and the union
            // becomes {0,1,2,3}.
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            // a from v round to u, then b's vertices strictly between u and v.
            std::vector<int> merged;
            for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            // `a` is replaced only on success, so a refused merge leaves both pieces as they were.
            if (!ConvexDecomposition::IsConvex(Gather(pts, merged))) return false;
            a = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

// Shoelace sum, twice the area: a unit square gives 2 counter-clockwise and -2 clockwise.
float ConvexDecomposition::SignedArea2(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return a;
}

bool ConvexDecomposition::IsConvex(const std::vector<Vec2>& p) {
    if (p.size() < 3) return false;
    // The small negative limit forgives rounding on nearly straight corners. A clockwise polygon
    // fails, so orient it first.
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    return true;
}

std::vector<Vec2> ConvexDecomposition::Hull(const std::vector<Vec2>& points) {
    std::vector<Vec2> pts = points;
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return {};
    // Andrew's monotone chain.
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    // Builds the lower chain from left to right. Popping on zero as well removes duplicates and
    // points in the middle of an edge.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Walks back for the upper chain, starting at the second-last point because the last is
    // already on the hull. `lower` keeps the pops from eating into the finished lower chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The walk back ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    hull = Clean(hull);
    if (hull.size() < 3 || SignedArea2(hull) * 0.5f < kMinArea) return {};
    return hull;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::SplitConvex(const std::vector<Vec2>& convex,
                                                                int maxVertices) {
    if (int(convex.size()) <= maxVertices) return {convex};
    std::vector<std::vector<Vec2>> out;
    // Fans from the first corner, each sharing its first edge with the previous one.
    for (size_t start = 1; start + 1 < convex.size(); start += size_t(maxVertices - 2)) {
        std::vector<Vec2> piece{convex[0]};
        for (size_t i = start; i < convex.size() && piece.size() < size_t(maxVertices); ++i)
            piece.push_back(convex[i]);
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
    return out;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::Decompose(const std::vector<Vec2>& outline,
                                                              int maxVertices, bool* crossed) {
    if (crossed) *crossed = false;
    std::vector<Vec2> pts = Clean(outline);
    if (pts.size() < 3) return {};
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (std::fabs(SignedArea2(pts)) * 0.5f < kMinArea) return {};
    if (IsConvex(pts)) return SplitConvex(pts, maxVertices);
    if (SelfCrossing(pts)) {
        if (crossed) *crossed = true;
        std::vector<Vec2> hull = Hull(pts);
        return hull.empty() ? std::vector<std::vector<Vec2>>{} : SplitConvex(hull, maxVertices);
    }

    // Ear clipping into triangles...
    std::vector<std::vector<int>> pieces;
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i],
                c = ring[(i + 1) % ring.size()];
            Vec2 pa = pts[size_t(a)], pb = pts[size_t(b)], pc = pts[size_t(c)];
            // Reflex and nearly straight corners cannot be ears, as their triangle would lie
            // outside the outline or have no area.
            if (Cross(pa, pb, pc) <= 1e-9f) continue;
            bool empty = true;
            // Testing the corners still in the ring is enough. In the L (0,0), (2,0), (2,1),
            // (1,1), (1,2), (0,2), the first corner is refused because (1,1) lies on its cut, so
            // the corner at (2,0) goes first.
            for (int o : ring)
                if (o != a && o != b && o != c && PointInTriangle(pts[size_t(o)], pa, pb, pc)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // numerically stuck: what is left is dropped
    }
    if (ring.size() == 3) pieces.push_back(ring);

    // ...then merged back into larger convex pieces across shared diagonals.
    for (bool merged = true; merged;) {
        // The search restarts after each merge because the erase shifts indices and the grown
        // piece may now fit others. Each merge removes a piece, so it ends. The L above goes from
        // four triangles to two pieces of four corners.
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j)
                if (TryMerge(pts, pieces[i], pieces[j], maxVertices)) {
                    pieces.erase(pieces.begin() + long(j));
                    merged = true;
                }
    }
    std::vector<std::vector<Vec2>> out;
    for (auto& idx : pieces) {
        std::vector<Vec2> piece = Gather(pts, idx);
        // Slivers below the minimum area are left out, so the pieces may cover slightly less than
        // the outline.
        if (SignedArea2(piece) * 0.5f >= kMinArea) out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace kelvo
