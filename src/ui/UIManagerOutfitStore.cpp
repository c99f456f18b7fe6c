// The outfit store: its entries and missions, wearing, the coin upgrade, the stat bars, and the
// mission check that announces outfits won while the player was elsewhere.
#include "ui/UIManager.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/ContentLanguage.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AccessoryUI.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/StoreViews.h"
#include "ui/SuperScrollUI.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

// Bonus-row and Noel entries have no mission to reach: OnStartOutfitPanel makes them usable
// outright, and UpdateListOutfitUnlockeds passes over them.
bool IsRegular(const AccessoryUI& e) {
    return !e.isBonusRow && !e.isNoel;
}

// The lists searched here hold entry IDs, which run one above the outfit index: the outfit at
// index 0 is looked up as 1.
bool Owned(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// The skin id the figure wears for an outfit index: the outfit's own, or none for -1.
std::string SkinIdOf(int index) {
    if (index < 0) return "0";
    const std::string id = StoreViews::OutfitOf(index).idAnim;
    // An outfit with an empty idAnim falls back to the same "0" as no outfit, so the figure is
    // never handed an empty skin id.
    return id.empty() ? "0" : id;
}

}  // namespace

// The mission price is set per store page, not per outfit. Without a scroll, or for an id past the
// last page, it is 0.
int UIManagerPagePrice(const UIManager& ui, int id) {
    const SuperScrollUI* scroll = ui.superScrollOutfitStore.Get();
    // IDs start at 1 and pages at 0, hence the shift: ID kPageSize still falls on page 0, and
    // kPageSize + 1 opens page 1.
    const int page = (id - 1) / SuperScrollUI::kPageSize;
    if (!scroll || page < 0 || page >= scroll->PageCount()) return 0;
    return scroll->valueAccessory[size_t(page)];
}

// Health is 6 for the bare figure, plus the outfit's flat bonus, plus its upgrade step once per
// level. With hpAdded 2, hpUpgraded 1 and level 3 that gives 6 + 2 + 3 = 11.
float UIManager::HealthOfOutfit(int index) const {
    if (index < 0) return 6;
    const OutfitNumbers o = StoreViews::OutfitOf(index);
    const int level = UpgradeManager::instance ? UpgradeManager::instance->OutfitLevelOf(index) : 0;
    float hp = 6.0f + float(o.hpAdded);
    if (level > 0) hp += o.hpUpgraded * float(level);
    return hp;
}

// The price doubles with each level already bought: a cost of 100 asks 100 at level 0, 200 at
// level 1 and 800 at level 3. An entry in costUpgradeOutfits takes precedence over the outfit's
// own cost.
long long UIManager::OutfitUpgradePrice(int index) const {
    const int level = UpgradeManager::instance ? UpgradeManager::instance->OutfitLevelOf(index) : 0;
    const int cost = index >= 0 && size_t(index) < costUpgradeOutfits.size()
                         ? costUpgradeOutfits[size_t(index)]
                         : StoreViews::OutfitOf(index).costUpgrade;
    // The long long 1 keeps both the shift and the product in 64 bits.
    return (1LL << level) * cost;
}

// Rebuilds outfitLockeds from the entries and refreshes each one's mission, so it must run before
// anything that reads their state, such as the upgrade button.
void UIManager::OnStartOutfitPanel() {
    Show(infoObjOutfitPanel, false);
    outfitLockeds.clear();
    std::vector<int> reached;
    for (const Handle<AccessoryUI>& h : outfitUI) {
        AccessoryUI* e = h.Get();
        if (!e) continue;
        if (!IsRegular(*e)) {
            Show(e->mask, false);
            e->canUse = true;
            e->SetColorShopSlot();
            e->SetLevelOutfit();
            continue;
        }
        if (Owned(outfitUnlockeds, e->ID)) {
            e->UpdateMission(true, 0);
            continue;
        }
        // UpdateMission hands back the entry when its mission is reached and null otherwise. A
        // reached outfit stays out of outfitLockeds, but it is not owned until
        // GetOutfitUnlockOutfitPanel grants it.
        if (AccessoryUI* r = e->UpdateMission(false, UIManagerPagePrice(*this, e->ID)))
            reached.push_back(r->ID);
        else
            outfitLockeds.push_back(e->ID);
    }
    if (SuperScrollUI* scroll = superScrollOutfitStore.Get()) scroll->SetValueContentScroll();
    const int worn = StoreViews::ShownOutfit();
    // The worn slot is painted after the loop, because SetColorShopSlot inside it would paint over
    // the mark.
    if (AccessoryUI* e = OutfitEntry(worn + 1)) {
        if (Image* slot = e->shopSlotImg.Get()) slot->color = useColorOutfitPanel;
    }
    SetValueInfoOutfitSelectedOutfitStorePanel(worn, false);
    // Missions reached since the last check are announced here too.
    for (int id : reached) newOutfits.push_back(id);
    // Only the front of the queue is granted here, and nothing is while an announcement is already
    // up; the ids then just wait in newOutfits.
    if (!reached.empty() && !NewWeaponPanelShown()) GetOutfitUnlockOutfitPanel(newOutfits.front());
}

