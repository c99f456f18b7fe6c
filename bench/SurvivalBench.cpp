// Survival costs on the real game scene, headless: a frame of the gift phase with its stream of
// gifts rising and bursting, and a frame of survival play by the built-in player (strip,
// face-off, duels and gift phases mixed as they come).
#include <benchmark/benchmark.h>

#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/SaveKeys.h"
#include "game/StandInFighter.h"
#include "modes/ModeSurvivalManager.h"
#include "modes/SurvivalUI.h"
#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "ui/UIManager.h"

using namespace kelvo;

namespace {

/// The game scene over an in-memory save whose lesson is done, three frames in.
bool LoadGame(Harness& h) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
    Template::ClearCache();
    RegisterGameScenes();
    StandInForMissingKinds();
    SceneManager::LoadScene("game");
    h.Step(3);
    return GameController::instance && UIManager::instance && ModeSurvivalManager::instance &&
           SurvivalUI::instance;
}

/// Starts a gift phase after a lost stage, as the strip does, with the duel screens hidden.
void StartGiftPhase() {
    UIManager* ui = UIManager::instance;
    ModeSurvivalManager* mode = ModeSurvivalManager::instance;
    SurvivalUI* strip = SurvivalUI::instance;
    GameController* gc = GameController::instance;
    strip->CheckSave();
    if (Node* n = ui->mainPanel.Get()) n->SetActive(false);
    if (Node* n = ui->bgMainPanel.Get()) n->SetActive(false);
    if (Node* n = ui->bgInGame.Get()) n->SetActive(true);
    if (Node* n = ui->item.Get()) n->SetActive(true);
    mode->isWin = false;
    strip->diffFromLose = gc->levelSurvival;
    mode->OnStart();
}

void BM_SurvivalGiftPhaseFrame(benchmark::State& state) {
    Harness h(1);
    if (!LoadGame(h)) {
        state.SkipWithError("the game scene has no survival pieces");
        return;
    }
    ModeSurvivalManager* mode = ModeSurvivalManager::instance;
    StartGiftPhase();
    h.Step(600);  // ten seconds in: the stream is full
    long gifts = 0, frames = 0;
    for (auto _ : state) {
        if (!mode->isRun) {
            state.PauseTiming();
            StartGiftPhase();
            h.Step(600);
            state.ResumeTiming();
        }
        h.Step();
        if (Node* pool = mode->poolGift.Get()) gifts += long(pool->Children().size());
        ++frames;
    }
    state.counters["pooled"] = frames ? double(gifts) / double(frames) : 0;
    Template::ClearCache();
}
BENCHMARK(BM_SurvivalGiftPhaseFrame)->Unit(benchmark::kMicrosecond);

void BM_SurvivalFrameByTheBuiltInPlayer(benchmark::State& state) {
    Harness h(1);
    if (!LoadGame(h)) {
        state.SkipWithError("the game scene has no survival pieces");
        return;
    }
    AutoPlayer player("survival");
    for (int i = 0; i < 60 * 20; ++i) {  // through the strip and into the first duel
        player.BeforeFrame();
        h.Step();
    }
    for (auto _ : state) {
        player.BeforeFrame();
        h.Step();
    }
    state.counters["stage"] = PlayerPrefs::GetInt(SaveKeys::MaxLevelSurvival);
    Template::ClearCache();
}
BENCHMARK(BM_SurvivalFrameByTheBuiltInPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
