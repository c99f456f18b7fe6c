/*
 * Runs the timed gift phase that follows a survival stage, in which the player stands without
 * opponents while gifts rise. OnStart swaps the stage HUD for the bonus HUD and starts a gift
 * stream and a clock; when the clock runs out, OnEnd clears the field, swaps the HUDs back and
 * lets isWin choose between the next level and the loss screen. That flag is only read here, so it
 * must be set before the phase ends. Leaving through the pause panel skips the result altogether.
 */
#include "modes/ModeSurvivalManager.h"

#include <cmath>
#include <vector>

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "modes/GiftNoel.h"
#include "modes/SurvivalUI.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ObjectPool.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// Seconds between OnEndWinSurvival on this class and the call of the same name on Manager.
constexpr float kWinAfterGift = 3.0f;
constexpr float kGiftEvery = 1.0f;

void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

}  // namespace

// Minutes and seconds, two digits each, with a space between: 75 gives "01 15" and 605 gives "10
// 05". The minutes need no leading zero from 600 seconds on, and a negative input reads as "00
// 00". The Halloween clock uses this too.
std::string ModeSurvivalManager::TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string text = (seconds < 600 ? "0" : "") + std::to_string(minutes);
    text += rest < 10 ? " 0" : " ";
    text += std::to_string(rest);
    return text;
}

void ModeSurvivalManager::ReadFields(FieldReader& r, ModeSurvivalManager& m) {
    r.Ref("poolGift", m.poolGift);
    r.Ref("minX", m.minX);
    r.Ref("maxX", m.maxX);
    r.Ref("gift", m.gift);
    r.Field("timeModeSurvival", m.timeModeSurvival);
    r.Ref("survivalHUD", m.survivalHUD);
    r.Ref("bonusHUD", m.bonusHUD);
    r.Ref("timeTxt", m.timeTxt);
    r.Ref("pausePanel", m.pausePanel);
    r.Ref("pauseButton", m.pauseButton);
    r.Ref("pauseButtonBonus", m.pauseButtonBonus);
    r.Ref("resumeButton", m.resumeButton);
    r.Ref("menuButton", m.menuButton);
}

KELVO_REGISTER_COMPONENT(ModeSurvivalManager, "ModeSurvivalManager", &ModeSurvivalManager::ReadFields);

void ModeSurvivalManager::Awake() {
    ClaimSingleInstance(this);
}

void ModeSurvivalManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void ModeSurvivalManager::Start() {
    Wire(pauseButton, [this] { PressedPause(); });
    Wire(pauseButtonBonus, [this] { PressedPause(); });
    Wire(resumeButton, [this] { PressedResume(); });
    Wire(menuButton, [this] { PressedMenu(); });
}

void ModeSurvivalManager::OnStart() {
    BridgeController::Get().HideBanner();
    timePlayCurModeSurvival = 0;
    isRun = true;
    isCountGiftFall = false;
    // Earlier routines are stopped before new ones start, so a repeated start does not leave two
    // clocks counting.
    StopCoroutine(stream_);
    StopCoroutine(clock_);
    stream_ = StartCoroutine(GiftStream());
    clock_ = StartCoroutine(Clock());
    UIManager* ui = UIManager::instance;
    if (ui) ui->ChangeBGInGame(true);
    Show(survivalHUD, false);
    Show(bonusHUD, true);
    Show(pausePanel, false);
    if (Manager* m = Manager::instance) m->SpawnStickManPlayer(true, false, false);
    if (GameController* gc = GameController::instance) gc->stateGame = StateGame::RunningGame;
    Log::Info("survival gift phase: ", SecondsLeft(), " s after a ", isWin ? "win" : "loss");
}

Routine ModeSurvivalManager::GiftStream() {
    for (;;) {
        co_await Wait(kGiftEvery);
        if (!isCountGiftFall) SpawnGift();
    }
}

void ModeSurvivalManager::SpawnGift() {
    Node* from = minX.Get();
    Node* to = maxX.Get();
    if (!gift || !from || !to) {
        Log::Error("survival gift phase: no gift template or gift area; no gift rises");
        // Mutes the stream, so the error is logged once and not at every tick.
        isCountGiftFall = true;
        return;
    }
    const Vec3 a = from->transform.GetPosition();
    const Vec3 b = to->transform.GetPosition();
    float x = Random::Range(std::min(a.x, b.x), std::max(a.x, b.x));
    // The mirrored layout puts the gifts on the other side: a draw of 4 becomes -4.
    if (GameController* gc = GameController::instance; gc && gc->control == 1) x = -x;
    Node* n = ObjectPool::Spawn(gift, poolGift.Get(), Vec3(x, a.y, 0));
    GiftNoel* g = n ? n->GetComponent<GiftNoel>() : nullptr;
    if (!g) return;
    g->targetY = b.y;
    g->effectParent = poolGift;
    g->OnStart();
}

