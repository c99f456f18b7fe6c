// What the two stores share: their scene fields, the entry lookups, the level and stat-bar
// colours, the stat bar cells, the videos for coins, and the refresh after a coin change.
#include "ui/UIManager.h"
#include "ui/UIManagerFields.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/BowCatalogue.h"
#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/AccessoryUI.h"
#include "ui/BowUI.h"
#include "ui/BowUIAnim.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/SuperScrollUI.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

// The store's parts live in this program wherever the UI manager does.
KELVO_LINK_COMPONENT(BowUI);
KELVO_LINK_COMPONENT(AccessoryUI);
KELVO_LINK_COMPONENT(SuperScrollUI);
KELVO_LINK_COMPONENT(BowUIAnim);

namespace {

// A handle that resolves to nothing is passed over, so StartStores can wire its whole list without
// checking each button.
void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

}  // namespace

// Binds the scene's named fields to the UI manager's members. Each string is the key in the scene
// data, so renaming a member is harmless but changing a string breaks the link with the content.
// Handles are read with Ref, plain values such as the colours with Field. StartStores and the
// lookups below rely on these members, so the fields must be read before them.
void ReadUIManagerStoreFields(FieldReader& r, UIManager& c) {
    r.Ref("bowUI", c.bowUI);
    r.Ref("outfitUI", c.outfitUI);
    // The entry lists are used by position: the place in bowUI is the bow's id, and the place in
    // outfitUI is the outfit's id less one. Reordering them in the scene changes which item an id
    // means.
    r.Ref("bowUIPictures", c.bowUIPictures);
    r.Ref("arrowUIPictures", c.arrowUIPictures);
    // These two lists are indexed by ColorOfLevel and ColorOfCell. Either may be empty, which
    // gives white, and a short one makes the higher values share its last colour.
    r.Field("colorLevelUpgrade", c.colorLevelUpgrade);
    r.Field("colorLevelHp", c.colorLevelHp);
    r.Field("enoughUpgrade", c.enoughUpgrade);
    r.Field("notCanUpgrade", c.notCanUpgrade);
    r.Field("useColorOutfitPanel", c.useColorOutfitPanel);
    r.Ref("bowStorePanel", c.bowStorePanel);
    r.Ref("superScrollBowStore", c.superScrollBowStore);
    r.Ref("backBtnBowStore", c.backBtnBowStore);
    // Two handles serve one video offer: this node is what PayStoreVideo tests and hides, while
    // the button in the next field receives the press.
    r.Ref("watchAdsBowStore", c.watchAdsBowStore);
    r.Ref("watchAdsBtnBowStore", c.watchAdsBtnBowStore);
    r.Ref("upgradeBtnBowStore", c.upgradeBtnBowStore);
    r.Ref("upgradeTxtBowStore", c.upgradeTxtBowStore);
    r.Ref("pieceTxtBowStore", c.pieceTxtBowStore);
    r.Ref("nameBowSelectedTxt", c.nameBowSelectedTxt);
    r.Ref("damageTxtBowStore", c.damageTxtBowStore);
    r.Ref("rangeTxtBowStore", c.rangeTxtBowStore);
    r.Ref("damageCaptionBowStore", c.damageCaptionBowStore);
    r.Ref("hpCaptionBowStore", c.hpCaptionBowStore);
    r.Ref("rangeCaptionBowStore", c.rangeCaptionBowStore);
    r.Ref("titleBowStore", c.titleBowStore);
    r.Ref("unlockTxtBowStore", c.unlockTxtBowStore);
    r.Ref("progressDamageBowStore", c.progressDamageBowStore);
    r.Ref("progressHpBowStore", c.progressHpBowStore);
    r.Ref("amountArrowBowStore", c.amountArrowBowStore);
    r.Ref("bowUIHolderBowStore", c.bowUIHolderBowStore);
    r.Ref("arrowUIHolderBowStore", c.arrowUIHolderBowStore);
    r.Ref("bowUIAnim", c.bowUIAnim);
    r.Ref("infoObjBowStorePanel", c.infoObjBowStorePanel);
    r.Ref("infoTxtBowStorePanel", c.infoTxtBowStorePanel);
    r.Ref("infoCharBowStorePanel", c.infoCharBowStorePanel);
    r.Ref("nameInfoBowTxt", c.nameInfoBowTxt);
    r.Ref("characterHolderBowStore", c.characterHolderBowStore);
    r.Ref("pieceTxtInfoBowStore", c.pieceTxtInfoBowStore);
    r.Ref("upgradeBtnInfoBowStore", c.upgradeBtnInfoBowStore);
    r.Ref("upgradeTxtInfoBowStore", c.upgradeTxtInfoBowStore);
    r.Ref("closeBtnInfoBowStore", c.closeBtnInfoBowStore);
    r.Ref("upgradePanelBowStore", c.upgradePanelBowStore);
    r.Ref("nameUpgradePanelTxt", c.nameUpgradePanelTxt);
    r.Ref("damageAddedUpgradePanelTxt", c.damageAddedUpgradePanelTxt);
    r.Ref("captionUpgradePanelTxt", c.captionUpgradePanelTxt);
    r.Ref("bowUIHolderUpgradePanel", c.bowUIHolderUpgradePanel);
    r.Ref("arrowUIHolderUpgradePanel", c.arrowUIHolderUpgradePanel);
    r.Ref("closeBtnUpgradePanel", c.closeBtnUpgradePanel);
    r.Ref("getNewWeaponPanel", c.getNewWeaponPanel);
    r.Ref("newBowPanel", c.newBowPanel);
    r.Ref("effectGetNewWeapon", c.effectGetNewWeapon);
    r.Ref("nameGetNewWeaponTxt", c.nameGetNewWeaponTxt);
    r.Ref("titleGetNewWeaponTxt", c.titleGetNewWeaponTxt);
    r.Ref("characterHolderGetNewWeapon", c.characterHolderGetNewWeapon);
    r.Ref("animGetNewWeapon", c.animGetNewWeapon);
    r.Ref("equipBtnGetNewWeapon", c.equipBtnGetNewWeapon);
    r.Ref("noThankBtnGetNewWeapon", c.noThankBtnGetNewWeapon);
    r.Ref("equipTxtGetNewWeapon", c.equipTxtGetNewWeapon);
    r.Ref("noThankTxtGetNewWeapon", c.noThankTxtGetNewWeapon);
    r.Ref("outfitPanel", c.outfitPanel);
    r.Ref("contentOutfitPanel", c.contentOutfitPanel);
    r.Ref("superScrollOutfitStore", c.superScrollOutfitStore);
    r.Ref("backBtnOutfitStore", c.backBtnOutfitStore);
    r.Ref("infoObjOutfitPanel", c.infoObjOutfitPanel);
    r.Ref("infoTxtOutfitPanel", c.infoTxtOutfitPanel);
    r.Ref("infoCharOutfitPanel", c.infoCharOutfitPanel);
    r.Ref("closeBtnInfoOutfitPanel", c.closeBtnInfoOutfitPanel);
    r.Ref("missionInfoCharOutfitPanel", c.missionInfoCharOutfitPanel);
    r.Ref("progressInfoCharOutfitPanel", c.progressInfoCharOutfitPanel);
    r.Ref("progressTxtInfoOutfitPanel", c.progressTxtInfoOutfitPanel);
    r.Ref("outfitSelectedTxtOutfitPanel", c.outfitSelectedTxtOutfitPanel);
    r.Ref("titleOutfitStore", c.titleOutfitStore);
    r.Ref("unlockTxtOutfitStore", c.unlockTxtOutfitStore);
    r.Ref("hpCaptionOutfitStore", c.hpCaptionOutfitStore);
    r.Ref("damageCaptionOutfitStore", c.damageCaptionOutfitStore);
    r.Ref("progressDamageOutfitStore", c.progressDamageOutfitStore);
    r.Ref("progressHpOutfitStore", c.progressHpOutfitStore);
    r.Ref("upgradeBtnOutfitStore", c.upgradeBtnOutfitStore);
    r.Ref("goldEnoughUpgradeOutfitStore", c.goldEnoughUpgradeOutfitStore);
    // Split as in the bow store: the node is tested and hidden, and the button beside it takes the
    // press.
    r.Ref("watchAdsOutfitPanel", c.watchAdsOutfitPanel);
    r.Ref("watchAdsBtnOutfitPanel", c.watchAdsBtnOutfitPanel);
    r.Ref("animOutfit", c.animOutfit);
}

