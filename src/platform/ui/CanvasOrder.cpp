#include "platform/ui/CanvasOrder.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace kelvo {

namespace {

// Flags start as kUnknown and are worked out when first asked for, so inactive canvases cost no
// climb.
constexpr char kNotOutermost = 0, kOutermost = 1, kUnknown = 2;

// Without a renderer the default layers are used, and a name not among them sorts as "Default".
int SortingLayerOf(Renderer* renderer, const Canvas* c) {
    if (renderer) return renderer->SortingLayerIndex(c->sortingLayer);
    static const std::vector<std::string> kDefaultLayers = Renderer::DefaultSortingLayers();
    auto it = std::find(kDefaultLayers.begin(), kDefaultLayers.end(), c->sortingLayer);
    if (it == kDefaultLayers.end())
        it = std::find(kDefaultLayers.begin(), kDefaultLayers.end(), "Default");
    return int(it - kDefaultLayers.begin());
}

}  // namespace

// `index` must be the canvas's position in Canvas::All(), since the flags are laid out in that
// order.
bool CanvasOrder::IsOutermost(const Canvas* canvas, size_t index) {
    // Only a new parent, or a canvas made or deleted, changes whether another canvas is above one.
    if (!outermostKnown_ || outermostTreeVersion_ != Node::TreeVersion() ||
        outermostCanvasVersion_ != Canvas::AllVersion()) {
        outermost_.assign(Canvas::All().size(), kUnknown);
        outermostTreeVersion_ = Node::TreeVersion();
        outermostCanvasVersion_ = Canvas::AllVersion();
        outermostKnown_ = true;
    }
    char& known = outermost_[index];
    if (known == kUnknown) {
        // The search starts at the parent, so the canvas cannot find itself.
        const Node* parent = canvas->node->Parent();
        known = parent == nullptr || !parent->GetComponentInParent<Canvas>() ? kOutermost
                                                                             : kNotOutermost;
    }
    return known == kOutermost;
}

const std::vector<Canvas*>& CanvasOrder::Current() {
    const std::vector<Canvas*>& all = Canvas::All();
    scratch_.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        // A canvas of a scene still loading in the background neither draws nor takes touches.
        if (!c->HasAwoken()) continue;
        if (IsOutermost(c, i)) scratch_.push_back(c);
    }
    // One canvas needs no sorting, so its layer is not even looked up.
    scratchKeys_.clear();
    if (scratch_.size() >= 2) {
        Renderer* renderer = Engine::Get().FindSystem<Renderer>();
        for (const Canvas* c : scratch_)
            scratchKeys_.push_back({SortingLayerOf(renderer, c), c->orderInLayer});
    }
    auto sameKeys = [](const SortKey& a, const SortKey& b) {
        return a.layer == b.layer && a.order == b.order;
    };
    if (scratch_ == included_ && std::equal(scratchKeys_.begin(), scratchKeys_.end(),
                                            includedKeys_.begin(), includedKeys_.end(), sameKeys))
        return sorted_;
    included_.swap(scratch_);
    includedKeys_.swap(scratchKeys_);
    Sort();
    return sorted_;
}

void CanvasOrder::Sort() {
    // Positions are sorted, not canvases, because canvases and keys are parallel lists. Keys
    // (layer 1, order 0), (0, 5), (0, 2) give positions 2, 1, 0.
    std::vector<size_t> order(included_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Creation order breaks ties, as in the renderer (FindAll lists components in that order).
    if (!includedKeys_.empty())
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const SortKey& ka = includedKeys_[a];
            const SortKey& kb = includedKeys_[b];
            return ka.layer != kb.layer ? ka.layer < kb.layer : ka.order < kb.order;
        });
    sorted_.clear();
    for (size_t i : order) sorted_.push_back(included_[i]);
}

}  // namespace kelvo
