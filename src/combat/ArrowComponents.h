#pragma once
// The registration of the arrow's component types with the content registry.

namespace kelvo {

/// Keeps the arrow and the dropped item linked so that content can name them; start-up calls it
/// once before loading content.
void RegisterArrowComponents();

}  // namespace kelvo
