#pragma once
// The game's icon as a scene: the install step renders it at the desktop's icon sizes
// (kelvo --headless --scene icon --size 256x256 --screenshot kelvo.png).

namespace kelvo {
/// Registers the "icon" scene with the scene manager.
void RegisterIconScene();
}  // namespace kelvo
