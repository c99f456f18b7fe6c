#pragma once
// Settings for a whole panel at once: its opacity, whether its controls take touches and whether
// they respond. Groups nest: opacities multiply, and any group that says no wins.
#include "platform/Component.h"
#include "platform/ui/UiPartsVersion.h"

namespace kelvo {

class Node;

class CanvasGroup : public Component {
public:
    CanvasGroup() { UiPartsVersion::Changed(); }
    ~CanvasGroup() override { UiPartsVersion::Changed(); }

    /// Opacity of everything under this node, 0..1 (fade tweens drive it).
    float alpha = 1;
    /// False: nothing under this node is hit by touches (they reach what lies below).
    bool blocksRaycasts = true;
    /// False: controls under this node ignore presses (they still block touches).
    bool interactable = true;
    /// True: groups above this one are not consulted.
    bool ignoreParentGroups = false;

    /// Product of the opacities of the enabled groups from `node` up.
    static float AlphaOf(const Node* node);
    /// False when an enabled group from `node` up blocks raycasts.
    static bool BlocksRaycasts(const Node* node);
    /// False when an enabled group from `node` up is not interactable.
    static bool Interactable(const Node* node);
};

}  // namespace kelvo
