#pragma once
// Clips everything under this node to its rectangle: drawing is cut at the edges and touches
// outside it miss (a scroll view's viewport, a tab page window).
#include "platform/Component.h"

namespace kelvo {

class RectMask2D : public Component {};

}  // namespace kelvo
