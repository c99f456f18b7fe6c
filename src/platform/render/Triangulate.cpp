/*
 * Cuts a polygon into triangles by ear clipping on a linked ring of vertex indices. The sign of
 * the area gives the winding, and the ring is linked counter-clockwise whatever the input order.
 * Corners that turn left and contain no other vertex are emitted and unlinked until three vertices
 * remain. If a whole round finds no ear, the rest is emitted as a fan.
 */
#include "platform/render/Triangulate.h"

#include <cmath>

namespace kelvo {
namespace {

// Shoelace sum, positive for counter-clockwise. Starting j at the last vertex includes the closing
// edge.
float SignedArea(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return a * 0.5f;
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
           Vec2::Cross(a - c, p - c) >= 0;
}

}  // namespace

bool IsConvexPolygon(std::span<const Vec2> p) {
    size_t n = p.size();
    if (n < 4) return true;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float cr = Vec2::Cross(b - a, c - b);
        // Nearly straight corners have no direction, so they neither set nor contradict the sign.
        if (std::fabs(cr) < 1e-12f) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

bool TriangulatePolygon(std::span<const Vec2> p, std::vector<int>& out, std::vector<int>& scratch) {
    const int n = int(p.size());
    if (n < 3) return true;
    const float area = SignedArea(p);
    // An outline without area succeeds with no triangles.
    if (std::fabs(area) < 1e-12f) return true;
    const bool ccw = area > 0;
    // scratch holds a ring of live vertices in counter-clockwise order: [0, n) next, [n, 2n) prev.
    scratch.assign(size_t(2 * n), 0);
    int* next = scratch.data();
    int* prev = scratch.data() + n;
    for (int i = 0; i < n; ++i) {
        // Clockwise input is linked backwards: with n = 4, next[0] is 3.
        next[i] = ccw ? (i + 1) % n : (i + n - 1) % n;
        prev[next[i]] = i;
    }
    auto emit = [&](int a, int b, int c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };
    // Scales with the area, so the straightness test does not depend on the polygon's size.
    const float eps = std::fabs(area) * 1e-7f;
    int count = n;
    int v = 0;
    int misses = 0;
    while (count > 3) {
        int a = prev[v], c = next[v];
        float turn = Vec2::Cross(p[size_t(v)] - p[size_t(a)], p[size_t(c)] - p[size_t(v)]);
        bool ear = false;
        if (std::fabs(turn) <= eps) {
            // A straight or doubled-back vertex adds no area: drop it.
            next[a] = c;
            prev[c] = a;
            --count;
            // Go back to a, whose corner has just changed and may now be an ear.
            v = a;
            misses = 0;
            continue;
        }
        if (turn > 0) {
            ear = true;
            Vec2 pa = p[size_t(a)], pv = p[size_t(v)], pc = p[size_t(c)];
            for (int w = next[c]; w != a; w = next[w]) {
                Vec2 pw = p[size_t(w)];
                // A vertex lying exactly on a corner, such as a repeated point, must not block the
                // ear.
                if (pw == pa || pw == pv || pw == pc) continue;
                // Only reflex vertices can poke into an ear.
                float wt = Vec2::Cross(pw - p[size_t(prev[w])], p[size_t(next[w])] - pw);
                if (wt > 0) continue;
                if (InTriangle(pw, pa, pv, pc)) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            emit(a, v, c);
            next[a] = c;
            prev[c] = a;
            --count;
            v = a;
            misses = 0;
            continue;
        }
        v = c;
        // Every live vertex has been tried since the last removal.
        if (++misses > count) {
            // No ear left: the outline crosses itself. Fan what remains rather than loop.
            int first = v;
            for (int w = next[first]; next[w] != first; w = next[w]) emit(first, w, next[w]);
            return false;
        }
    }
    emit(prev[v], v, next[v]);
    return true;
}

}  // namespace kelvo
