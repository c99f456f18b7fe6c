// The new weapon panel: it announces a bow piece or an outfit won anywhere in the game, one at
// a time; Equip takes it into use, No thanks keeps it for later.
#include "ui/UIManager.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "meta/ContentLanguage.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AccessoryUI.h"
#include "ui/BowUI.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/StoreViews.h"
#include "ui/SuperScrollUI.h"

namespace kelvo {

// Reads the panel's own active flag, and an empty handle counts as not shown. Both button handlers
// check this first, so a tap that arrives once the panel is closed does nothing.
bool UIManager::NewWeaponPanelShown() const {
    const Node* panel = getNewWeaponPanel.Get();
    return panel && panel->ActiveSelf();
}

// Fills the panel shared with outfits and leaves `idCurrentBowUnlock` and `isEquipBow` behind for
// the Equip and close handlers. A bow without a store entry is still announced, with an empty name
// and an empty template for its picture.
void UIManager::ShowBowAnnouncement(int bowId) {
    BowUI* entry = BowEntry(bowId);
    Show(getNewWeaponPanel, true);
    Show(newBowPanel, true);
    Show(effectGetNewWeapon, true);
    if (SkeletonGraphicAnimtion* figure = animGetNewWeapon.Get()) figure->node->SetActive(false);
    Write(titleGetNewWeaponTxt, StoreViews::Words().newWeapon);
    Write(nameGetNewWeaponTxt, entry ? entry->nameBow : "");
    StoreViews::WriteBowStoreWords(*this);
    idCurrentBowUnlock = bowId;
    StoreViews::PlayClip(&SoundAndAudioManager::getNewWeapon);
    StoreViews::PlacePicture(characterHolderGetNewWeapon, entry ? entry->character : TemplatePtr());
    isEquipBow = true;
}

// Takes the store id, which is one above the catalogue index: outfit 5 is looked up as
// `OutfitOf(4)`. The animated figure presents the outfit, wearing its skin and holding the bow
// from `ShownBow()`.
void UIManager::ShowOutfitAnnouncement(int outfitId) {
    AccessoryUI* entry = OutfitEntry(outfitId);
    Show(getNewWeaponPanel, true);
    Show(newBowPanel, false);
    Show(effectGetNewWeapon, true);
    Write(titleGetNewWeaponTxt, StoreViews::Words().notiNewOutfit);
    Write(nameGetNewWeaponTxt, entry ? entry->nameOutfit : "");
    StoreViews::WriteBowStoreWords(*this);
    StoreViews::PlayClip(&SoundAndAudioManager::getNewWeapon);
    if (SkeletonGraphicAnimtion* figure = animGetNewWeapon.Get()) {
        figure->node->SetActive(true);
        const std::string skin = StoreViews::OutfitOf(outfitId - 1).idAnim;
        const std::string bow = StoreViews::BowAnimId(StoreViews::ShownBow());
        // An outfit with an empty `idAnim` falls back to skin "0", here and in the start call
        // below.
        figure->SetSkinAndWeapon(skin.empty() ? "0" : skin, bow);
        figure->OnStart(skin.empty() ? "0" : skin, bow, true);
    }
    StoreViews::PlacePicture(characterHolderGetNewWeapon, TemplatePtr());
    idCurrentOutfitUnlock = outfitId;
    isEquipBow = false;
}

// Ends the current announcement and starts at most one more. `isEquipBow` and the current ids must
// still describe the closing one until the mission queue has been checked, because showing the
// next overwrites them.
void UIManager::CloseNewWeaponPanel() {
    Show(getNewWeaponPanel, false);
    Show(newBowPanel, false);
    Show(effectGetNewWeapon, false);
    StoreViews::PlacePicture(characterHolderGetNewWeapon, TemplatePtr());
    if (SkeletonGraphicAnimtion* figure = animGetNewWeapon.Get()) figure->node->SetActive(false);
    // The mission queue moves on past the outfit just announced.
    if (!isEquipBow && !newOutfits.empty() && newOutfits.front() == idCurrentOutfitUnlock)
        newOutfits.erase(newOutfits.begin());
    if (!pendingAnnouncements_.empty()) {
        // Copied, not referenced, since `pop_front` destroys the element.
        const Announcement next = pendingAnnouncements_.front();
        pendingAnnouncements_.pop_front();
        if (next.isBow)
            ShowBowAnnouncement(next.id);
        else
            ShowOutfitAnnouncement(next.id);
        // Waiting mission outfits stay queued for a later close; going on would request a second
        // announcement over the one just shown.
        return;
    }
    // The front outfit stays in the list until its own close removes it. With 7 and 9 queued,
    // closing 7 erases it and then asks for 9.
    if (!newOutfits.empty()) GetOutfitUnlockOutfitPanel(newOutfits.front());
}

void UIManager::PressedEquipGetNewWeaponPanel() {
    if (!NewWeaponPanelShown()) return;
    GameController* gc = GameController::instance;
    if (isEquipBow) {
        if (gc) {
            gc->currentBow = idCurrentBowUnlock;
            PlayerPrefs::SetInt(SaveKeys::CurBow, idCurrentBowUnlock);
        }
        // The store's buttons follow the bow now equipped.
        bowSelected = idCurrentBowUnlock;
        // The store's views are refreshed only while it is open; the selection above changes
        // either way.
        if (BowStoreOpen()) {
            StoreViews::ShowBowPreview(*this, idCurrentBowUnlock);
            SetValueUpgradeBowSelectedBowStorePanel(idCurrentBowUnlock);
            SetValueInfoBowSelecetedBowStorePanel(idCurrentBowUnlock, false);
            if (BowUI* e = BowEntry(idCurrentBowUnlock)) Write(nameBowSelectedTxt, e->nameBow);
        }
    } else {
        // The game and the save keep the catalogue index, the store selection keeps the id: outfit
        // 5 is saved as 4 but selected as 5.
        const int index = idCurrentOutfitUnlock - 1;
        if (gc) {
            gc->currentOutfit = index;
            PlayerPrefs::SetInt(SaveKeys::CurOutfit, index);
        }
        if (OutfitStoreOpen()) {
            // The old slot is recoloured before the selection changes, while its id is still
            // known. Re-equipping the same outfit therefore still ends in the in-use colour.
            if (AccessoryUI* previous = OutfitEntry(curOutfitSelectedOutfitPanel))
                previous->SetColorShopSlot();
            curOutfitSelectedOutfitPanel = idCurrentOutfitUnlock;
            if (AccessoryUI* e = OutfitEntry(idCurrentOutfitUnlock)) {
                if (Image* slot = e->shopSlotImg.Get()) slot->color = useColorOutfitPanel;
                Write(outfitSelectedTxtOutfitPanel, e->nameOutfit);
            }
            if (SkeletonGraphicAnimtion* figure = animOutfit.Get()) {
                const std::string skin = StoreViews::OutfitOf(index).idAnim;
                figure->SetSkinAndWeapon(skin.empty() ? "0" : skin,
                                         StoreViews::BowAnimId(StoreViews::ShownBow()));
                figure->OnCompleteTweenEndAnim();
            }
            SetValueUpgradeOutfitSelectedOufitStorePanel(index);
            SetValueInfoOutfitSelectedOutfitStorePanel(index, false);
        }
    }
    // Must come last: closing may show the next announcement, which replaces the ids used above.
    CloseNewWeaponPanel();
}

// Leaves the equipped item and its saved choice untouched, yet the queues still advance through
// the close.
void UIManager::PressedNoThankGetNewWeaponPanel() {
    if (!NewWeaponPanelShown()) return;
    CloseNewWeaponPanel();
}

}  // namespace kelvo
