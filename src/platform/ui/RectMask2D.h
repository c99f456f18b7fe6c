#pragma once
// Clips everything under this node to its rectangle: drawing is cut at the edges and touches
// outside it miss (a scroll view's viewport, a tab page window).
#include "platform/Component.h"
#include "platform/ui/UiPartsVersion.h"

namespace kelvo {

class RectMask2D : public Component {
public:
    RectMask2D() { UiPartsVersion::Changed(); }
    ~RectMask2D() override { UiPartsVersion::Changed(); }
};

}  // namespace kelvo
