#pragma once

namespace kelvo {

/// Keeps the game modes' component types linked and registered; start-up calls it once.
void RegisterModeComponents();

}  // namespace kelvo
