#pragma once
// The back key. A panel names its back, close or "no thanks" control in its content:
//
//   {"type": "BackControl", "button": "Canvas/settingPanel/box/backButton"}
//
// Escape (a phone's back key arrives as Escape) taps that control on the top-most shown panel
// that has one, exactly as a finger would: the same handlers, sounds and press effects. When the
// control is hidden, faded out or not interactable nothing happens; the panels below are not
// asked. A screen with no back control (the main menu, a campaign match) ignores the key.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Node;

class BackControl : public Component {
public:
    /// The control Escape taps while this panel is the top-most one with a back control.
    Handle<Node> button;

    /// Escape's press: taps the back control of the top-most shown panel. True when a control
    /// took the tap.
    static bool PressTopMost();
    /// The shown panel with a back control drawn on top of the others, or nullptr.
    static BackControl* TopMost();
};

}  // namespace kelvo