Routine ModeSurvivalManager::Clock() {
    // The product is cut to whole seconds, so half a minute gives 30 ticks, shown from 30 down to
    // 0.
    const int n = int(timeModeSurvival * 60);
    secondsLeft_ = n;
    ShowClock();
    for (int i = 0; i < n; ++i) {
        co_await Wait(1.0f);
        timePlayCurModeSurvival += 1;
        secondsLeft_ = n - i - 1;
        ShowClock();
    }
    // OnEnd stops the routine held in this id; clearing it first keeps the clock from cancelling
    // itself halfway through the ending.
    clock_ = 0;
    OnEnd();
}

void ModeSurvivalManager::ShowClock() {
    if (Text* t = timeTxt.Get()) t->text = TimeText(secondsLeft_);
}

void ModeSurvivalManager::RecycleGifts() {
    Node* pool = poolGift.Get();
    if (!pool) return;
    // Works from a copy of the list, because recycling may change the pool's children during the
    // walk.
    std::vector<Node*> out;
    for (const auto& child : pool->Children())
        if (child->ActiveSelf()) out.push_back(child.get());
    for (Node* n : out) ObjectPool::Recycle(n);
}

// Wider than the stops in OnEnd: it also cancels WinAfterGift, whose id is not kept anywhere.
void ModeSurvivalManager::StopPending() {
    StopAllCoroutines();
    stream_ = 0;
    clock_ = 0;
}

void ModeSurvivalManager::OnEnd() {
    // The phase ends once; after the menu exit has cleared isRun, a late call does nothing.
    if (!isRun) return;
    isRun = false;
    isCountGiftFall = false;
    StopCoroutine(stream_);
    stream_ = 0;
    StopCoroutine(clock_);
    clock_ = 0;
    if (Manager* m = Manager::instance) m->OnEndCountDownSurvival();
    RecycleGifts();
    Show(bonusHUD, false);
    Show(survivalHUD, true);
    SurvivalUI* ui = SurvivalUI::instance;
    // The field and HUDs are already restored by now, so without a SurvivalUI only the result
    // screen is left out.
    if (!ui) return;
    if (isWin)
        ui->OnNextLevelSurvival();
    else
        ui->OnLoseUI();
}

// Stops time without touching isRun or the routines, so PressedResume only has to restore the
// scale and hide the panel.
void ModeSurvivalManager::PressedPause() {
    Show(pausePanel, true);
    Time::timeScale = 0;
}

void ModeSurvivalManager::PressedResume() {
    Time::timeScale = 1;
    Show(pausePanel, false);
}

void ModeSurvivalManager::OnEndWinSurvival() {
    // The delay runs on this component, so leaving for the menu within the three seconds cancels
    // it and Manager is not told of the win.
    StartCoroutine(WinAfterGift());
}

Routine ModeSurvivalManager::WinAfterGift() {
    co_await Wait(kWinAfterGift);
    if (Manager* m = Manager::instance) m->OnEndWinSurvival();
}

// Leaves without OnEnd, so neither the win nor the loss screen opens. The time scale is restored
// first, as the menu would otherwise inherit the paused time.
void ModeSurvivalManager::PressedMenu() {
    Time::timeScale = 1;
    Show(pausePanel, false);
    // Nothing of the stage left may run on over the menu: the stage is fought again next time.
    StopPending();
    isRun = false;
    isCountGiftFall = false;
    Show(bonusHUD, false);
    Show(survivalHUD, false);
    if (Manager* m = Manager::instance) {
        if (StickMan* p = m->player1.Get())
            if (BowScript* bow = p->bow.Get()) bow->ClearHintFire();
        if (Node* barrier = m->barrier.Get()) barrier->SetActive(false);
        // Manager has routines of its own that StopPending does not reach. They are stopped before
        // the end-of-countdown call that OnEnd also makes.
        m->StopAllCoroutines();
        m->OnEndCountDownSurvival();
    }
    RecycleGifts();
    if (SurvivalUI* ui = SurvivalUI::instance) ui->LeaveForMenu();
}

}  // namespace kelvo
