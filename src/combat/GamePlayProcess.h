#pragma once
// Small geometry shared by the fighter and the bow: mirroring an aim angle, the knee or elbow of
// a two-segment limb, and an in-place shuffle on the game's random source.
#include <functional>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"

namespace kelvo {

class GamePlayProcess {
public:
    /// Mirrors an angle in radians across the vertical axis: pi - a when a > 0, else -(a + pi).
    static float CaculateAngle(float a);

    /// A meeting point of the circles (x0, y0, r0) and (x1, y1, r1); `isDirRight` picks the side.
    /// Circles too far apart give the point on the line between the centres.
    static Vec2 FindCircleIntersection(float x0, float y0, float r0, float x1, float y1, float r1,
                                       bool isDirRight);

    /// Shuffles in place: for i from 0 to count - 2, swaps item i with an item drawn from
    /// [i, count - 1].
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = int(list.size());
        for (int i = 0; i < count - 1; ++i) {
            int j = Random::Range(i, count);
            std::swap(list[size_t(i)], list[size_t(j)]);
        }
    }

    /// A one-shot probe: asks a public web host's front page over plain HTTP and calls `action`
    /// on the main thread with whether the request ended without an error.
    static void CheckInternetConnection(std::function<void(bool)> action);
};

}  // namespace kelvo
