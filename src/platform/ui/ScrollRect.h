#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging. After the finger lifts
// the content glides on and slows down (inertia); past an edge it either springs back (elastic)
// or stops at it (clamped). The viewport clips the content (a RectMask2D is put on it when it has
// none). Runs in real time, so a store list scrolls while the game is paused.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace kelvo {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The rectangle that moves; a child of the viewport.
    Handle<RectTransform> content;
    /// The window the content shows through; this node's rectangle when left empty.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring back from past an edge takes, roughly.
    float elasticity = 0.1f;
    /// Keep gliding after the finger lifts.
    bool inertia = true;
    /// Share of the glide speed left after one second (0 stops at once, 1 never slows).
    float decelerationRate = 0.135f;
    /// Glide speed, reference units per second (content space).
    Vec2 velocity{0, 0};
    /// Runs with the normalised position whenever the content moves.
    UiEvent<Vec2> onValueChanged;

    /// 0 shows the left end of the content, 1 the right end.
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    /// 0 shows the bottom of the content, 1 the top.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    /// Stops any glide at once.
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    /// Content and view bounds in the content's parent space.
    bool Bounds(UiRect& contentBounds, UiRect& viewBounds) const;
    /// How far the content must move so it covers the view, after moving it by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    bool PointerInContentParent(const PointerEventData& e, Vec2& local) const;
    void SetContentPosition(Vec2 position);
    Vec2 NormalizedPosition();

    bool dragging_ = false;
    int dragFinger_ = -1;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previousPosition_{};
    bool hasPrevious_ = false;
};

}  // namespace kelvo
