// The bow store: preparing its entries, the previews, equipping, the upgrade button and panel,
// the stat bars, and granting bow pieces.
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/BowCatalogue.h"
#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BowUI.h"
#include "ui/BowUIAnim.h"
#include "ui/StoreViews.h"
#include "ui/SuperScrollUI.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

// Gives null without a controller or for an id outside the list, and callers test for it. The
// pointer leads into the controller's own vector, so it must not be kept across a change to that
// list.
const BowInfo* BowOf(int id) {
    const GameController* gc = GameController::instance;
    if (!gc || id < 0 || size_t(id) >= gc->bows.size()) return nullptr;
    return &gc->bows[size_t(id)];
}

// The triple flags are tested first and win when a bow also has a double flag. An unknown bow
// counts as shooting one arrow.
int ArrowsPerShot(const BowInfo* bow) {
    if (!bow) return 1;
    if (bow->isTrippleArrowDiscrete || bow->isTrippleArrowTogether) return 3;
    if (bow->isDoubleArrowDiscrete || bow->isDoubleArrowTogether) return 2;
    return 1;
}

}  // namespace

int StoreViews::ShownBow() {
    const GameController* gc = GameController::instance;
    if (!gc) return 0;
    // A saved bow the catalogue does not know shows as the first bow.
    if (gc->currentBow < 0 || gc->currentBow >= BowCatalogue::kBowCount) return 0;
    return gc->currentBow;
}

// Each level adds 30% of the base damage, not of the damage reached so far: base 20 at level 3
// gives 20 + 20 * 0.9 = 38. An unknown bow gives 0, and without an upgrade manager the level
// counts as 0.
float StoreViews::BowDamage(int id) {
    const BowInfo* bow = BowOf(id);
    if (!bow) return 0;
    const int level = UpgradeManager::instance ? UpgradeManager::instance->BowLevelOf(id) : 0;
    float damage = bow->damage;
    if (level > 0) damage += bow->damage * (float(level) * 0.3f);
    return damage;
}

void UIManager::OnStartBowStorePanel() {
    Show(watchAdsBowStore, true);
    // Rebuilt from nothing on each opening, so that it holds just the ordinary bows not yet owned.
    // Special bows leave the loop early and are not put in it.
    bowlockeds.clear();
    const bool missionBowWon = PlayerPrefs::GetInt(SaveKeys::IsRewarded) == 1;
    for (size_t i = 0; i < bowUI.size(); ++i) {
        BowUI* entry = bowUI[i].Get();
        if (!entry) continue;
        if (entry->IsSpecial()) {
            // Bonus and seasonal bows are always open; the mission bow once it is won.
            const bool usable = !entry->isDailyMission || missionBowWon;
            Show(entry->mask, !usable);
            entry->UpdateMission(usable);
            continue;
        }
        // The unlocked list can hold an id several times, because every granted piece adds it
        // again; one match is enough for ownership.
        const bool owned =
            std::find(bowUnlockeds.begin(), bowUnlockeds.end(), entry->ID) != bowUnlockeds.end();
        entry->UpdateMission(owned);
        if (!owned) bowlockeds.push_back(entry->ID);
    }
    if (SuperScrollUI* scroll = superScrollBowStore.Get()) scroll->SetValueContentScroll();
}

void UIManager::PressedBowStoreBtnMainPanel() {
    Show(mainPanel, false);
    Show(bowStorePanel, true);
    // The coin counter stays shown over the store: its number takes no touches meant for it.
    if (Text* coins = goldTxtMainPanel.Get()) coins->raycastTarget = false;
    // Panels left open from an earlier visit are closed before the store is filled.
    Show(infoCharBowStorePanel, false);
    Show(upgradePanelBowStore, false);
    Show(infoObjBowStorePanel, false);
    StoreViews::WriteBowStoreWords(*this);
    // Locks and ownership are refreshed before the scroll shows its page further down.
    OnStartBowStorePanel();
    // The buttons speak of the equipped bow: the upgrade press acts on it.
    bowSelected = StoreViews::ShownBow();
    SetValueInfoBowSelecetedBowStorePanel(bowSelected, false);
    SetValueUpgradeBowSelectedBowStorePanel(bowSelected);
    StoreViews::ShowBowPreview(*this, bowSelected);
    if (BowUI* entry = BowEntry(bowSelected)) Write(nameBowSelectedTxt, entry->nameBow);
    if (SuperScrollUI* scroll = superScrollBowStore.Get()) {
        // -1 stands for no entry having its info strip open; tapping an owned ordinary bow stores
        // its id here.
        scroll->curUIOfInfo = -1;
        scroll->ShowPage(scroll->curContent);
    }
}

void UIManager::PressedBackBtnBowStorePanel() {
    // A random unlock that is paid for ends with its prize before the store can close.
    if (SuperScrollUI* scroll = superScrollBowStore.Get(); scroll && scroll->IsRunning()) return;
    Show(bowStorePanel, false);
    Show(infoCharBowStorePanel, false);
    Show(upgradePanelBowStore, false);
    Show(mainPanel, true);
    OnHome();
}

