#include "platform/ui/CanvasTreeWalk.h"

#include "platform/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPartsVersion.h"

namespace kelvo {

namespace {
// A game has a handful of canvases; past this many, the kept trees are of canvases long gone.
constexpr size_t kMaxKeptTrees = 16;

// The rectangle a node's children are laid out in: its own, or nothing without one.
UiRect RectOf(const RectTransform* rt) {
    return rt ? rt->Rect() : UiRect{};
}
}  // namespace

CanvasTreeWalk::Tree& CanvasTreeWalk::TreeOf(const Node* root) {
    if (partsVersion_ != UiPartsVersion::Current() || trees_.size() >= kMaxKeptTrees) {
        trees_.clear();
        partsVersion_ = UiPartsVersion::Current();
    }
    for (Tree& t : trees_)
        if (t.root == root) return t;
    trees_.push_back({});
    trees_.back().root = root;
    return trees_.back();
}

const CanvasTreeWalk::NodeParts& CanvasTreeWalk::EnterChanged(const Node* node) {
    Tree& t = *tree_;
    if (!rebuilding_) {
        // A panel shown or hidden, a node made or moved: from here on the walk differs from the
        // last one, so what was kept for the rest of it is found again.
        rebuilding_ = true;
        size_t keptParts = cursor_ < t.nodes.size() ? t.nodes[cursor_].firstPart : t.parts.size();
        t.nodes.resize(cursor_);
        t.parts.resize(keptParts);
    }
    NodeParts np;
    np.node = node;
    np.firstPart = uint32_t(t.parts.size());
    for (auto& c : node->Components()) {
        if (!np.rect) np.rect = c->As<RectTransform>();
        Part part{c->As<CanvasGroup>(), c->As<RectMask2D>(), c->As<Graphic>()};
        if (part.group || part.mask || part.graphic) t.parts.push_back(part);
    }
    np.partCount = uint32_t(t.parts.size()) - np.firstPart;
    t.nodes.push_back(np);
    ++cursor_;
    return t.nodes.back();
}

void CanvasTreeWalk::Run(Node* root, bool layOut, UiHits* hits) {
    tree_ = &TreeOf(root);
    cursor_ = 0;
    rebuilding_ = false;
    hits_ = hits;
    done_ = false;
    // The canvas node is fitted, not laid out, and is hit-tested like any other node.
    if (hits && layOut)
        HitVisit<true>(root, nullptr, true);
    else if (hits)
        HitVisit<false>(root, nullptr, true);
    else if (layOut)
        PassChildren<true>(root, RectOf(Enter(root).rect));
    tree_ = nullptr;
    hits_ = nullptr;
}

template <bool kLayOut>
void CanvasTreeWalk::PassChildren(const Node* node, const UiRect& rect) {
    for (auto& child : node->Children())
        if (child->ActiveSelf() && !child->IsDestroyRequested())
            PassNode<kLayOut>(child.get(), rect);
}

template <bool kLayOut>
void CanvasTreeWalk::PassNode(const Node* node, const UiRect& parentRect) {
    // Every shown node is entered, even with nothing to lay out under it, so the kept parts stay
    // in step with the nodes.
    RectTransform* rt = Enter(node).rect;
    if constexpr (kLayOut)
        if (rt) rt->Layout(parentRect);
    PassChildren<kLayOut>(node, RectOf(rt));
}

template <bool kLayOut>
void CanvasTreeWalk::HitVisit(Node* node, const UiRect* parentRect, bool blocks) {
    // Copied: entering the children may grow the kept lists.
    const NodeParts parts = Enter(node);
    if constexpr (kLayOut)
        if (parentRect && parts.rect) parts.rect->Layout(*parentRect);
    const bool hitting = HitNode(node, parts, blocks);
    const UiRect childRect = RectOf(parts.rect);
    if (!hitting) {
        PassChildren<kLayOut>(node, childRect);
        return;
    }
    for (auto& child : node->Children()) {
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        if (done_)
            PassNode<kLayOut>(child.get(), childRect);
        else
            HitVisit<kLayOut>(child.get(), &childRect, blocks);
    }
}

bool CanvasTreeWalk::HitNode(const Node* node, const NodeParts& np, bool& blocks) {
    if (!node->ActiveInHierarchy() || node->IsDestroyRequested()) return false;
    const Part* begin = tree_->parts.data() + np.firstPart;
    const Part* end = begin + np.partCount;
    bool masked = false;
    for (const Part* p = begin; p != end; ++p) {
        if (p->group && p->group->Enabled())
            blocks = p->group->ignoreParentGroups ? p->group->blocksRaycasts
                                                  : blocks && p->group->blocksRaycasts;
        masked = masked || (p->mask && p->mask->Enabled());
    }
    // Nothing under a mask is hit outside it, so the whole subtree is passed over.
    if (masked && np.rect && !np.rect->ContainsWorldPoint(hits_->world)) return false;
    if (!blocks) return true;
    Vec2 local;
    bool localKnown = false;
    for (const Part* p = begin; p != end; ++p) {
        Graphic* g = p->graphic;
        if (!g || !g->Enabled() || !g->raycastTarget) continue;
        if (!localKnown) {
            local = node->transform.InverseTransformPoint(hits_->world);
            localKnown = true;
        }
        if (!g->HitLocal(local)) continue;
        hits_->top = g;
        if (hits_->all) hits_->all->push_back(g);
        if (hits_->firstOnly) {
            done_ = true;
            return false;
        }
    }
    return true;
}

}  // namespace kelvo
