#pragma once
// The root of a UI tree. It is laid out in reference units (1920 x 1080 by default) and scaled
// to the window by its height, so the UI is as readable at 1280 x 720 as at 2400 x 1080; a wider
// window gives the canvas more reference units across (anchors stretch with it).
//
// The canvas sits in camera space: every layout pass puts its node at the camera's centre and
// scales it so one reference unit is the right fraction of the camera's world height. A UI
// element's world position is therefore a world point (a health bar can hang under a fighter),
// while anchored positions stay in reference units. A canvas is drawn by the renderer like any
// drawable: in the "UI" sorting layer by default, above the world, ordered by orderInLayer; touches
// find the canvas drawn last first. Put a canvas on a root node.
#include <cstdint>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/ui/UiView.h"

namespace kelvo {

class RectTransform;

class Canvas : public Drawable {
public:
    Canvas();
    ~Canvas() override;

    /// Every canvas that exists, in creation order (active or not): the UI walks them every
    /// frame, and searching all components for them each time would cost more than the UI.
    static const std::vector<Canvas*>& All();
    /// Changes whenever a canvas is made or deleted.
    static uint64_t AllVersion();

    /// The layout size the UI is designed at; the window height maps to its height.
    Vec2 referenceResolution{1920, 1080};
    /// Reference units the canvas is at least wide: a window narrower than that (4:3, 16:10)
    /// scales the canvas by its width instead, so a layout made for that width is never cut off
    /// (the canvas then gains height). 0: always by the height.
    float minimumWidth = 0;

    /// Screen pixels per reference unit (window height / reference height, or window width /
    /// minimumWidth in a window narrower than that).
    float ScaleFactor() const { return scaleFactor_; }
    /// Canvas size in reference units: the reference height, and the width the window's aspect
    /// gives.
    Vec2 Size() const { return size_; }
    RectTransform* Rect() const;
    /// A screen pixel as a point of the canvas, reference units from its centre.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    /// A canvas point (reference units from its centre) as a screen pixel.
    Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;
    /// The view the canvas was last fitted to.
    const UiView& View() const { return view_; }

    /// UI system use: fits the canvas to the camera's view and the window (moves its node; the
    /// renderer's pass does it too, so the UI keeps up with what LateUpdate changed).
    void Fit(const UiView& view) const;

    /// Lays out and draws this canvas's tree.
    void Draw(Painter& painter) const override;
    void Awake() override;

private:
    mutable UiView view_;
    mutable float scaleFactor_ = 1;
    mutable Vec2 size_{1920, 1080};
};

}  // namespace kelvo