// Runs on leaving the store and after a campaign result. Both lists are rebuilt from nothing, so
// outfits left in newOutfits by an earlier check are found again only if still unowned.
void UIManager::UpdateListOutfitUnlockeds() {
    newOutfits.clear();
    outfitLockeds.clear();
    for (const Handle<AccessoryUI>& h : outfitUI) {
        AccessoryUI* e = h.Get();
        if (!e || !IsRegular(*e)) continue;
        if (Owned(outfitUnlockeds, e->ID)) {
            e->UpdateMission(true, 0);
            continue;
        }
        // Every unowned outfit counts as locked here, even one whose mission has just been
        // reached; the grant takes it out of the list again.
        outfitLockeds.push_back(e->ID);
        if (AccessoryUI* r = e->UpdateMission(false, UIManagerPagePrice(*this, e->ID)))
            newOutfits.push_back(r->ID);
    }
    if (!newOutfits.empty()) GetOutfitUnlockOutfitPanel(newOutfits.front());
}

void UIManager::PressedOutFitBtnMainPanel() {
    Show(mainPanel, false);
    Show(outfitPanel, true);
    // The coin counter stays shown over the store: its number takes no touches meant for it.
    if (Text* coins = goldTxtMainPanel.Get()) coins->raycastTarget = false;
    Show(watchAdsOutfitPanel, true);
    Show(infoCharOutfitPanel, false);
    StoreViews::WriteOutfitStoreWords(*this);
    OnStartOutfitPanel();
    const int worn = StoreViews::ShownOutfit();
    // The selection is kept as an entry ID, one above the outfit index, so wearing nothing (-1) is
    // stored as 0.
    curOutfitSelectedOutfitPanel = worn + 1;
    if (SkeletonGraphicAnimtion* figure = animOutfit.Get()) {
        const std::string bow = StoreViews::BowAnimId(StoreViews::ShownBow());
        figure->SetSkinAndWeapon(SkinIdOf(worn), bow);
        figure->OnCompleteTweenEndAnim();
    }
    if (AccessoryUI* e = OutfitEntry(worn + 1))
        Write(outfitSelectedTxtOutfitPanel, e->nameOutfit);
    else
        Write(outfitSelectedTxtOutfitPanel, "");
    SetValueUpgradeOutfitSelectedOufitStorePanel(worn);
    if (SuperScrollUI* scroll = superScrollOutfitStore.Get()) {
        // No entry has the ID -1, so the store opens with no mission line tied to an entry.
        scroll->curUIOfInfo = -1;
        scroll->ShowPage(scroll->curContent);
    }
}

void UIManager::PressedBackBtnOutFitPanel() {
    // While the pages are still moving the press is dropped, and the store stays open.
    if (SuperScrollUI* scroll = superScrollOutfitStore.Get(); scroll && scroll->IsRunning()) return;
    Show(outfitPanel, false);
    Show(infoCharOutfitPanel, false);
    Show(mainPanel, true);
    UpdateListOutfitUnlockeds();
    OnHome();
}

// Only swaps the mission line for the popup; its sentence, bar and progress were written when the
// entry was pressed.
void UIManager::PressedInfoBtnOutfitPanel() {
    Show(infoObjOutfitPanel, false);
    Show(infoCharOutfitPanel, true);
}

