#pragma once
// PostionEnemy: one row of the enemy side, where a wave archer may be placed.
#include "platform/Math.h"

namespace kelvo {

struct PostionEnemy {
    /// x: left end of the row; y: height of the row.
    Vec2 minXAndY{0, 0};
    /// x: right end of the row.
    Vec2 maxXAndY{0, 0};
};

}  // namespace kelvo
