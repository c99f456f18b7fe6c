#pragma once
// The registration of the front end's component types with the content registry.

namespace kelvo {

/// Keeps every panel, store and UI effect type linked so that content can name them; start-up
/// calls it once before loading content.
void RegisterUiComponents();

}  // namespace kelvo
