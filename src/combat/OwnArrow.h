#pragma once
// The side an arrow was shot by. Its values are what content and the bow hand around, so they
// never change.

namespace kelvo {

enum class OwnArrow : int {
    Player = 0,
    Enemy = 1,
};

}  // namespace kelvo
