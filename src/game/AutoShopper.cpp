/*
 * Spends coins and bow pieces in the stores by queuing touches with one finger. BeforeFrame first
 * finishes a tap or drag already under way, then deals with a new weapon panel, then an open
 * store, and last the main menu, where it may open a store. A store handler decides afresh from
 * the current game state on each call and queues at most one press, so a purchase or page turn is
 * spread over many calls. waitLeft_ spaces the presses, and the counters reset by StartVisit bound
 * each visit.
 */
#include "game/AutoShopper.h"

#include <algorithm>
#include <cmath>

#include "game/AutoPlayer.h"
#include "game/BowCatalogue.h"
#include "game/GameController.h"
#include "game/Mode.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/BowUI.h"
#include "ui/SuperScrollUI.h"
#include "ui/UIManager.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

constexpr int kFinger = 0;
/// A page drag: this many frames, over this share of the scroll window's width.
constexpr int kDragFrames = 10;
constexpr float kDragShare = 0.4f;
/// Seconds a page takes to come to rest after the finger lifts (a page a second, and a margin).
constexpr float kGlideSeconds = 1.3f;
/// Drags that do not turn the page before that page is given up for this visit.
constexpr int kMaxIdleDrags = 2;

bool Shown(const Node* n) {
    return n && n->ActiveInHierarchy();
}

