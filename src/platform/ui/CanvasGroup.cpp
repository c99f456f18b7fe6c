/*
 * Works out what the enabled canvas groups over a node add up to by climbing from that node
 * through its parents on every call, with nothing cached.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/Node.h"

namespace kelvo {

namespace {
// A visitor that returns false ends the climb at once.
template <class F>
void ForEachGroup(const Node* node, F&& visit) {
    for (const Node* n = node; n; n = n->Parent()) {
        bool stop = false;
        for (auto& c : n->Components()) {
            auto* group = c->As<CanvasGroup>();
            if (!group || !group->Enabled()) continue;
            if (!visit(*group)) return;
            // Acts only after this node's other components, so its remaining groups still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const Node* node) {
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        // Nested groups at 0.5 and 0.5 give 0.25.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const Node* node) {
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::Interactable(const Node* node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}

}  // namespace kelvo
