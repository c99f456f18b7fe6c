/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle around the pivot, and
 * writes the pivot's place into the node's local position. Layout remembers what it wrote, so a
 * difference on the next pass shows that other code moved the node. Awake fills that memory in
 * advance, and SetRootRect clears it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Node.h"

namespace kelvo {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

// Moves the lower-left corner and leaves the upper-right one in place: with a centred pivot, 10 to
// the right takes 10 off the width and moves the pivot by 5.
void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Mul(offset, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Mul(offset, pivot);
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    Mat23 m = transform->WorldMatrix();
    corners[0] = m.Apply(rect_.Min());
    corners[1] = m.Apply({rect_.x, rect_.YMax()});
    corners[2] = m.Apply(rect_.Max());
    corners[3] = m.Apply({rect_.XMax(), rect_.y});
}

Vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    Vec2 lo = parentRect.PointAt(anchorMin);
    Vec2 hi = parentRect.PointAt(anchorMax);
    // Anchors at both edges of a parent spanning -100 to 100 with pivot 0.25 give -50.
    return lo + Mul(hi - lo, pivot);
}

void RectTransform::Layout(const UiRect& parentRect) {
    Vec2 reference = AnchorReference(parentRect);
    Vec2 local = transform->localPosition.xy();
    // Someone put the node somewhere through its Transform since the last pass: that place wins.
    if (written_ && !(local == writtenLocal_)) anchoredPosition = local - reference;

    Vec2 span = Mul(parentRect.Size(), anchorMax - anchorMin);
    // Anchors spanning 200 with a size delta of -20 give 180.
    Vec2 size = span + sizeDelta;
    rect_ = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};

    writtenLocal_ = reference + anchoredPosition;
    written_ = true;
    // Only x and y are written, so the node's z is kept.
    transform->localPosition.x = writtenLocal_.x;
    transform->localPosition.y = writtenLocal_.y;
}

void RectTransform::Relayout() {
    Node* parent = node->Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Layout(parentRect ? parentRect->Rect() : UiRect{});
}

void RectTransform::Awake() {
    // A copy placed by position right after it is made (a pooled health bar) keeps that place;
    // layout fields set before this count as the element's own.
    writtenLocal_ = transform->localPosition.xy();
    written_ = true;
}

void RectTransform::SetRootRect(Vec2 size) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = size;
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // The canvas places this node, so a later Layout must not read that place back as an anchored
    // position.
    written_ = false;
}

}  // namespace kelvo
