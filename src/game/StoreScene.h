#pragma once
// The store scenes (`--scene bowstore`, `outfitstore` and their screens): the game as it
// starts, with one store opened over the menu as soon as the menu is up, and one of its screens
// shown on top, for looking at a store straight away.
#include "platform/Component.h"

namespace kelvo {

class OpenStoreAtStart : public Component {
public:
    enum class Store { Bows, Outfits, None };
    /// What shows over the store: nothing, the popup of the equipped bow or of the first locked
    /// mission outfit, the upgrade the equipped bow or worn outfit would get next (shown only:
    /// nothing is spent), a random unlock of the cheapest page the coins pay (paid as a tap on
    /// unlock would be), or the new weapon panel announcing the equipped bow or the worn outfit.
    enum class Screen { Store, Info, Upgrade, Run, NewWeapon };
    Store store = Store::Bows;
    Screen screen = Screen::Store;

    /// Opens the store the first frame the main menu is shown.
    void Update() override;

    /// Registers the scenes "bowstore", "outfitstore", "bowstore-info", "bowstore-upgrade",
    /// "bowstore-run", "outfitstore-info", "outfitstore-upgrade", "outfitstore-run", "newweapon"
    /// and "newweapon-outfit"; `build` builds the game scene (false when it did not load).
    static void RegisterScenes(bool (*build)(const char* scene));

private:
    void ShowScreen();
    bool opened_ = false;
};

}  // namespace kelvo