// Bow ids start at 0 and equal the place in the list. An id outside the list, or a handle that
// resolves to nothing, gives null, so callers must check the result.
BowUI* UIManager::BowEntry(int id) const {
    if (id < 0 || size_t(id) >= bowUI.size()) return nullptr;
    return bowUI[size_t(id)].Get();
}

// Outfit ids start at 1, so id 1 is slot 0 and an id equal to the list's size is still valid. Id 0
// has no entry and gives null.
AccessoryUI* UIManager::OutfitEntry(int id) const {
    if (id < 1 || size_t(id) > outfitUI.size()) return nullptr;
    return outfitUI[size_t(id - 1)].Get();
}

// Asks for the state in the hierarchy, so a panel switched on under a hidden parent counts as
// closed.
bool UIManager::BowStoreOpen() const {
    const Node* panel = bowStorePanel.Get();
    return panel && panel->ActiveInHierarchy();
}

bool UIManager::OutfitStoreOpen() const {
    const Node* panel = outfitPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

// Levels share a colour in groups of five, with level 0 on its own: 0 gives tier 0, 1 to 5 give
// tier 1, and 6 gives (6 + 4) / 5 = 2. Negative levels count as 0, and tiers past the end of the
// list take its last colour.
Color UIManager::ColorOfLevel(int level) const {
    if (colorLevelUpgrade.empty()) return Color::White();
    const int tier = (std::max(0, level) + 4) / 5;
    return colorLevelUpgrade[size_t(std::min(tier, int(colorLevelUpgrade.size()) - 1))];
}

// The cell's value is the colour index itself, clamped to the list. An empty list must be caught
// first, because the clamp's upper bound would then be -1.
Color UIManager::ColorOfCell(int value) const {
    if (colorLevelHp.empty()) return Color::White();
    return colorLevelHp[size_t(std::clamp(value, 0, int(colorLevelHp.size()) - 1))];
}

// Spreads a stat over ten cells so that their sum is the target: b cells hold a, the next one
// holds the remainder, and the rest stay 0. For 25, a is 3 and b is 8, so eight cells hold 3 and
// the ninth holds 1. For 10, a is 2 and b is 5, and the remainder cell is 0.
std::vector<int> UIManager::CaculateProgressDamageAndHPOutfitStore(int target) {
    std::vector<int> cells(10, 0);
    if (target <= 0) return cells;
    // Being larger than target / 10, a keeps b at 9 or less, so there is room for the remainder
    // cell.
    const int a = target / 10 + 1;
    const int b = std::max(0, target / a);
    const int full = std::min(b, 10);
    for (int i = 0; i < full; ++i) cells[size_t(i)] = a;
    if (b < 10) cells[size_t(b)] = target - b * a;
    return cells;
}

// Refreshes the store that is on screen and does nothing when both are closed. The bow store is
// asked first, so if both were open only that one would be refreshed.
void UIManager::OnGoldChangedStores() {
    if (BowStoreOpen()) {
        if (SuperScrollUI* scroll = superScrollBowStore.Get()) scroll->SetUnlockBtn();
    } else if (OutfitStoreOpen()) {
        if (SuperScrollUI* scroll = superScrollOutfitStore.Get()) scroll->SetUnlockBtn();
        // The upgrade button follows the coins too: it must not spend coins no longer held.
        if (GameController* gc = GameController::instance)
            SetValueUpgradeOutfitSelectedOufitStorePanel(gc->currentOutfit);
    }
}

void UIManager::PayStoreVideo(const Handle<Node>& button, const char* placement) {
    // A hidden button has paid already: a second press, or a late second reward, pays nothing.
    Node* shown = button.Get();
    // At the press the button must be visible on screen, parents included.
    if (!shown || !shown->ActiveInHierarchy()) return;
    // The callback outlives this call, so it takes its own copy of the handle and resolves it
    // again when the reward arrives.
    Handle<Node> watched = button;
    BridgeController::Get().ShowRewarded(placement, [watched] {
        UIManager* ui = UIManager::instance;
        Node* b = watched.Get();
        // Tests the button's own switch, not the hierarchy, so a player who has left the store by
        // the time the reward arrives is still paid.
        if (!ui || !b || !b->ActiveSelf()) return;
        PlayerPrefs::SetInt(SaveKeys::WatchAds, PlayerPrefs::GetInt(SaveKeys::WatchAds) + 1);
        // Hidden before the coins are paid, because this switch is what the test above reads when
        // a second reward comes in.
        b->SetActive(false);
        ui->OnStartEffectGoldGiftPanel(kCoinsForStoreVideo);
    });
}

void UIManager::PressedWatchVideoBowStorePanel() {
    PayStoreVideo(watchAdsBowStore, "bowstorecoin_reward");
}

void UIManager::PressedWatchVideooutfitPanel() {
    PayStoreVideo(watchAdsOutfitPanel, "outfitcoin_reward");
}

// Brings the stores to their starting state: the entries' ids are put right first, then the
// buttons are wired, and last the panels are hidden. BowEntry and OutfitEntry search by place
// alone, so an entry whose ID differed from its place would be found under one id and report
// another.
void UIManager::StartStores() {
    // The store rows must give the catalogue's ids in order; a scene that does not is broken
    // content, said once with the place, and the entry keeps the id of its place.
    for (size_t i = 0; i < bowUI.size(); ++i)
        if (BowUI* e = bowUI[i].Get(); e && e->ID != int(i)) {
            Log::Error("content/scenes/game.json: UIManager/bowUI/", i, ": the entry has ID ", e->ID,
                       "; the store's entries must give ids 0 to ", bowUI.size() - 1, " in order");
            e->ID = int(i);
        }
    // Outfits count from 1, so the entry at place 2 must have ID 3.
    for (size_t i = 0; i < outfitUI.size(); ++i)
        if (AccessoryUI* e = outfitUI[i].Get(); e && e->ID != int(i) + 1) {
            Log::Error("content/scenes/game.json: UIManager/outfitUI/", i, ": the entry has ID ",
                       e->ID, "; the outfit store's entries must give ids 1 to ", outfitUI.size(),
                       " in order");
            e->ID = int(i) + 1;
        }
    Wire(backBtnBowStore, [this] { PressedBackBtnBowStorePanel(); });
    // The store's upgrade button and the one on the info card run the same handler.
    Wire(upgradeBtnBowStore, [this] { PressedUpgraBowBowStore(); });
    Wire(upgradeBtnInfoBowStore, [this] { PressedUpgraBowBowStore(); });
    Wire(closeBtnInfoBowStore, [this] { Show(infoCharBowStorePanel, false); });
    Wire(closeBtnUpgradePanel, [this] { Show(upgradePanelBowStore, false); });
    Wire(watchAdsBtnBowStore, [this] { PressedWatchVideoBowStorePanel(); });
    Wire(equipBtnGetNewWeapon, [this] { PressedEquipGetNewWeaponPanel(); });
    Wire(noThankBtnGetNewWeapon, [this] { PressedNoThankGetNewWeaponPanel(); });
    Wire(backBtnOutfitStore, [this] { PressedBackBtnOutFitPanel(); });
    Wire(closeBtnInfoOutfitPanel, [this] { Show(infoCharOutfitPanel, false); });
    Wire(upgradeBtnOutfitStore, [this] { PressedUpgradeOutfitStore(); });
    Wire(watchAdsBtnOutfitPanel, [this] { PressedWatchVideooutfitPanel(); });
    // The unlock button belongs to the scroll, so its listener holds a handle to the scroll and
    // does nothing once that no longer resolves.
    if (SuperScrollUI* s = superScrollBowStore.Get())
        Wire(s->unlock, [s = Handle<SuperScrollUI>(s)] {
            if (SuperScrollUI* scroll = s.Get()) scroll->PressedUnlockBowBtn();
        });
    if (SuperScrollUI* s = superScrollOutfitStore.Get())
        Wire(s->unlock, [s = Handle<SuperScrollUI>(s)] {
            if (SuperScrollUI* scroll = s.Get()) scroll->PressedUnlockBowBtn();
        });
    // Whatever the scene was saved with, the stores and their pop-ups start closed.
    Show(bowStorePanel, false);
    Show(outfitPanel, false);
    Show(getNewWeaponPanel, false);
    Show(upgradePanelBowStore, false);
    Show(infoCharBowStorePanel, false);
    Show(infoCharOutfitPanel, false);
}

}  // namespace kelvo
