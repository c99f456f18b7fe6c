#pragma once
// The engine's showcase scene, played until the game scene replaces it.

namespace kelvo {
/// Registers the "demo" scene with the scene manager.
void RegisterDemoScene();
}  // namespace kelvo
