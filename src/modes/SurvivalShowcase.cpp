/*
 * Brings the game scene to a chosen survival screen without input. Each registered scene builds
 * the game and adds a component whose Open routine clears the menu's popups, then either presses
 * the survival button or sets up a gift phase by hand. The game's singletons must exist one frame
 * after the start, or Open logs an error and stops.
 */
#include "modes/SurvivalShowcase.h"

#include "game/GameController.h"
#include "game/Manager.h"
#include "modes/ModeSurvivalManager.h"
#include "modes/SurvivalUI.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/HandleViews.h"
#include "ui/UIManager.h"

namespace kelvo {

void SurvivalShowcase::Start() {
    StartCoroutine(Open());
}

Routine SurvivalShowcase::PutMenuPopupsAway(UIManager& ui) {
    // A fresh save's menu opens the day's video bonus, and closing it the one-time gifts: each
    // is put away as a player would before the survival screen is opened.
    auto shown = [](const Handle<Node>& n) { return n && n->ActiveInHierarchy(); };
    // Ten quiet checks in a row, 0.05 s apart, end the loop after about half a second; each popup
    // closed sets the count back to 0, because closing one can open the next.
    for (int quiet = 0; quiet < 10;) {
        co_await Wait(0.05f);
        if (shown(ui.watchAdsBonusPanel)) {
            ui.PressedBackWatchAdsBonusPanel();
        } else if (shown(ui.recompensePanel)) {
            ui.PressedOkRecompensePanel();
        } else if (shown(ui.noelRewardPanel)) {
            ui.PressedOkNoelRewardPanel();
        } else {
            ++quiet;
            continue;
        }
        quiet = 0;
    }
}

Routine SurvivalShowcase::Open() {
    co_await NextFrame();
    GameController* gc = GameController::instance;
    UIManager* ui = UIManager::instance;
    ModeSurvivalManager* mode = ModeSurvivalManager::instance;
    SurvivalUI* strip = SurvivalUI::instance;
    if (!gc || !ui || !mode || !strip) {
        Log::Error("survival showcase: the game scene lacks its survival pieces");
        co_return;
    }
    gc->isPlayTutorial = 1;  // the lesson is behind the player
    co_await PutMenuPopupsAway(*ui);
    // Both take one path, since the strip goes on to the duel by itself after the face-off.
    if (screen == Screen::Strip || screen == Screen::Duel) {
        ui->PressedModeSurvivalBtnMainPanel();
        co_return;
    }
    // The gift phase after a lost stage.
    strip->CheckSave();
    Show(ui->mainPanel, false);
    Show(ui->bgMainPanel, false);
    Show(ui->bgInGame, true);
    Show(ui->item, true);
    mode->isWin = false;
    // With the lost stage equal to the current one, OnLoseUI has a distance of 0 to slide.
    // CheckSave runs before this because it may correct levelSurvival.
    strip->diffFromLose = gc->levelSurvival;
    mode->OnStart();
    if (screen == Screen::Pause) {
        co_await Wait(4.0f);
        mode->PressedPause();
    }
}

void SurvivalShowcase::RegisterScenes(bool (*buildGame)()) {
    static bool (*build)() = nullptr;
    build = buildGame;
    struct Row {
        const char* name;
        Screen screen;
    };
    for (Row row : {Row{"survival", Screen::Strip}, Row{"survival-duel", Screen::Duel},
                    Row{"survival-gifts", Screen::Gifts}, Row{"survival-pause", Screen::Pause}}) {
        SceneManager::Register(row.name, [row](Scene&) {
            if (!build || !build()) return;
            Node* n = Node::Create("SurvivalShowcase");
            // Setting screen after AddComponent is in time, because Open reads it only after its
            // first waits.
            n->AddComponent<SurvivalShowcase>()->screen = row.screen;
        });
    }
}

}  // namespace kelvo