// A press on a usable entry wears and saves it; on a locked one it only previews it. The figure,
// name and bars change in both cases, but currentOutfit and the saved value only in the first.
void UIManager::PressedOutfitBtnOutfitPanel(AccessoryUI& entry) {
    if (SuperScrollUI* scroll = superScrollOutfitStore.Get(); scroll && scroll->IsRunning()) return;
    GameController* gc = GameController::instance;
    const int index = entry.ID - 1;
    if (SkeletonGraphicAnimtion* figure = animOutfit.Get()) {
        figure->SetSkinAndWeapon(SkinIdOf(index), StoreViews::BowAnimId(StoreViews::ShownBow()));
        figure->OnCompleteTweenEndAnim();
    }
    Write(missionInfoCharOutfitPanel, entry.MissionSentence(gc ? gc->language : 0));
    if (Button* b = upgradeBtnOutfitStore.Get()) Tweens::Kill(b->node);
    Write(outfitSelectedTxtOutfitPanel, entry.nameOutfit);
    // The popup's bar: the mission's progress, full for an outfit already won.
    float fill = entry.canUse ? 1.0f : 0.0f;
    std::string progress;
    if (entry.valueMission > 0) {
        // The check above keeps a mission value of 0 out of the division. At 30 of 40 the bar
        // stands at 0.75; at 50 of 40 it stops at 1 while the text still reads 50/40.
        fill = std::clamp(float(entry.valueCurrent) / float(entry.valueMission), 0.0f, 1.0f);
        progress = std::to_string(entry.valueCurrent) + "/" + std::to_string(entry.valueMission);
    }
    if (Image* bar = progressInfoCharOutfitPanel.Get()) bar->fillAmount = fill;
    Write(progressTxtInfoOutfitPanel, progress);
    // Looked up before the selection changes below, or the old slot could no longer be found to
    // reset its colour.
    AccessoryUI* previous = OutfitEntry(curOutfitSelectedOutfitPanel);
    SuperScrollUI* scroll = superScrollOutfitStore.Get();
    if (entry.canUse) {
        Show(infoObjOutfitPanel, false);
        // The old slot is reset before the new one is painted: pressing the selected entry again
        // makes both the same slot, and the other order would wipe its mark.
        if (previous) previous->SetColorShopSlot();
        curOutfitSelectedOutfitPanel = entry.ID;
        if (Image* slot = entry.shopSlotImg.Get()) slot->color = useColorOutfitPanel;
        if (gc) {
            gc->currentOutfit = index;
            PlayerPrefs::SetInt(SaveKeys::CurOutfit, index);
        }
    } else {
        if (entry.missionToAchiveOutFit == MissionToAchiveOutFit::None) {
            Show(infoObjOutfitPanel, false);
        } else {
            Write(infoTxtOutfitPanel, entry.MissionSentence(gc ? gc->language : 0));
            Show(infoObjOutfitPanel, true);
            if (scroll) scroll->curUIOfInfo = entry.ID;
        }
        if (previous && previous != &entry) previous->SetColorShopSlot();
        // After a preview this differs from currentOutfit, which still names the outfit worn.
        curOutfitSelectedOutfitPanel = entry.ID;
    }
    SetValueUpgradeOutfitSelectedOufitStorePanel(index);
    SetValueInfoOutfitSelectedOutfitStorePanel(index, false);
}

// The ID taken here is the outfit index, -1 for none, and the entry is looked up one above it.
void UIManager::SetValueUpgradeOutfitSelectedOufitStorePanel(int ID) {
    Button* button = upgradeBtnOutfitStore.Get();
    if (button) {
        Tweens::Kill(button->node);
        // A pulse stopped midway leaves the button at an odd size, so the scale is put back by
        // hand.
        button->node->transform.localScale = {1, 1, 1};
    }
    const AccessoryUI* entry = OutfitEntry(ID + 1);
    const bool usable = entry && entry->canUse;
    const int level = UpgradeManager::instance ? UpgradeManager::instance->OutfitLevelOf(ID) : 0;
    // The coin beside the amount shows only when the amount is a price.
    Node* coin = nullptr;
    if (const Text* amount = goldEnoughUpgradeOutfitStore.Get())
        if (Transform* holder = amount->node->transform.Parent()) coin = holder->node->Find("coin");
    // A locked outfit passes this test whatever its level: it still shows its price, with the
    // button disabled further down.
    if (ID < 0 || !entry || (usable && level >= UpgradeManager::kMaxLevel)) {
        StoreViews::PaintButton(button, notCanUpgrade);
        if (button) button->interactable = false;
        // Nothing worn has nothing to upgrade; a top-level outfit reads the top-level text.
        Write(goldEnoughUpgradeOutfitStore,
              ID < 0 || !entry ? std::string() : StoreViews::Words().storeComingSoon);
        if (coin) coin->SetActive(false);
        return;
    }
    if (coin) coin->SetActive(true);
    const long long price = OutfitUpgradePrice(ID);
    const GameController* gc = GameController::instance;
    // Having exactly the price is enough.
    const bool can = usable && gc && price <= gc->gold;
    StoreViews::PaintButton(button, can ? enoughUpgrade : notCanUpgrade);
    if (button) {
        button->interactable = can;
        if (can) StoreViews::Pulse(button->node);
    }
    Write(goldEnoughUpgradeOutfitStore, std::to_string(price));
}

