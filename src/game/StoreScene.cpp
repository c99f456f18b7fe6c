/*
 * Registers one scene per table row; running such a scene builds the game through the caller's
 * function and adds a component that carries the row's store and screen. That component checks
 * each frame until the main panel is active, then opens once through the handlers of the menu's
 * own buttons. The requested screen comes after the store is opened, except for the bow
 * announcement, which needs no store.
 */
#include "game/StoreScene.h"

#include <algorithm>
#include <string>

#include "game/AutoShopper.h"
#include "game/GameController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "ui/AccessoryUI.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/StoreViews.h"
#include "ui/SuperScrollUI.h"
#include "ui/UIManager.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

struct StoreSceneRow {
    const char* name;
    OpenStoreAtStart::Store store;
    OpenStoreAtStart::Screen screen;
};

// For the new weapon screen the store picks the announcement: None announces the bow over the bare
// menu, Outfits opens the outfit store first.
constexpr StoreSceneRow kStoreScenes[] = {
    {"bowstore", OpenStoreAtStart::Store::Bows, OpenStoreAtStart::Screen::Store},
    {"bowstore-info", OpenStoreAtStart::Store::Bows, OpenStoreAtStart::Screen::Info},
    {"bowstore-upgrade", OpenStoreAtStart::Store::Bows, OpenStoreAtStart::Screen::Upgrade},
    {"bowstore-run", OpenStoreAtStart::Store::Bows, OpenStoreAtStart::Screen::Run},
    {"outfitstore", OpenStoreAtStart::Store::Outfits, OpenStoreAtStart::Screen::Store},
    {"outfitstore-info", OpenStoreAtStart::Store::Outfits, OpenStoreAtStart::Screen::Info},
    {"outfitstore-upgrade", OpenStoreAtStart::Store::Outfits, OpenStoreAtStart::Screen::Upgrade},
    {"outfitstore-run", OpenStoreAtStart::Store::Outfits, OpenStoreAtStart::Screen::Run},
    {"newweapon", OpenStoreAtStart::Store::None, OpenStoreAtStart::Screen::NewWeapon},
    {"newweapon-outfit", OpenStoreAtStart::Store::Outfits, OpenStoreAtStart::Screen::NewWeapon},
};

/// The outfit the always-usable bonus row starts with (store id), announced when none is worn.
constexpr int kFirstBonusOutfit = 19;

}  // namespace

void OpenStoreAtStart::RegisterScenes(bool (*build)(const char* scene)) {
    for (const StoreSceneRow& row : kStoreScenes) {
        // The row and the build function are captured by value because the scene runs long after
        // this loop has ended.
        SceneManager::Register(row.name, [row, build](Scene&) {
            // A failed build leaves the scene without an opener, so nothing waits for a menu that
            // will not come.
            if (!build(row.name)) return;
            auto* opener = Node::Create("OpenStoreAtStart")->AddComponent<OpenStoreAtStart>();
            opener->store = row.store;
            opener->screen = row.screen;
        });
    }
}

void OpenStoreAtStart::Update() {
    if (opened_) return;
    UIManager* ui = UIManager::instance;
    // A missing manager or panel counts as a menu not up yet; opened_ is still false, so the next
    // frame tries again.
    Node* menu = ui ? ui->mainPanel.Get() : nullptr;
    if (!menu || !menu->ActiveInHierarchy()) return;
    // Set before any panel is opened, so each path below runs at most once and closing the store
    // does not bring it back.
    opened_ = true;
    // The new weapon panel of a bow shows over the menu, where a daily gift announces it.
    if (screen == Screen::NewWeapon && store != Store::Outfits) {
        ui->ShowBowAnnouncement(StoreViews::ShownBow());
        return;
    }
    // Of the registered rows, None comes only with the new weapon screen, which has already
    // returned, so the else branch means the outfit store.
    if (store == Store::Bows)
        ui->PressedBowStoreBtnMainPanel();
    else
        ui->PressedOutFitBtnMainPanel();
    ShowScreen();
}

// Relies on Update having found the UIManager, so ui is not checked again here; the scroll list
// and the upgrade manager may be null and are checked where they are used.
void OpenStoreAtStart::ShowScreen() {
    UIManager* ui = UIManager::instance;
    UpgradeManager* upgrades = UpgradeManager::instance;
    const bool bows = store == Store::Bows;
    SuperScrollUI* scroll = bows ? ui->superScrollBowStore.Get() : ui->superScrollOutfitStore.Get();
    switch (screen) {
        case Screen::Store:
            return;
        case Screen::Info:
            if (bows) {
                ui->PressedInfoBtnBowStorePanel();
                return;
            }
            // Takes the first outfit in list order that is still locked and has a mission; empty
            // handles are passed over.
            for (const Handle<AccessoryUI>& h : ui->outfitUI) {
                AccessoryUI* e = h.Get();
                if (!e || e->canUse || e->missionToAchiveOutFit == MissionToAchiveOutFit::None)
                    continue;
                // IDs count from 1 and pages from 0: if a page held 9 outfits, ID 9 would give 8 /
                // 9 = page 0 and ID 10 would give 9 / 9 = page 1.
                if (scroll) scroll->ShowPage((e->ID - 1) / SuperScrollUI::kPageSize);
                ui->PressedOutfitBtnOutfitPanel(*e);
                ui->PressedInfoBtnOutfitPanel();
                return;
            }
            Log::Info("outfitstore-info: every mission outfit is won; the store shows as it is");
            return;
        case Screen::Upgrade:
            if (bows) {
                const int id = StoreViews::ShownBow();
                const int level = upgrades ? upgrades->BowLevelOf(id) : 0;
                // Level 2 shows 3, and a bow already at the top shows the top level again. Without
                // an upgrade manager the level counts as 0, so the panel shows 1.
                ui->ShowBowUpgradePanel(id, std::min(level + 1, UpgradeManager::kMaxLevel));
            } else if (SkeletonGraphicAnimtion* figure = ui->animOutfit.Get()) {
                figure->OnUpgradeAnim();
            }
            return;
        case Screen::Run: {
            const int page =
                bows ? AutoShopper::CheapestBowPage() : AutoShopper::CheapestOutfitPage();
            // A negative page means that no page can be paid for; unlocking is skipped and the
            // reason goes to the log.
            if (page < 0 || !scroll) {
                Log::Info(
                    bows ? "bowstore" : "outfitstore",
                    "-run: the coins held pay for no random unlock; the store shows as it is");
                return;
            }
            // The unlock press takes no page argument, so the wanted page has to be brought up
            // first.
            scroll->ShowPage(page);
            scroll->PressedUnlockBowBtn();
            return;
        }
        case Screen::NewWeapon: {
            const int worn = StoreViews::ShownOutfit();
            // The worn index is one below the store id: 4 announces outfit 5. A negative index
            // means none is worn.
            ui->ShowOutfitAnnouncement(worn >= 0 ? worn + 1 : kFirstBonusOutfit);
            return;
        }
    }
}

}  // namespace kelvo
