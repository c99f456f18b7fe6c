#pragma once
// The popups sandbox (`--scene popups`): the no-network popup and the notice popup with its
// no-network picture, shown in turn every few seconds so both can be looked at.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Node;

class PopupsSandbox : public Component {
public:
    /// The notice popup's node (it carries the NoticePanel).
    Handle<Node> notice;
    /// Seconds each popup stays up.
    float showFor = 3;

    void Start() override;

private:
    Routine Cycle();
};

/// Registers the "popups" sandbox scene.
void RegisterPopupsScene();

}  // namespace kelvo
