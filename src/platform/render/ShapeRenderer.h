#pragma once
// Draws a list of shapes in its node's local space with the node's full world matrix, so a
// mirrored parent (x scale -1) mirrors them.
#include <string_view>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Shape.h"
#include "platform/tween/ColorTarget.h"

namespace kelvo {

/// A figure drawn from shapes (fighters, bows, platforms, coins).
class ShapeRenderer : public Drawable, public ColorTarget {
public:
    /// Drawn in order, later ones on top.
    std::vector<Shape> shapes;
    /// Multiplies every shape's colour (a tint; its alpha fades the whole figure).
    Color color = Color::White();
    /// A second fade factor for code that fades without touching the tint.
    float alpha = 1;

    /// Adds a shape and returns its index.
    int Add(Shape shape);
    /// First shape with this name, or nullptr.
    Shape* Find(std::string_view name);
    /// The tint, for colour and fade tweens.
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    void Draw(Painter& painter) const override;
};

/// Draws one shape in the painter's current model space with fill colour `c`; `tint` colours the
/// top of gradients. Shared by every drawable made of shapes.
void DrawShape(Painter& painter, const Shape& shape, Color c, Color tint);

/// Component-wise product of two colours.
inline Color MultiplyColors(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace kelvo