// Health follows the outfit passed in, so a preview shows a locked outfit's value. Damage comes
// from the shown bow and does not change with the outfit.
void UIManager::SetValueInfoOutfitSelectedOutfitStorePanel(int ID, bool /*isUpgrade*/) {
    StoreViews::FillBar(*this, progressHpOutfitStore,
                        StoreViews::RoundHalfEven(HealthOfOutfit(ID)));
    StoreViews::FillBar(*this, progressDamageOutfitStore,
                        StoreViews::RoundHalfEven(StoreViews::BowDamage(StoreViews::ShownBow())));
}

// Upgrades the outfit worn, not the entry last previewed.
void UIManager::PressedUpgradeOutfitStore() {
    GameController* gc = GameController::instance;
    UpgradeManager* upgrades = UpgradeManager::instance;
    if (!gc || !upgrades) return;
    const int index = gc->currentOutfit;
    const AccessoryUI* entry = OutfitEntry(index + 1);
    // Taken before the level rises, since afterwards the same call gives the next price: with a
    // cost of 100 at level 2, 400 is paid and the button then asks 800.
    const long long price = OutfitUpgradePrice(index);
    // The coins and the level are checked again: the button may show an older state.
    if (!entry || !entry->canUse || upgrades->OutfitLevelOf(index) >= UpgradeManager::kMaxLevel ||
        price > gc->gold) {
        SetValueUpgradeOutfitSelectedOufitStorePanel(index);
        return;
    }
    RunEffectGold(-int(price), true);
    upgrades->UpgradeOutfit(index);
    if (SkeletonGraphicAnimtion* figure = animOutfit.Get()) figure->OnUpgradeAnim();
    SetValueUpgradeOutfitSelectedOufitStorePanel(index);
    SetValueInfoOutfitSelectedOutfitStorePanel(index, false);
    if (AccessoryUI* e = OutfitEntry(index + 1)) e->SetLevelOutfit();
    StoreViews::PlayClip(&SoundAndAudioManager::upgrade);
}

void UIManager::GetOutfitUnlockOutfitPanel(int outfitId) {
    AccessoryUI* entry = OutfitEntry(outfitId);
    if (!entry) {
        Log::Error("outfit ", outfitId, " has no store entry; nothing is granted");
        return;
    }
    GetOutfitUnlockOutfitPanel(*entry);
}

// Granting the same outfit twice is harmless to the list, as the ID is added only once. The grant
// is saved before any announcement, so it does not depend on the panel being seen.
void UIManager::GetOutfitUnlockOutfitPanel(AccessoryUI& entry) {
    if (!Owned(outfitUnlockeds, entry.ID)) outfitUnlockeds.push_back(entry.ID);
    entry.canUse = true;
    entry.SetColorShopSlot();
    entry.UpdateMission(true, 0);
    PrefsArray::SetIntArray(SaveKeys::OutfitUnlocked, outfitUnlockeds);
    std::erase(outfitLockeds, entry.ID);
    if (NewWeaponPanelShown()) {
        // The mission queue announces its own outfits in turn.
        if (!Owned(newOutfits, entry.ID)) pendingAnnouncements_.push_back({false, entry.ID});
        // Only the announcement is put off; the outfit is already owned and saved.
        return;
    }
    ShowOutfitAnnouncement(entry.ID);
}

}  // namespace kelvo
