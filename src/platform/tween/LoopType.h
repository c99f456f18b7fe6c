#pragma once
// How a looping tween starts its next round.

namespace kelvo {

/// Restart: jump back to the start each round. Yoyo: play forward, then backward, and so on.
/// Incremental: each round carries on from where the last one ended (endless spins, climbs).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace kelvo
