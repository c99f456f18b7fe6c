#pragma once
// The canvases the UI walks, back to front as the renderer draws them: active canvases on root
// nodes or under no other canvas, by sorting layer, then orderInLayer, then creation. The UI asks
// several times a frame; the list is kept, and sorted again only when a canvas appears, goes,
// is shown or hidden, moves in the tree, or changes its sorting layer or order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

class Canvas;

class CanvasOrder {
public:
    /// The canvases back to front as of now.
    const std::vector<Canvas*>& Current();

private:
    struct SortKey {
        int layer = 0;
        int order = 0;
    };
    /// True when the canvas is under no other canvas (cached while the tree and canvases stay).
    bool IsOutermost(const Canvas* canvas, size_t index);
    void Sort();

    std::vector<Canvas*> sorted_;
    std::vector<Canvas*> included_;      // the canvases sorted_ was made from, in creation order
    std::vector<SortKey> includedKeys_;  // their sort keys then (kept only for two or more)
    std::vector<Canvas*> scratch_;
    std::vector<SortKey> scratchKeys_;
    // Which canvases of Canvas::All() sit under no other canvas, for one tree and set of canvases.
    std::vector<char> outermost_;
    uint64_t outermostTreeVersion_ = 0;
    uint64_t outermostCanvasVersion_ = 0;
    bool outermostKnown_ = false;
};

}  // namespace kelvo
