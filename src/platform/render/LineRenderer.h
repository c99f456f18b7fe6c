#pragma once
// A thick line through a few points (a bow string: top, nock, bottom), in world or local space.
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/tween/ColorTarget.h"

namespace kelvo {

/// A round-capped thick line through its positions.
class LineRenderer : public Drawable, public ColorTarget {
public:
    /// The points the line runs through (two or three for the game's uses).
    std::vector<Vec2> positions;
    /// World positions when true; else the node's local space (moves and mirrors with it).
    bool useWorldSpace = true;
    /// Width in the units of its space (world or local).
    float width = 0.05f;
    Color color = Color::White();
    bool roundCaps = true;

    /// Number of points.
    int positionCount() const { return int(positions.size()); }
    /// Grows or shrinks the point list (new points at the origin).
    void SetPositionCount(int count);
    /// Ignored for an index outside the list.
    void SetPosition(int index, Vec2 position);
    Vec2 GetPosition(int index) const;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    void Draw(Painter& painter) const override;
};

}  // namespace kelvo
