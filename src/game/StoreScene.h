#pragma once
// The store scenes of `--scene bowstore` and `--scene outfitstore`: the game as it starts, with
// one store opened over the menu as soon as the menu is up, for looking at a store straight away.
#include "platform/Component.h"

namespace kelvo {

class OpenStoreAtStart : public Component {
public:
    enum class Store { Bows, Outfits };
    Store store = Store::Bows;

    /// Opens the store the first frame the main menu is shown.
    void Update() override;

private:
    bool opened_ = false;
};

}  // namespace kelvo
