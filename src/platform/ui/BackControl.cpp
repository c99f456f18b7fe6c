#include "platform/ui/BackControl.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {
namespace {

// Where a node is drawn: its outermost canvas's place among the drawn canvases, then the child
// index at every level below it. Later keys draw on top (depth first, later children above).
std::vector<int> DrawKey(const Node* node, const std::vector<Canvas*>& canvases) {
    std::vector<int> path;
    int canvasIndex = -1;
    for (const Node* n = node; n; n = n->Parent()) {
        if (const Canvas* c = n->GetComponent<Canvas>()) {
            auto it = std::find(canvases.begin(), canvases.end(), c);
            if (it != canvases.end()) {
                canvasIndex = int(it - canvases.begin());
                break;
            }
        }
        path.push_back(n->GetSiblingIndex());
    }
    path.push_back(canvasIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

BackControl* BackControl::TopMost() {
    const std::vector<Canvas*> canvases = UiSystem::Get().SortedCanvases();
    BackControl* top = nullptr;
    std::vector<int> topKey;
    for (BackControl* b : Engine::Get().FindAll<BackControl>()) {
        std::vector<int> key = DrawKey(b->node, canvases);
        if (!top || key > topKey) {
            top = b;
            topKey = std::move(key);
        }
    }
    return top;
}

bool BackControl::PressTopMost() {
    BackControl* top = TopMost();
    if (!top) return false;
    Node* control = top->button.Get();
    if (!control) {
        Log::Warn("the back control of ", top->node->Path(), " is gone");
        return false;
    }
    return UiSystem::Get().TapFromCode(control);
}

}  // namespace kelvo
