#pragma once
// The opponents' component types.

namespace kelvo {

/// Keeps the opponents' component types linked and registered; start-up calls it once.
void RegisterOpponentComponents();

}  // namespace kelvo
