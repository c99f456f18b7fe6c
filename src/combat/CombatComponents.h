#pragma once
// The registration of the fighter's component types with the content registry.

namespace kelvo {

/// Keeps every fighter, outfit, effect and match-record type linked so that content can name
/// them; start-up calls it once before loading content.
void RegisterCombatComponents();

}  // namespace kelvo
