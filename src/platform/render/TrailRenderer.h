#pragma once
// A fading ribbon behind a moving node (an arrow in flight). Points are recorded in LateUpdate
// and live `time` seconds of game time.
#include <deque>
#include <vector>

#include "platform/render/Drawable.h"

namespace kelvo {

/// A ribbon behind its node that narrows and fades towards its tail.
class TrailRenderer : public Drawable {
public:
    /// Seconds a point stays in the trail.
    float time = 0.3f;
    /// Width and colour at the head (the node) and at the tail.
    float startWidth = 0.1f, endWidth = 0;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    /// A new point is recorded once the node has moved this far (world units).
    float minVertexDistance = 0.05f;
    /// While false the trail records nothing (it still fades out).
    bool emitting = true;

    /// Forgets every point (call after teleporting the node).
    void Clear() { points_.clear(); }
    /// Recorded points still alive.
    int PointCount() const { return int(points_.size()); }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(Painter& painter) const override;

private:
    struct Point {
        Vec2 position;
        double time;
    };
    std::deque<Point> points_;
    mutable std::vector<Vec2> drawPositions_;
    mutable std::vector<float> drawWidths_;
    mutable std::vector<Color> drawColors_;
};

}  // namespace kelvo
