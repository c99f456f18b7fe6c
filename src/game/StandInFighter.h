#pragma once
// A plain fighter that stands in for a kind of fighter this build does not have yet (the player's
// control, the opponents' decisions). It breathes, takes hits, burns, freezes and falls as a
// ragdoll like every fighter, and is removed a few seconds after its death; it never shoots.
#include "combat/StickMan.h"

namespace kelvo {

class StandInFighter : public StickMan {
public:
    Routine DestroyGameObject() override;
};

/// Registers the stand-in under the name of every fighter kind that has no type of its own, so
/// the fighter templates load; says which kinds it stands in for.
void StandInForMissingKinds();

}  // namespace kelvo
