#pragma once
// The pop of the network popups: in from nothing over 0.5 s with an overshoot, out over 0.25 s,
// in real time so a paused match does not hold them.
#include <functional>

namespace kelvo {

class Node;

void PopIn(Node* popup);
void PopOut(Node* popup, std::function<void()> onComplete);
/// A soft endless pulse (the ring around the no-network picture).
void Pulse(Node* ring);

}  // namespace kelvo
