#pragma once
// One pointer (a finger or the mouse) as UI controls see it during a press or a drag.
#include "platform/Math.h"

namespace kelvo {

struct PointerEventData {
    /// Input finger id (0 is the mouse or the first finger).
    int fingerId = 0;
    /// Screen position now, pixels from the lower-left corner.
    Vec2 position;
    /// Screen position where the press began.
    Vec2 pressPosition;
    /// Screen movement since the last event, pixels.
    Vec2 delta;
    /// The position as a world point (what a world-space UI element compares itself with).
    Vec2 worldPosition;
    /// Still counts as a click when released here (no drag has started).
    bool eligibleForClick = true;
};

}  // namespace kelvo