void UIManager::PressedBowBtnBowStorePanel(BowUI& entry) {
    // Taps are ignored while the scroll is running a random unlock, so the selection and the
    // equipped bow stay as they are until it ends.
    if (SuperScrollUI* scroll = superScrollBowStore.Get(); scroll && scroll->IsRunning()) return;
    StoreViews::ShowBowPreview(*this, entry.ID);
    bowSelected = entry.ID;
    Write(nameBowSelectedTxt, entry.nameBow);
    Write(nameInfoBowTxt, entry.nameBow);
    SetValueUpgradeBowSelectedBowStorePanel(entry.ID);
    SetValueInfoBowSelecetedBowStorePanel(entry.ID, false);
    StoreViews::PlacePicture(characterHolderBowStore, entry.character);
    SuperScrollUI* scroll = superScrollBowStore.Get();
    // A locked bow can be looked at but not equipped. From here on bowSelected may differ from the
    // equipped bow, which is why the upgrade press reads currentBow instead.
    if (!entry.canUse) {
        Show(infoObjBowStorePanel, false);
        return;
    }
    GameController* gc = GameController::instance;
    if (gc) {
        // The live value and the saved one are changed together, so the choice holds now and after
        // a restart.
        gc->currentBow = entry.ID;
        PlayerPrefs::SetInt(SaveKeys::CurBow, entry.ID);
    }
    // A special bow goes straight to the info panel; an ordinary one first shows the strip, from
    // which the info can be opened.
    if (entry.IsSpecial()) {
        Show(infoObjBowStorePanel, false);
        PressedInfoBtnBowStorePanel();
        return;
    }
    Write(infoTxtBowStorePanel, StoreViews::Words().ownedBowInfo);
    Show(infoObjBowStorePanel, true);
    if (scroll) scroll->curUIOfInfo = entry.ID;
}

void UIManager::PressedInfoBtnBowStorePanel() {
    Show(infoObjBowStorePanel, false);
    if (BowUI* entry = BowEntry(bowSelected)) {
        Write(nameInfoBowTxt, entry->nameBow);
        StoreViews::PlacePicture(characterHolderBowStore, entry->character);
    }
    // Works from bowSelected, so the caller has to set it first, as a tap on an entry does.
    SetValueUpgradeBowSelectedBowStorePanel(bowSelected);
    Show(infoCharBowStorePanel, true);
}

void UIManager::SetValueUpgradeBowSelectedBowStorePanel(int ID) {
    UpgradeManager* upgrades = UpgradeManager::instance;
    Button* buttons[] = {upgradeBtnBowStore.Get(), upgradeBtnInfoBowStore.Get()};
    for (Button* b : buttons)
        if (b) {
            // Stopping the pulse leaves the button at whatever size it had, so the scale is put
            // back to 1 by hand. Otherwise a button that may no longer be pressed could stay
            // enlarged.
            Tweens::Kill(b->node);
            b->node->transform.localScale = {1, 1, 1};
        }
    const int level = upgrades ? upgrades->BowLevelOf(ID) : 0;
    const int pieces = upgrades ? upgrades->BowPieceOf(ID) : 0;
    const int need = UpgradeManager::PiecesForUpgrade(level);
    std::string text;
    bool can = false;
    // The first piece is the bow itself and does not count towards an upgrade. If 3 are needed, 4
    // pieces show "3/3" and enable the button, while 3 pieces show "2/3" and do not. Without any
    // piece the count is held at 0 instead of showing -1, and at the top level the text replaces
    // the count altogether.
    if (pieces <= 0 || level >= UpgradeManager::kMaxLevel) {
        text = level >= UpgradeManager::kMaxLevel ? StoreViews::Words().storeComingSoon
                                                  : "0/" + std::to_string(need);
    } else {
        text = std::to_string(pieces - 1) + "/" + std::to_string(need);
        can = pieces - 1 >= need;
    }
    Write(pieceTxtBowStore, text);
    Write(pieceTxtInfoBowStore, text);
    for (Button* b : buttons) {
        if (!b) continue;
        StoreViews::PaintButton(b, can ? enoughUpgrade : notCanUpgrade);
        b->interactable = can;
    }
    // Both buttons get the same paint and state, but only the one on the store panel pulses.
    if (can && buttons[0]) StoreViews::Pulse(buttons[0]->node);
}

