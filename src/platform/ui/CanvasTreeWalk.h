#pragma once
// One walk over a canvas's tree that lays every shown rectangle out and, when asked, hit-tests the
// touch point on the way, in draw order. A hit on a node needs only what lies above it in the tree
// to be laid out, so doing both in one pass finds what a full layout and then a hit walk would.
//
// What UI components each node has (its rectangle, graphics, groups, masks) is kept from one walk
// to the next in walk order, and asked of the components again only for a node that is not the
// one seen there last time, or once any UI component was made or deleted. What those components
// say (enabled, raycastTarget, the layout fields) is read fresh every walk.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiRect.h"

namespace kelvo {

class CanvasGroup;
class Graphic;
class Node;
class RectMask2D;
class RectTransform;

/// What a walk finds under one world point.
struct UiHits {
    Vec2 world;
    /// True: stop testing at the first hit (when any hit will do).
    bool firstOnly = false;
    /// Every hit in draw order (the last one on top), when given.
    std::vector<Graphic*>* all = nullptr;
    /// The last hit in draw order, the one on top.
    Graphic* top = nullptr;
};

class CanvasTreeWalk {
public:
    /// Walks the tree of the canvas on `root`: lays out every shown rectangle under it when
    /// `layOut` (the canvas itself is fitted beforehand), and adds what is hit to `hits` if given.
    void Run(Node* root, bool layOut, UiHits* hits);

private:
    struct Part {
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Graphic* graphic = nullptr;
    };
    struct NodeParts {
        const Node* node = nullptr;
        RectTransform* rect = nullptr;  // the first one, as GetComponent finds it
        uint32_t firstPart = 0;
        uint32_t partCount = 0;
    };
    struct Tree {
        const Node* root = nullptr;
        std::vector<NodeParts> nodes;  // in walk order
        std::vector<Part> parts;       // in walk order, then component order
    };

    Tree& TreeOf(const Node* root);
    /// The parts of the node the walk has reached, from last time when it is the same node.
    const NodeParts& Enter(const Node* node) {
        if (!rebuilding_ && cursor_ < tree_->nodes.size() && tree_->nodes[cursor_].node == node)
            return tree_->nodes[cursor_++];
        return EnterChanged(node);
    }
    const NodeParts& EnterChanged(const Node* node);
    /// Lays out (when `kLayOut`) the shown children of `node`, whose rectangle is `rect`.
    template <bool kLayOut>
    void PassChildren(const Node* node, const UiRect& rect);
    /// Lays out (when `kLayOut`) one shown node and everything shown under it.
    template <bool kLayOut>
    void PassNode(const Node* node, const UiRect& parentRect);
    /// Lays out (when `kLayOut`) and hit-tests `node` and everything shown under it.
    template <bool kLayOut>
    void HitVisit(Node* node, const UiRect* parentRect, bool blocks);
    /// Hit-tests one node; false when nothing under it can be hit.
    bool HitNode(const Node* node, const NodeParts& parts, bool& blocks);

    uint64_t partsVersion_ = 0;
    std::vector<Tree> trees_;
    // The walk under way.
    Tree* tree_ = nullptr;
    size_t cursor_ = 0;
    bool rebuilding_ = false;
    UiHits* hits_ = nullptr;
    bool done_ = false;
};

}  // namespace kelvo
