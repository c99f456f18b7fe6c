#pragma once
// Mixed into components that put something on screen in the UI pass. The UI system walks each
// canvas depth first and calls Draw on a node's drawables before its children and
// DrawAfterChildren after them, so later siblings and children lie on top.
namespace kelvo {

class Painter;

/// Everything an element needs while it draws.
struct UiDrawContext {
    Painter* painter = nullptr;
    /// Opacity from the canvas groups above the element being drawn.
    float alpha = 1;
};

class UiDrawable {
public:
    virtual ~UiDrawable() = default;
    virtual void Draw(UiDrawContext& /*ctx*/) const {}
    virtual void DrawAfterChildren(UiDrawContext& /*ctx*/) const {}
};

}  // namespace kelvo