void UIManager::SetValueInfoBowSelecetedBowStorePanel(int ID, bool /*isUpgrade*/) {
    const GameController* gc = GameController::instance;
    // Health depends on the outfit worn, not on the bow, so this bar stays the same whichever bow
    // is viewed.
    const int outfit = gc ? gc->currentOutfit : -1;
    StoreViews::FillBar(*this, progressHpBowStore,
                        StoreViews::RoundHalfEven(HealthOfOutfit(outfit)));
    const float damage = StoreViews::BowDamage(ID);
    // The bar takes the damage rounded to a whole number; the text beside it is written from the
    // unrounded value.
    StoreViews::FillBar(*this, progressDamageBowStore, StoreViews::RoundHalfEven(damage));
    Write(damageTxtBowStore, StoreViews::Decimal(damage));
    const int arrows = ArrowsPerShot(BowOf(ID));
    Write(rangeTxtBowStore, std::to_string(arrows));
    // One icon for each arrow, at most three: a double bow shows icons 0 and 1 and hides the
    // others.
    for (size_t i = 0; i < amountArrowBowStore.size(); ++i)
        Show(amountArrowBowStore[i], int(i) < arrows && i < 3);
}

void UIManager::ShowBowUpgradePanel(int id, int newLevel) {
    const BowInfo* bow = BowOf(id);
    if (BowUI* entry = BowEntry(id)) {
        Write(nameUpgradePanelTxt, entry->nameBow + " +" + std::to_string(newLevel));
        if (Text* t = nameUpgradePanelTxt.Get()) t->color = ColorOfLevel(newLevel);
    }
    Write(captionUpgradePanelTxt, StoreViews::Words().damageAdded);
    // The gain of a single level, with the same 0.3 as in BowDamage: base 20 shows +6. The two
    // factors must change together or the panel will disagree with the stat bar.
    Write(damageAddedUpgradePanelTxt, "+" + StoreViews::Decimal(bow ? bow->damage * 0.3f : 0));
    // A negative id turns into a huge size_t and fails this test just as an id past the end does,
    // so the picture is simply left as it was.
    if (size_t(id) < bowUIPictures.size())
        StoreViews::PlacePicture(bowUIHolderUpgradePanel, bowUIPictures[size_t(id)]);
    if (size_t(id) < arrowUIPictures.size())
        StoreViews::PlacePicture(arrowUIHolderUpgradePanel, arrowUIPictures[size_t(id)]);
    Show(upgradePanelBowStore, true);
}

void UIManager::PressedUpgraBowBowStore() {
    GameController* gc = GameController::instance;
    UpgradeManager* upgrades = UpgradeManager::instance;
    if (!gc || !upgrades) return;
    const int id = gc->currentBow;
    // The press acts on the equipped bow: it must hold the pieces itself, whatever the button
    // showed last.
    if (!upgrades->CanUpgradeBow(id)) {
        bowSelected = StoreViews::ShownBow();
        SetValueUpgradeBowSelectedBowStorePanel(bowSelected);
        return;
    }
    // The level is read before UpgradeBow runs, so adding 1 names the level being gained. In the
    // opposite order it would be one too high.
    ShowBowUpgradePanel(id, upgrades->BowLevelOf(id) + 1);
    upgrades->UpgradeBow(id);
    bowSelected = id;
    // Level and pieces have just changed, so the count, the buttons and the damage are written
    // again for the same bow.
    SetValueUpgradeBowSelectedBowStorePanel(id);
    SetValueInfoBowSelecetedBowStorePanel(id, false);
    if (BowUI* entry = BowEntry(id)) entry->SetInfoBow();
    StoreViews::PlayClip(&SoundAndAudioManager::upgrade);
}

void UIManager::GetBowUnlockBowStorePanel(int bowId) {
    BowUI* entry = BowEntry(bowId);
    if (!entry) {
        Log::Error("bow ", bowId, " has no store entry; nothing is granted");
        return;
    }
    GetBowUnlockBowStorePanel(*entry);
}

void UIManager::GrantBowPiece(BowUI& entry) {
    entry.canUse = true;
    Show(entry.mask, false);
    // Added even when the bow is already owned, so the saved list may repeat an id.
    bowUnlockeds.push_back(entry.ID);
    // The count is raised only for an id the array has room for.
    if (UpgradeManager* upgrades = UpgradeManager::instance)
        if (entry.ID >= 0 && size_t(entry.ID) < upgrades->bowPiece.size())
            ++upgrades->bowPiece[size_t(entry.ID)];
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, bowUnlockeds);
    // Removes every match and does nothing when the bow was already owned, so further pieces pass
    // through here unchanged.
    std::erase(bowlockeds, entry.ID);
    // The buttons speak of the selected bow, which need not be the one granted. With the store
    // closed they can wait, since opening it writes them anew.
    if (BowStoreOpen()) SetValueUpgradeBowSelectedBowStorePanel(bowSelected);
    entry.UpdateMission(true);
}

void UIManager::GetBowUnlockBowStorePanel(BowUI& entry) {
    GrantBowPiece(entry);
    // The piece is already granted and saved at this point; only its announcement is put off while
    // another one is on screen, so that one does not replace the other.
    if (NewWeaponPanelShown()) {
        pendingAnnouncements_.push_back({true, entry.ID});
        return;
    }
    ShowBowAnnouncement(entry.ID);
}

}  // namespace kelvo