bool Owned(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void AutoShopper::Pause(float low, float high) {
    waitLeft_ = Random::Range(low, high);
}

// Only puts the finger down; the Lifting step of the next BeforeFrame takes it up at the same
// point. Each press made here counts toward the visit's limit, closing a popup included.
bool AutoShopper::TapNode(Node& node) {
    if (!AutoPlayer::OnTop(node)) return false;
    touchAt_ = AutoPlayer::ScreenCentreOf(node);
    Input::TouchDown(kFinger, touchAt_);
    phase_ = Phase::Lifting;
    ++presses_;
    return true;
}

bool AutoShopper::TapButton(Button* button) {
    if (!button || !Shown(button->node) || !button->IsInteractable()) return false;
    return TapNode(*button->node);
}

int AutoShopper::CheapestBowPage() {
    const UIManager* ui = UIManager::instance;
    const GameController* gc = GameController::instance;
    const SuperScrollUI* scroll = ui ? ui->superScrollBowStore.Get() : nullptr;
    if (!scroll || !gc) return -1;
    int best = -1;
    for (int page = 0; page < scroll->PageCount(); ++page) {
        const int price = scroll->valueAccessory[size_t(page)];
        // Every bow of a priced page can be won, owned or not: it has candidates while the page
        // holds store bows.
        if (price <= 0 || price > gc->gold ||
            page * SuperScrollUI::kPageSize >= BowCatalogue::kStoreBowCount)
            continue;
        // The strict comparison keeps the lower page when two prices tie. With 500 coins and pages
        // at 300, 200 and 900, the result is page 1.
        if (best < 0 || price < scroll->valueAccessory[size_t(best)]) best = page;
    }
    return best;
}

int AutoShopper::CheapestOutfitPage() {
    const UIManager* ui = UIManager::instance;
    const GameController* gc = GameController::instance;
    const SuperScrollUI* scroll = ui ? ui->superScrollOutfitStore.Get() : nullptr;
    if (!scroll || !gc) return -1;
    int best = -1;
    for (int page = 0; page < scroll->PageCount(); ++page) {
        const int price = scroll->valueAccessory[size_t(page)];
        if (price <= 0 || price > gc->gold) continue;
        bool anyLocked = false;
        // Outfit ids start at 1, so page 0 holds ids 1 to kPageSize. A page counts only if at
        // least one of its outfits has an entry and is not owned yet.
        for (int id = page * SuperScrollUI::kPageSize + 1;
             id <= (page + 1) * SuperScrollUI::kPageSize; ++id)
            if (ui->OutfitEntry(id) && !Owned(ui->outfitUnlockeds, id)) anyLocked = true;
        if (!anyLocked) continue;
        if (best < 0 || price < scroll->valueAccessory[size_t(best)]) best = page;
    }
    return best;
}

bool AutoShopper::WornOutfitUpgradable() {
    const UIManager* ui = UIManager::instance;
    const GameController* gc = GameController::instance;
    const UpgradeManager* upgrades = UpgradeManager::instance;
    if (!ui || !gc || !upgrades || gc->currentOutfit < 0) return false;
    if (upgrades->OutfitLevelOf(gc->currentOutfit) >= UpgradeManager::kMaxLevel) return false;
    // currentOutfit counts from 0 and OutfitEntry from 1: worn outfit 4 has entry 5. The level and
    // price calls take the zero-based number.
    const int id = gc->currentOutfit + 1;
    const AccessoryUI* entry = ui->OutfitEntry(id);
    if (!entry) return false;
    return ui->OutfitUpgradePrice(gc->currentOutfit) <= gc->gold;
}

// Gives the lowest upgradable id and does not skip the equipped bow, so InBowStore compares the
// result with currentBow.
int AutoShopper::UpgradableBow() {
    const UpgradeManager* upgrades = UpgradeManager::instance;
    if (!upgrades) return -1;
    for (int id = 0; id < BowCatalogue::kStoreBowCount; ++id)
        if (upgrades->CanUpgradeBow(id)) return id;
    return -1;
}

// A lastPage_ of -1 matches no page, so the first drag of a visit is not counted as idle. visits_
// is a running total and is not reset.
void AutoShopper::StartVisit() {
    presses_ = 0;
    unlockDone_ = false;
    idleDrags_ = 0;
    lastPage_ = -1;
    ++visits_;
}

void AutoShopper::DragToward(SuperScrollUI& scroll, int page) {
    Node* window = scroll.node;
    const auto* rect = window ? window->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    const Vec2 a = UiSystem::Get().CurrentView().WorldToScreen(corners[0]);
    const Vec2 b = UiSystem::Get().CurrentView().WorldToScreen(corners[2]);
    const Vec2 centre = (a + b) * 0.5f;
    // Half the travel, for each side of the centre: a window 1000 wide gives 200, so the finger
    // covers 400 in total, which is kDragShare of the width.
    const float reach = std::fabs(b.x - a.x) * kDragShare * 0.5f;
    // The content follows the finger: to see the next page the finger moves to the left.
    const float toward = page > scroll.curContent ? -1.0f : 1.0f;
    dragFrom_ = centre + Vec2{-toward * reach, 0};
    dragTo_ = centre + Vec2{toward * reach, 0};
    // Starting from the same page as the previous drag means that drag turned nothing. The first
    // drag from a page adds nothing, so with kMaxIdleDrags at 2 a stuck page gets three drags
    // before the callers stop. The count lasts for the visit, even if a later drag works.
    if (lastPage_ == scroll.curContent) ++idleDrags_;
    lastPage_ = scroll.curContent;
    Input::TouchDown(kFinger, dragFrom_);
    dragFrame_ = 0;
    phase_ = Phase::Dragging;
    ++presses_;
}

void AutoShopper::ContinueDrag() {
    ++dragFrame_;
    const float share = std::min(1.0f, float(dragFrame_) / kDragFrames);
    const Vec2 at = dragFrom_ + (dragTo_ - dragFrom_) * share;
    // Frames 1 to 10 move the finger, the tenth reaching dragTo_; the eleventh lifts it there,
    // because share is capped at 1. The wait set afterwards holds back the next press while the
    // page glides.
    if (dragFrame_ <= kDragFrames) {
        Input::TouchMove(kFinger, at);
        return;
    }
    Input::TouchUp(kFinger, at);
    phase_ = Phase::Idle;
    waitLeft_ = kGlideSeconds;
}

// Needs a live UIManager, which BeforeFrame has checked. The order of the tests is the priority: a
// run in progress, popups, upgrades, the single unlock, then Back. Past the null checks it returns
// true even when a tap did not go through, so the frame counts as used and the tap can be tried
// again on the next call.
bool AutoShopper::InBowStore() {
    UIManager* ui = UIManager::instance;
    GameController* gc = GameController::instance;
    UpgradeManager* upgrades = UpgradeManager::instance;
    SuperScrollUI* scroll = ui->superScrollBowStore.Get();
    if (!gc || !upgrades || !scroll) return TapButton(ui->backBtnBowStore.Get());
    if (scroll->IsRunning()) return true;  // the marker runs; the prize comes at its end
    if (Shown(ui->upgradePanelBowStore.Get()))
        return TapButton(ui->closeBtnUpgradePanel.Get()) || true;
    if (Shown(ui->infoCharBowStorePanel.Get()))
        return TapButton(ui->closeBtnInfoBowStore.Get()) || true;
    if (presses_ < kMaxPressesPerVisit) {
        // The upgrade acts on the equipped bow: a bow with the pieces is tapped (equipped) first.
        if (upgrades->CanUpgradeBow(gc->currentBow) && TapButton(ui->upgradeBtnBowStore.Get())) {
            ++upgrades_;
            Log::Info("autoplay: upgrades bow ", gc->currentBow, " to level ",
                      upgrades->BowLevelOf(gc->currentBow) + 1);
            return true;
        }
        // Bow ids start at 0, so a plain division gives the page. Tapping the bow uses up this
        // call; the upgrade comes in a later one, when the test above finds it as currentBow.
        if (const int bow = UpgradableBow(); bow >= 0 && bow != gc->currentBow) {
            const int page = bow / SuperScrollUI::kPageSize;
            if (scroll->curContent != page) {
                if (idleDrags_ < kMaxIdleDrags) {
                    DragToward(*scroll, page);
                    return true;
                }
            } else if (BowUI* entry = ui->BowEntry(bow); entry && TapNode(*entry->node)) {
                return true;
            }
        }
        if (!unlockDone_) {
            const int page = CheapestBowPage();
            if (page >= 0 && scroll->curContent != page && idleDrags_ < kMaxIdleDrags) {
                DragToward(*scroll, page);
                return true;
            }
            // Reached when the page is in view, when no page can be paid, or when the drags are
            // used up. It is set before the tap, so an unlock button that cannot be pressed is not
            // tried again in this visit.
            unlockDone_ = true;
            if (page >= 0 && scroll->curContent == page && TapButton(scroll->unlock.Get())) {
                ++unlocks_;
                Log::Info("autoplay: pays ", scroll->valueAccessory[size_t(page)],
                          " for a random bow of page ", page + 1);
                return true;
            }
        }
    }
    return TapButton(ui->backBtnBowStore.Get()) || true;
}

// Keeps the order of the bow store, but the upgrade needs no drag or selection first because it
// acts on the worn outfit.
bool AutoShopper::InOutfitStore() {
    UIManager* ui = UIManager::instance;
    SuperScrollUI* scroll = ui->superScrollOutfitStore.Get();
    if (!scroll) return TapButton(ui->backBtnOutfitStore.Get());
    if (scroll->IsRunning()) return true;
    if (Shown(ui->infoCharOutfitPanel.Get()))
        return TapButton(ui->closeBtnInfoOutfitPanel.Get()) || true;
    if (presses_ < kMaxPressesPerVisit) {
        if (WornOutfitUpgradable() && TapButton(ui->upgradeBtnOutfitStore.Get())) {
            ++upgrades_;
            if (const GameController* gc = GameController::instance)
                Log::Info("autoplay: upgrades outfit ", gc->currentOutfit + 1, " for ",
                          ui->OutfitUpgradePrice(gc->currentOutfit));
            Pause(AutoPlayer::kReadLow, AutoPlayer::kReadHigh);  // the figure shows its new look
            return true;
        }
        if (!unlockDone_) {
            const int page = CheapestOutfitPage();
            if (page >= 0 && scroll->curContent != page && idleDrags_ < kMaxIdleDrags) {
                DragToward(*scroll, page);
                return true;
            }
            unlockDone_ = true;
            if (page >= 0 && scroll->curContent == page && TapButton(scroll->unlock.Get())) {
                ++unlocks_;
                Log::Info("autoplay: pays ", scroll->valueAccessory[size_t(page)],
                          " for a random outfit of page ", page + 1);
                return true;
            }
        }
    }
    return TapButton(ui->backBtnOutfitStore.Get()) || true;
}

bool AutoShopper::BeforeFrame(float dt) {
    // An open touch is finished before any check of the game or its screens, so the finger still
    // comes up if a match has just started or the UI is gone.
    switch (phase_) {
        case Phase::Lifting:
            Input::TouchUp(kFinger, touchAt_);
            phase_ = Phase::Idle;
            Pause(AutoPlayer::kReactLow, AutoPlayer::kReactHigh);
            return true;
        case Phase::Dragging:
            ContinueDrag();
            return true;
        case Phase::Idle:
            break;
    }
    waitLeft_ -= dt;
    UIManager* ui = UIManager::instance;
    GameController* gc = GameController::instance;
    if (!ui || !gc) return false;
    if (gc->stateGame == StateGame::RunningGame) {
        // A match: the stores may be visited again once it is over.
        bowsVisited_ = outfitsVisited_ = false;
        return false;
    }

    // Whatever was won is taken into use, over the stores, the menu or a result panel.
    if (ui->NewWeaponPanelShown()) {
        Button* equip = ui->equipBtnGetNewWeapon.Get();
        if (!equip || !Shown(equip->node) || !AutoPlayer::OnTop(*equip->node)) return false;
        // The first sight of the panel only starts the reading pause; Equip is pressed in a later
        // call, once the pause has run out. The flag is cleared by that press, or below when the
        // panel is no longer shown.
        if (!panelSeen_) {
            panelSeen_ = true;
            Pause(AutoPlayer::kReadLow, AutoPlayer::kReadHigh);
            return true;
        }
        if (waitLeft_ > 0) return true;
        if (TapButton(equip)) {
            panelSeen_ = false;
            ++equipped_;
            if (ui->isEquipBow)
                Log::Info("autoplay: equips bow ", ui->idCurrentBowUnlock);
            else
                Log::Info("autoplay: wears outfit ", ui->idCurrentOutfitUnlock);
        }
        return true;
    }
    panelSeen_ = false;

    const bool inBows = ui->BowStoreOpen();
    const bool inOutfits = ui->OutfitStoreOpen();
    if (inBows || inOutfits) {
        // Waiting inside a store claims the frame. On the main menu the same wait returns false
        // and leaves the frame to the caller.
        if (waitLeft_ > 0) return true;
        return inBows ? InBowStore() : InOutfitStore();
    }

    // On the main menu with nothing over it, a store worth a visit is opened.
    if (waitLeft_ > 0 || gc->stateGame != StateGame::StartGame) return false;
    Button* campaign = ui->campaignButton.Get();
    if (!campaign || !Shown(campaign->node) || !AutoPlayer::OnTop(*campaign->node)) return false;
    if (!bowsVisited_ && (CheapestBowPage() >= 0 || UpgradableBow() >= 0)) {
        // Marked before the tap, so a failed press is not repeated every frame; a running match
        // clears it. The outfit store has its own flag, so both stores can be visited between two
        // matches.
        bowsVisited_ = true;
        if (TapButton(ui->bowStoreButton.Get())) {
            StartVisit();
            Log::Info("autoplay: opens the bow store with ", gc->gold, " coins");
            return true;
        }
    }
    if (!outfitsVisited_ && (CheapestOutfitPage() >= 0 || WornOutfitUpgradable())) {
        outfitsVisited_ = true;
        if (TapButton(ui->outfitButton.Get())) {
            StartVisit();
            Log::Info("autoplay: opens the outfit store with ", gc->gold, " coins");
            return true;
        }
    }
    return false;
}

}  // namespace kelvo
