#pragma once
// Mixed into components that react to pointers. The UI system finds the topmost raycast target
// under a pointer, then walks up from its node to the first node with a component that handles
// presses (or drags); every such component on that node gets the events.
#include "platform/ui/PointerEventData.h"

namespace kelvo {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// True when this component takes presses and clicks (it then owns the touch that began on it).
    virtual bool HandlesPress() const { return false; }
    /// True when this component takes drags (a scroll view).
    virtual bool HandlesDrag() const { return false; }

    /// A pointer went down on this control.
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    /// The pressing pointer left (false) or came back over (true) the pressed control.
    virtual void OnPressInside(const PointerEventData& /*e*/, bool /*inside*/) {}
    /// The pointer that pressed this control lifted (anywhere), or a drag took it over.
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    /// A release over the same control the press began on, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}

    /// A pointer went down where a drag may follow (a scroll view stops gliding).
    virtual void OnInitializePotentialDrag(const PointerEventData& /*e*/) {}
    /// The pointer moved past the drag threshold; moves follow as OnDrag until OnEndDrag.
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    /// The dragging pointer moved.
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    /// The dragging pointer lifted or was cancelled.
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

}  // namespace kelvo
