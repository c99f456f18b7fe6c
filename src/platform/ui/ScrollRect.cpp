/*
 * Scrolls content inside a view by dragging, gliding and springing back. Bounds puts both
 * rectangles in the space of the content's parent, and CalculateOffset derives from them the shift
 * that brings the content back to the view's edges. Drags, frame motion and the normalised setters
 * all end in SetContentPosition, which lays the content out and tells onValueChanged. LateUpdate
 * measures the velocity during a drag and spends it as a glide or spring afterwards; a new press
 * clears it.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace kelvo {

namespace {

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Critically damped spring towards `target`: the content eases back to the edge without
// overshooting, whatever the frame time.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays within 0 to 1 for any positive step, so long frames remain
    // stable. With smoothTime 0.1 and dt 0.05, x is 1 and decay about 0.37.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; it is then
    // pinned there and stopped.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

// Past an edge the content follows the finger less and less, so it feels held by a band.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches the view size but never reaches it: 100 past the edge of a 100 view gives about
    // 35.
    float shrink = 1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f);
    return shrink * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

UiRect BoundsOf(const UiRect& r, const Mat23& m) {
    // All four corners are needed, because rotation can make any of them the outermost.
    Vec2 p[4] = {m.Apply(r.Min()), m.Apply({r.x, r.YMax()}), m.Apply(r.Max()),
                 m.Apply({r.XMax(), r.y})};
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return UiRect::MinMax(lo, hi);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return node->GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(UiRect& contentBounds, UiRect& viewBounds) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    Transform* parent = c->transform->Parent();
    Mat23 toParent = parent ? parent->WorldMatrix().Inverse() : Mat23{};
    contentBounds = BoundsOf(c->Rect(), c->transform->LocalMatrix());
    // The view may sit elsewhere in the tree, so it goes through world space to become comparable
    // with the content.
    viewBounds = BoundsOf(v->Rect(), toParent * v->transform->WorldMatrix());
    // Content smaller than the view counts as the view's size, kept where its pivot puts it.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(viewBounds.Size(), axis) - Axis(contentBounds.Size(), axis);
        if (excess <= 0) continue;
        // Content 60 tall in a view of 100 with its pivot at the top is extended 40 downwards, so
        // its top edge stays put.
        float shift = -excess * Axis(c->pivot, axis);
        if (axis == 0) {
            contentBounds.x += shift;
            contentBounds.width = viewBounds.width;
        } else {
            contentBounds.y += shift;
            contentBounds.height = viewBounds.height;
        }
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    UiRect cb, vb;
    if (!Bounds(cb, vb)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = Axis(cb.Min(), axis) + Axis(delta, axis);
        float hi = Axis(cb.Max(), axis) + Axis(delta, axis);
        // Negative when the content's low edge has come inside the view: view 0 to 100 and content
        // 10 to 210 give -10. The small tolerance keeps rounding noise from counting as an
        // overshoot.
        float minOffset = Axis(vb.Min(), axis) - lo;
        float maxOffset = Axis(vb.Max(), axis) - hi;
        if (minOffset < -0.001f)
            SetAxis(offset, axis, minOffset);
        else if (maxOffset > 0.001f)
            SetAxis(offset, axis, maxOffset);
    }
    return offset;
}

bool ScrollRect::PointerInContentParent(const PointerEventData& e, Vec2& local) const {
    RectTransform* c = content.Get();
    if (!c) return false;
    Transform* parent = c->transform->Parent();
    local = parent ? parent->InverseTransformPoint(e.worldPosition) : e.worldPosition;
    return true;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its present place, whatever the caller asked for.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    // Laid out at once, because NormalizedPosition below reads the content's current local matrix.
    c->Relayout();
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    // A second finger cannot take over a drag in progress.
    if (!c || dragging_) return;
    if (!PointerInContentParent(e, pointerStart_)) return;
    contentStart_ = c->anchoredPosition;
    dragging_ = true;
    dragFinger_ = e.fingerId;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    Vec2 local;
    if (!dragging_ || e.fingerId != dragFinger_ || !c || !PointerInContentParent(e, local)) return;
    // Measured from where the drag began, not from the last event, so the edge corrections below
    // do not build up.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The content never leaves the view; an elastic edge then gives way a little, the further
    // the finger pulls the less.
    Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        UiRect cb, vb;
        Bounds(cb, vb);
        // The position is flush with the edge by now; this gives part of the overshoot back. An
        // offset of -100 in a 100 wide view ends about 35 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.fingerId != dragFinger_) return;
    dragging_ = false;
    dragFinger_ = -1;
}

void ScrollRect::Start() {
    RectTransform* v = View();
    // Adds clipping to the view only when it has none yet.
    if (v && !v->node->GetComponent<RectMask2D>()) v->node->AddComponent<RectMask2D>();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    dragFinger_ = -1;
    velocity = {0, 0};
    // Without this, the first drag frame after enabling would measure speed from an old position.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    float dt = Time::unscaledDeltaTime;
    if (!c || dt <= 0) return;
    // Takes in moves made through the Transform and layout changes before the bounds are read.
    c->Relayout();

    Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Axis(velocity, axis);
            float p = Axis(position, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                // Position plus offset is the edge, so the spring pulls towards it and takes over
                // from the glide on this axis.
                p = SmoothDamp(p, p + Axis(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, which makes the glide
                // independent of frame rate: 0.25 halves the speed in half a second.
                speed *= std::pow(decelerationRate, dt);
                // Ends the glide, which would otherwise shrink for ever without reaching zero.
                if (std::fabs(speed) < 1) speed = 0;
                p += speed * dt;
            } else {
                speed = 0;
            }
            SetAxis(velocity, axis, speed);
            SetAxis(position, axis, p);
        }
        if (movementType == MovementType::Clamped) {
            // Tests the new position before it is applied; an axis that hits the edge is put back
            // on it and loses its speed.
            Vec2 clamp = CalculateOffset(position - c->anchoredPosition);
            position += clamp;
            if (clamp.x != 0) velocity.x = 0;
            if (clamp.y != 0) velocity.y = 0;
        }
        SetContentPosition(position);
    }

    if (dragging_ && inertia && hasPrevious_) {
        // Blends towards the measured speed, so one uneven frame does not decide the glide: a dt
        // of 0.02 takes over a fifth of it.
        Vec2 now = (c->anchoredPosition - previousPosition_) / dt;
        velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    // Recorded in frames without a drag too, so the first measurement of a drag covers one frame
    // only.
    previousPosition_ = c->anchoredPosition;
    hasPrevious_ = true;
}

float ScrollRect::HorizontalNormalizedPosition() {
    UiRect cb, vb;
    if (!Bounds(cb, vb)) return 0;
    float hidden = cb.width - vb.width;
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return vb.x > cb.x + 0.001f ? 1.0f : 0.0f;
    // Content 300 wide in a view of 100 hides 200; with its left edge 50 left of the view's, the
    // result is 0.25.
    return (vb.x - cb.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() {
    UiRect cb, vb;
    if (!Bounds(cb, vb)) return 0;
    float hidden = cb.height - vb.height;
    if (hidden <= 0.001f) return vb.y > cb.y + 0.001f ? 1.0f : 0.0f;
    // 0 shows the bottom of the content and 1 the top, as y grows upwards.
    return (vb.y - cb.y) / hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    UiRect cb, vb;
    if (!c || !Bounds(cb, vb)) return;
    float hidden = cb.width - vb.width;
    // The reverse of the getter: 0.25 with 200 hidden puts the content's left edge 50 left of the
    // view's.
    float targetMin = vb.x - value * hidden;
    Vec2 position = c->anchoredPosition;
    position.x += targetMin - cb.x;
    velocity.x = 0;
    bool was = horizontal;
    // SetContentPosition ignores a locked axis, so the flag is raised for this call and then
    // restored. Handlers of onValueChanged see it raised.
    horizontal = true;
    SetContentPosition(position);
    horizontal = was;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    UiRect cb, vb;
    if (!c || !Bounds(cb, vb)) return;
    float hidden = cb.height - vb.height;
    // Places the content's bottom edge: 1 puts it the whole hidden height below the view's, which
    // lines up the tops.
    float targetMin = vb.y - value * hidden;
    Vec2 position = c->anchoredPosition;
    position.y += targetMin - cb.y;
    // Stops a glide on this axis, which would carry the content away from the place set here; the
    // other axis keeps its speed.
    velocity.y = 0;
    bool was = vertical;
    vertical = true;
    SetContentPosition(position);
    vertical = was;
}

}  // namespace kelvo
