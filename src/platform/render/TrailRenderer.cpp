#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/render/Painter.h"

namespace kelvo {

void TrailRenderer::LateUpdate() {
    const double now = Time::time;
    while (!points_.empty() && now - points_.front().time > double(time)) points_.pop_front();
    if (!emitting) return;
    const Vec2 p = transform->GetPosition().xy();
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Draw(Painter& painter) const {
    if (points_.empty() || time <= 0) return;
    const double now = Time::time;
    drawPositions_.clear();
    drawWidths_.clear();
    drawColors_.clear();
    auto add = [&](Vec2 p, double born) {
        const float f = Clamp01(float((now - born) / double(time)));
        drawPositions_.push_back(p);
        drawWidths_.push_back(Lerp(startWidth, endWidth, f));
        drawColors_.push_back(Color::Lerp(startColor, endColor, f));
    };
    for (const Point& p : points_) add(p.position, p.time);
    // The ribbon reaches the node itself, not just the last recorded point.
    if (emitting) add(transform->GetPosition().xy(), now);
    // A trail at rest is no trail: a lone dot would mark a stuck arrow.
    bool moved = false;
    for (Vec2 p : drawPositions_) moved = moved || (p - drawPositions_.front()).SqrLength() > 1e-8f;
    if (!moved) return;
    painter.SetModel(Mat23{});
    painter.Strip(drawPositions_, drawWidths_, drawColors_, LineCap::Round);
}

}  // namespace kelvo
