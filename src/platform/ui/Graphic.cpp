/*
 * Shared colour, hit test and rectangle access of UI graphics; the RectTransform is looked up on
 * each use, not kept.
 */
#include "platform/ui/Graphic.h"

#include "platform/Node.h"
#include "platform/ui/RectTransform.h"

namespace kelvo {

Color Graphic::DrawnColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::Rect() const {
    return node->GetComponent<RectTransform>();
}

// The base test takes the whole rectangle, whatever is drawn in it.
bool Graphic::HitLocal(Vec2 local) const {
    const RectTransform* rt = Rect();
    return rt && rt->Rect().Contains(local);
}

void Graphic::Awake() {
    if (!node->GetComponent<RectTransform>()) node->AddComponent<RectTransform>();
}

}  // namespace kelvo
