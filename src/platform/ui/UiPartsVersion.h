#pragma once
// A count of every make and delete of the components the UI looks for on each node as it walks a
// canvas: rectangles, graphics, groups and masks. While it stands still, every node still has the
// UI components it had, in the same order, so the UI can keep what it found on a node instead of
// asking each component again every frame. (A component is put on its node the moment it is made,
// and leaves it only when it is deleted.)
#include <cstdint>

namespace kelvo {

class UiPartsVersion {
public:
    /// The count now; any change means some node may have other UI components.
    static uint64_t Current() { return count_; }
    /// Called by the constructors and destructors of the UI's components.
    static void Changed() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace kelvo
