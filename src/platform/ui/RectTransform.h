#pragma once
// The layout box of a UI element: anchors in its parent's rectangle, a pivot, an anchored
// position and a size delta, in reference units (1920 x 1080 for the whole screen). The UI system
// turns them into the node's local position every frame, so the node's world position is a true
// world point; scale and rotation stay the node transform's own.
//
// Moving the node through its Transform (SetPosition to hang a health bar under a fighter, a
// local-move tween) is kept: the next layout pass reads the new place back into anchoredPosition.
#include "platform/Component.h"
#include "platform/ui/UiPartsVersion.h"
#include "platform/ui/UiRect.h"

namespace kelvo {

class RectTransform : public Component {
public:
    RectTransform() { UiPartsVersion::Changed(); }
    ~RectTransform() override { UiPartsVersion::Changed(); }

    /// Lower-left anchor, normalised in the parent's rectangle (0,0 its lower-left corner).
    Vec2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor; equal to anchorMin for a fixed-size element.
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that sits at the node's position, normalised.
    Vec2 pivot{0.5f, 0.5f};
    /// Pivot position relative to the anchors' reference point, reference units.
    Vec2 anchoredPosition{0, 0};
    /// Size minus the size the anchors span, reference units (the size itself for fixed anchors).
    Vec2 sizeDelta{100, 100};

    /// The rectangle as last laid out, in the node's local space (the pivot is the origin).
    const UiRect& Rect() const { return rect_; }
    /// Laid-out width and height, reference units.
    Vec2 Size() const { return rect_.Size(); }

    /// Stretches to fill the parent with the given inset on every side.
    void Stretch(float inset = 0);
    /// Fixed anchors at `anchor`, pivot too, placed at `position` with `size`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Lower-left corner relative to the lower-left anchor.
    Vec2 OffsetMin() const {
        return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 OffsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 corners[4]) const;
    /// World point to this rectangle's local space (pivot at the origin).
    Vec2 WorldToLocal(Vec2 world) const { return transform->InverseTransformPoint(world); }
    /// True when a world point lies on the laid-out rectangle (rotation and scale included).
    bool ContainsWorldPoint(Vec2 world) const { return rect_.Contains(WorldToLocal(world)); }

    /// Lays this element out in its parent's rectangle (parent-local space) and writes the node's
    /// local position. The UI system calls it; call it yourself only after changing a layout
    /// field mid-frame when you need the result at once.
    void Layout(const UiRect& parentRect);
    /// Lays this element out again in its parent's last laid-out rectangle (children untouched).
    void Relayout();
    /// Canvas use: the root rectangle of a canvas, centred on the node, which the canvas places.
    void SetRootRect(Vec2 size);

    void Awake() override;

private:
    Vec2 AnchorReference(const UiRect& parentRect) const;
    UiRect rect_{-50, -50, 100, 100};
    Vec2 writtenLocal_{};
    bool written_ = false;
};

}  // namespace kelvo
