/*
 * Builds a picture from shapes and draws the visible ones in list order, each in its own colour or
 * the figure's body colour, multiplied by the tint.
 */
#include "platform/skeleton/SkeletonAttachment.h"

#include "platform/render/Painter.h"
#include "platform/render/ShapeRenderer.h"

namespace kelvo {

SkeletonAttachment& SkeletonAttachment::Add(Shape shape, bool tintBySkin) {
    shapes.push_back({std::move(shape), tintBySkin});
    return *this;
}

void SkeletonAttachment::Draw(Painter& painter, Color tint,
                              const std::optional<Color>& skinColor) const {
    for (const AttachmentShape& piece : shapes) {
        const Shape& s = piece.shape;
        if (!s.visible) continue;
        // A marked shape keeps its own colour when the figure has no body colour.
        const Color own = piece.tintBySkin && skinColor ? *skinColor : s.color;
        const Color c = MultiplyColors(own, tint);
        if (c.a <= 0) continue;
        DrawShape(painter, s, c, tint);
    }
}

}  // namespace kelvo
