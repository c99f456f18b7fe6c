#pragma once
// What a slot shows: a small picture made of shapes, laid out in the space of the slot's bone
// (x along the bone, y to its left). Shapes marked tintBySkin take the figure's body colour in
// place of their own, which is how an outfit turns a black stick man red.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Shape.h"

namespace kelvo {

class Painter;

struct AttachmentShape {
    Shape shape;
    /// Takes the figure's skin colour (when it has one) in place of the shape's own colour.
    bool tintBySkin = false;
};

class SkeletonAttachment {
public:
    /// The name slots, skins and animations know it by ("head", "bowl/bow3").
    std::string name;
    std::vector<AttachmentShape> shapes;

    SkeletonAttachment() = default;
    /// An empty picture under a name, for building with Add.
    explicit SkeletonAttachment(std::string n) : name(std::move(n)) {}
    /// Adds a shape; returns *this so pieces can be built in one expression.
    SkeletonAttachment& Add(Shape shape, bool tintBySkin = false);

    /// Draws every shape in the painter's current model space. Each colour is multiplied by
    /// `tint`; tintBySkin shapes use `skinColor` instead of their own colour when it is set.
    void Draw(Painter& painter, Color tint, const std::optional<Color>& skinColor) const;
};

}  // namespace kelvo
