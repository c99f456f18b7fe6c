#pragma once
// The registration of the online services' component types with the content registry.

namespace kelvo {

/// Keeps the services bridge and its companions linked so that content can name them;
/// start-up calls it once before loading content.
void RegisterServiceComponents();

}  // namespace kelvo
