#pragma once
// Base of everything the UI draws and hits: a colour, a switch for taking touches, and the
// rectangle of the node's RectTransform. Colour and fade tweens drive `color`; buttons tint it
// on top (pressed, disabled) without touching it.
#include "platform/Component.h"
#include "platform/tween/ColorTarget.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/UiPartsVersion.h"
#include "platform/ui/UiRect.h"

namespace kelvo {

class RectTransform;

class Graphic : public Component, public ColorTarget, public UiDrawable {
public:
    Graphic() { UiPartsVersion::Changed(); }
    ~Graphic() override { UiPartsVersion::Changed(); }

    /// Colour and opacity, 0..1 each.
    Color color = Color::White();
    /// True: touches on this element are caught by it (and by the control it belongs to).
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    /// Tint multiplied into the colour when drawn; set by Selectable for its states.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// The colour as drawn: colour x tint x the opacity of the canvas groups above.
    Color DrawnColor(float groupAlpha) const;

    /// The node's RectTransform (added in Awake when missing); nullptr before that.
    RectTransform* Rect() const;
    /// True when a point in the node's local space hits this element.
    virtual bool HitLocal(Vec2 local) const;

    void Awake() override;

private:
    Color tint_ = Color::White();
};

}  // namespace kelvo
