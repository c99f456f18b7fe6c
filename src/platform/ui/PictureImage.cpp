/*
 * Draws a picture over its node's laid-out rectangle, skipping the draw when there is no painter,
 * no picture or no area to fill.
 */
#include "platform/ui/PictureImage.h"

#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"

namespace kelvo {

bool PictureImage::HasPicture() const {
    return picture && picture->width > 0 && picture->height > 0;
}

void PictureImage::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = Rect();
    if (!rt || !ctx.painter || !HasPicture()) return;
    const UiRect r = rt->Rect();
    if (r.IsEmpty()) return;
    // The rectangle is in the node's local space with the pivot as origin, so the world matrix
    // must be set before it.
    ctx.painter->SetModel(transform->WorldMatrix());
    ctx.painter->DrawPicture(picture, r.Center(), r.Size(), DrawnColor(ctx.alpha), round);
}

KELVO_REGISTER_COMPONENT(PictureImage, "PictureImage", [](FieldReader& r, PictureImage& c) {
    r.Field("color", c.color);
    r.Field("raycastTarget", c.raycastTarget);
    r.Field("round", c.round);
});

}  // namespace kelvo
