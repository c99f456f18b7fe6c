/*
 * Turns a scene name into the running game with one reward panel open. RegisterScenes keeps the
 * game builder and registers a handler per name; the handler builds the game, then adds a
 * RewardsShowcase carrying the wanted screen. Start launches the Open routine, which waits a
 * frame, puts away what the menu opened, and then prepares the state and calls the menu or daily
 * manager. That state is written straight into the live GameController, UIManager and PlayerPrefs,
 * and it has to be in place before the panel call that displays it.
 */
#include "game/RewardsShowcase.h"

#include <vector>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "modes/SurvivalBlock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

using Screen = RewardsShowcase::Screen;

// The panels the start of the day may have opened over the menu.
void PutAwayDayPanels(UIManager& ui, DailyBonusManager& daily) {
    for (const Handle<Node>& p : {ui.watchAdsBonusPanel, ui.getVideoRewardPanel, ui.recompensePanel,
                                  ui.noelRewardPanel, daily.dailyBonusPanel})
        Show(p, false);
    // Hiding the node does not touch this flag, so it is reset along with the panel.
    ui.isOpenWatchAdsPanel = false;
}

// A level three into a cycle of five, so the black list shows stamps and the wheel's rows are
// dressed as a late cycle's.
void MoveIntoACycle(GameController& gc, UIManager& ui) {
    gc.level = 24;
    // The level bounds and both lists come from one generated cycle, so the rows shown belong to
    // the levels around 24.
    const UIManager::BlackListCycle cycle = UIManager::MakeBlackListCycle(22);
    gc.startLv = cycle.startLv;
    gc.endLv = cycle.endLv;
    ui.bowBlackLists = cycle.bows;
    ui.outfitBlackLists = cycle.outfits;
}

// The wheel's steps for the trade and paid screens: the free spin, then its trade popup.
Routine SpinTheWheel(UIManager* ui, bool pay) {
    co_await Wait(2.2f);  // rows, stamps and the reveal
    ui->PressedClaimBtnCompleteBlackList();
    if (pay) {
        // The popup opens at the end of the spin, so its node is polled once a frame instead of
        // guessing a duration. An unset handle counts as not open yet.
        while (!ui->tradeCompleteBlackList || !ui->tradeCompleteBlackList->ActiveSelf())
            co_await NextFrame();
        co_await Wait(0.5f);
        ui->PressedNoTrade();
    }
}

}  // namespace

void RewardsShowcase::Start() {
    // Open suspends between steps, so it has to run as a routine.
    StartCoroutine(Open());
}

Routine RewardsShowcase::Open() {
    // Gives the freshly built scene one frame to wake and open its own panels; without it they
    // could appear after PutAwayDayPanels and cover the screen.
    co_await NextFrame();
    GameController* gc = GameController::instance;
    UIManager* ui = UIManager::instance;
    DailyBonusManager* daily = DailyBonusManager::instance;
    if (!gc || !ui || !daily) {
        Log::Error("rewards showcase: the game scene lacks its menu or its daily manager");
        co_return;
    }
    gc->isPlayTutorial = 1;  // the lesson is behind the player
    PutAwayDayPanels(*ui, *daily);
    switch (screen) {
        case Screen::Missions:
            daily->PressedBtnMissionMainPanel();
            break;
        case Screen::MissionsWeekly: {
            // The tenth opening day: weekday 3 of the first weekly plan.
            PlayerPrefs::SetInt(SaveKeys::DayMission, 10);
            // The call takes no day, so the day number is stored beforehand.
            daily->SetNewMission();
            // Day 10 falls on weekday 3, so entries 0 to 2 are hidden and those from 3 on are
            // shown.
            for (int i = 0; i < int(daily->notDay.size()); ++i)
                Show(daily->notDay[size_t(i)], i >= DailyBonusManager::WeekdayOf(10));
            daily->PressedBtnMissionMainPanel();
            break;
        }
        case Screen::BlackList:
            MoveIntoACycle(*gc, *ui);
            ui->PressedBlackListBtnMainPanel();
            break;
        case Screen::Wheel:
        case Screen::WheelTurning:
        case Screen::WheelTrade:
        case Screen::WheelPaid:
            MoveIntoACycle(*gc, *ui);
            // One past the last level means the cycle is finished. This must follow
            // MoveIntoACycle, which sets the level to 24.
            gc->level = gc->endLv + 1;
            Show(ui->mainPanel, false);
            ui->OnCompleteBlackListPanel(true, true);
            // The idle wheel stops here. Turning and trade run the same steps and differ only in
            // the moment looked at; paid goes on to decline the trade.
            if (screen != Screen::Wheel) co_await SpinTheWheel(ui, screen == Screen::WheelPaid);
            break;
        case Screen::SurvivalComplete:
            // A valid saved block is kept, and a new one is drawn only when the panel would have
            // nothing readable to show.
            if (!SurvivalBlock::IsValid(gc->dataBossSurvival))
                gc->dataBossSurvival = SurvivalBlock::Draw(1);
            Show(ui->mainPanel, false);
            ui->OnCompleteBlackListPanel(true, false);
            break;
        case Screen::VideoBonus:
            ui->PressedWatchAdsBonusMainPanel();
            break;
        case Screen::VideoBonusLocked:
            // Two videos watched: the bronze tab is current, the gold one still locked.
            gc->countWatchAdsBonus = 2;
            ui->PressedWatchAdsBonusMainPanel();
            // The tab is pressed after the panel is opened, so this choice is the one left
            // showing.
            ui->PressedTabBtnWatchAdsBonusPanel(4);
            break;
        case Screen::VideoReward:
            ui->GetVideoRewardWatchAdsBonusPanel(true);
            break;
        case Screen::Compensation:
            ui->OnStartRecompense();
            break;
        case Screen::Christmas:
            // Cleared first, so a save that already had this one-time gift can show it again.
            PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 0);
            ui->OnStartNoelReward();
            break;
    }
}

void RewardsShowcase::RegisterScenes(bool (*buildGame)()) {
    // Static because the handlers run long after this call returns. They all read this one
    // pointer, so a later call replaces the builder for every scene.
    static bool (*build)() = nullptr;
    build = buildGame;
    struct Row {
        const char* name;
        Screen screen;
    };
    static const std::vector<Row> rows = {
        {"missions", Screen::Missions},          {"missions-weekly", Screen::MissionsWeekly},
        {"blacklist", Screen::BlackList},        {"wheel", Screen::Wheel},
        {"wheel-turning", Screen::WheelTurning}, {"wheel-trade", Screen::WheelTrade},
        {"wheel-paid", Screen::WheelPaid},       {"survival-complete", Screen::SurvivalComplete},
        {"videobonus", Screen::VideoBonus},      {"videobonus-locked", Screen::VideoBonusLocked},
        {"videoreward", Screen::VideoReward},    {"compensation", Screen::Compensation},
        {"christmas", Screen::Christmas},
    };
    for (const Row& row : rows) {
        // Each handler holds its own copy of the row. With no builder, or when building fails, it
        // stops before adding the component.
        SceneManager::Register(row.name, [row](Scene&) {
            if (!build || !build()) return;
            // The screen is assigned after the component is added, which is early enough because
            // Open reads it only after its first frame.
            Node::Create("RewardsShowcase")->AddComponent<RewardsShowcase>()->screen = row.screen;
        });
    }
}

}  // namespace kelvo
