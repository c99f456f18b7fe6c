#pragma once
// The registration of the retention systems' component types with the content registry.

namespace kelvo {

/// Keeps every sound, clock, bonus, mission, language and notification type linked so that
/// content can name them; start-up calls it once before loading content.
void RegisterMetaComponents();

}  // namespace kelvo
