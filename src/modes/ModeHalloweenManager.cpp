/*
 * Runs a match as three routines side by side, a countdown, a gift stream and an opponent spawner,
 * started by OnStart and cancelled together by StopMatch. The flag isRun guards them: OnStart
 * refuses while it is set, and OnEnd or the pause panel's way out clears it before the field is
 * torn down. Day rewards go straight into PlayerPrefs, so the end panel reads them back from there
 * and leaving early keeps them. Gift and opponent positions are drawn for the normal layout, with
 * x negated when the controls are mirrored. GoHome undoes the screen changes that OnStart made.
 */
#include "modes/ModeHalloweenManager.h"

#include <algorithm>
#include <vector>

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "modes/GiftNoel.h"
#include "modes/ModeSurvivalManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// The sum is cut at the cap before it is stored: with 995 saved, 10 more and a cap of 1000, it
// writes 1000 and the other 5 are dropped.
void RaiseCounter(const char* key, int by, int cap) {
    PlayerPrefs::SetInt(key, std::min(PlayerPrefs::GetInt(key) + by, cap));
}

// The field is flipped when control is 1, and callers then negate x. Without a GameController the
// normal layout is assumed.
bool Mirrored() {
    GameController* gc = GameController::instance;
    return gc && gc->control == 1;
}

void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

// World x of the right edge of the view, from the first source that works: the width held by
// GameController if it is above zero, else the camera's centre plus half its view, else a fixed
// 17.8.
float RightEdge() {
    if (GameController* gc = GameController::instance; gc && gc->width > 0) return gc->width;
    if (Camera* cam = Camera::main())
        return cam->node->transform.GetPosition().x + cam->ViewSize().x / 2;
    return 17.8f;
}

}  // namespace

// The first component to wake becomes the instance; a later one leaves it in place.
void ModeHalloweenManager::Awake() {
    if (!instance) instance = this;
}

// Only the registered component clears the pointer, so destroying a second one does not cut off
// the one in use.
void ModeHalloweenManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The handlers hold a bare this, so the component has to outlive any tap on these buttons. A
// button that the scene content leaves out is skipped by Wire.
void ModeHalloweenManager::Start() {
    Wire(menuButton, [this] { ShowNoticeHalloween(); });
    Wire(playButton, [this] { OnStart(); });
    Wire(closeNoticeButton, [this] { PressedCloseNoticeHalloween(); });
    Wire(pauseButton, [this] { PressedPauseHalloween(); });
    Wire(resumeButton, [this] { PressedResumePauseHalloween(); });
    Wire(pauseMenuButton, [this] { PressedMenuPauseHalloween(); });
    Wire(watchAdsButton, [this] { PressedAdsBtnHalloweenWinGameModeCampain(); });
    Wire(replayButton, [this] { PressedResumeHalloween(); });
    Wire(homeButton, [this] { PressedHomeHalloween(); });
}

// ---- The day's counters and the items ----

void ModeHalloweenManager::AddGold(int gold) {
    RaiseCounter(SaveKeys::Goldhalloween, gold, kGoldCap);
}

void ModeHalloweenManager::AddHeal() {
    RaiseCounter(SaveKeys::HealHalloween, 1, kItemCap);
}

void ModeHalloweenManager::AddShield() {
    RaiseCounter(SaveKeys::ShieldHalloween, 1, kItemCap);
}

// If the item cannot be thrown it is credited on the spot, so a missing template does not cost the
// player the reward. Any type other than Shield is handled as a heal.
void ModeHalloweenManager::SpawnItemEffect(TypeItemEffect type, Vec3 position) {
    const TemplatePtr& prefab =
        type == TypeItemEffect::Shield ? prefabShieldItemEffect : prefabHealItemEffect;
    Manager* m = Manager::instance;
    Node* item =
        prefab ? ObjectPool::Spawn(prefab, m ? m->poolTF.Get() : nullptr, position) : nullptr;
    ItemEffect* effect = item ? item->GetComponent<ItemEffect>() : nullptr;
    if (!effect) {
        // The player earned it all the same: it goes straight into stock.
        Log::Error("the Halloween mode has no ", type == TypeItemEffect::Shield ? "shield" : "heal",
                   " item to throw; it is added at once");
        // The template did spawn but carries no ItemEffect, so nothing else would ever take the
        // node off the field.
        if (item) ObjectPool::Recycle(item);
        GameController* gc = GameController::instance;
        if (!gc) return;
        // A reference into GameController: the addition changes the live stock, and that same
        // value is then saved before the labels are refreshed.
        int& stock = type == TypeItemEffect::Shield ? gc->shield : gc->heal;
        stock += 1;
        PlayerPrefs::SetInt(type == TypeItemEffect::Shield ? SaveKeys::Shield : SaveKeys::Heal,
                            stock);
        if (UIManager* ui = UIManager::instance) {
            ui->SetHealTxtModeCampain();
            ui->SetShieldTxtModeCampain();
        }
        return;
    }
    effect->typeItemEffect = type;
    // Thrown up and back toward the player's side.
    const float x = Mirrored() ? float(Random::Range(30, 60)) : float(Random::Range(-60, -29));
    const float y = float(Random::Range(50, 70));
    if (Rigidbody2D* rb = effect->rigid.Get()) {
        rb->simulated = true;
        // A pooled body may still carry the speed of its last flight, which would add to the new
        // throw.
        rb->SetVelocity(Vec2(0, 0));
        rb->AddForce(Vec2(x, y));
    }
    // Comes after the type is set and the throw is given, since the effect takes over from here.
    effect->OnStartInGame();
}

// ---- Start and end ----

void ModeHalloweenManager::ShowNoticeHalloween() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::StartGame) return;  // a tap while a match starts
    Show(panelNoticeHalloween, true);
}

void ModeHalloweenManager::PressedCloseNoticeHalloween() {
    Show(panelNoticeHalloween, false);
}

void ModeHalloweenManager::ShowDusk() {
    // The dusk is the mode's own: the day background the menu returns to (rdBG) stays as it is.
    if (UIManager* ui = UIManager::instance) ui->ShowBGInGame(kDuskBackground);
}

// Everything here happens in one call, with the routines started last, when the screen, the mode
// and the flags already describe the new match. The two early returns come before any change, so a
// refused start leaves the menu as it was.
void ModeHalloweenManager::OnStart() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    UIManager* ui = UIManager::instance;
    if (!gc || !m) {
        Log::Error("the Halloween mode cannot start: no GameController or Manager in the scene");
        return;
    }
    if (isRun) return;  // a second tap on Play
    // 1. The mode is counted.
    BridgeController::Get().LogEvent("mode_halloween");
    // 2. The dusk field.
    ShowDusk();
    // 3. The match screen.
    if (ui) {
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
    }
    // Opponents of an earlier match, or a value loaded from the scene content, must not count
    // against the limit of three.
    countEnemy = 0;
    BridgeController::Get().HideBanner();
    Show(panelNoticeHalloween, false);
    Show(panelEndHalloween, false);
    Show(panelPauseHalloween, false);
    if (ui) {
        // The coins label stays visible in the match but must not take taps there; GoHome turns
        // its taps on again.
        if (Text* coins = ui->goldTxtMainPanel.Get()) coins->raycastTarget = false;
        Show(ui->mainPanel, false);
        Show(ui->bgMainPanel, false);
        Show(ui->modeCampainPanel, true);
        Show(campaignTop, false);
        Show(ui->goldPanel, true);
        Show(ui->item, true);
        UIManager::PlaceItemHolder(ui->item.Get(), gc->control);
        Show(ui->bgInGame, true);
    }
    Show(panelHalloween, true);
    // 4. The match state.
    gc->modePlay = Mode::Halloween;
    gc->stateGame = StateGame::RunningGame;
    if (ui) ui->RestartMusic();
    m->isEndGame = false;
    m->isRevive = false;
    // 5. The clock, the gifts, the player and the opponents.
    timePlayCurModeHalloween = 0;
    // Set before the clock starts, because OnEnd does nothing while this is false.
    isRun = true;
    isCountGiftFall = false;
    // Cancels whatever an earlier match left running, so that no second clock or gift stream runs
    // beside the new one.
    StopMatch();
    // StopMatch has just set this flag to true; without the reset no gift would rise in the whole
    // match.
    isCountGiftFall = false;
    stream_ = StartCoroutine(GiftStream());
    clock_ = StartCoroutine(Clock());
    // The player is placed before the spawner starts, because the spawner makes its first check
    // without waiting.
    m->SpawnStickManPlayer(true, false, false);
    spawner_ = StartCoroutine(Spawner());
    Log::Info("Halloween match: ", SecondsLeft(), " s");
}

void ModeHalloweenManager::StopMatch() {
    // The clock may be the one ending the match: it has cleared its own id and finishes itself.
    StopCoroutine(stream_);
    // An id of 0 means no routine. Clock relies on that when it calls OnEnd, as this line would
    // otherwise cancel the very routine that is executing it.
    StopCoroutine(clock_);
    StopCoroutine(spawner_);
    stream_ = clock_ = spawner_ = 0;
    isCountGiftFall = true;
}

// Empties the field for both ways out of a match, OnEnd and the pause panel's menu button.
void ModeHalloweenManager::ClearField() {
    if (Node* pool = poolGift.Get()) {
        // The active gifts are gathered first and recycled afterwards, because recycling may
        // change the child list being walked. Inactive children are skipped as already put away.
        std::vector<Node*> out;
        for (const auto& child : pool->Children())
            if (child->ActiveSelf()) out.push_back(child.get());
        for (Node* n : out) ObjectPool::Recycle(n);
    }
    if (Manager* m = Manager::instance) {
        if (StickMan* p = m->player1.Get())
            if (BowScript* bow = p->bow.Get()) bow->ClearHintFire();
        m->ClearHalloweenCharacters();
    }
    // The opponents were removed without dying one by one, so the count is reset by hand.
    countEnemy = 0;
}

void ModeHalloweenManager::OnEnd() {
    // The clock and the player's fall can both end the match: it ends once.
    if (!isRun) return;
    // Cleared before anything else, so that a second call made during the teardown returns at
    // once.
    isRun = false;
    GameController* gc = GameController::instance;
    // 1. Counted.
    if (gc) ++gc->countPlay;
    // 2. The day's totals.
    WriteTotals();
    // 3 and 4. Nothing of the match goes on or stays.
    StopMatch();
    ClearField();
    // 5. The first match of the launch brings the daily gift, every fifth the rate panel.
    if (gc) {
        // The count was raised above, so the first match reads 1. Matches 5, 10, 15 and so on open
        // the rate panel, as long as IsRate is still 0.
        if (gc->countPlay == 1) {
            if (DailyBonusManager* daily = DailyBonusManager::instance) daily->OnStart();
        } else if (gc->countPlay % 5 == 0 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0) {
            if (UIManager* ui = UIManager::instance) ui->OpenRatePanel();
        }
    }
    // 6. The end panel.
    Show(watchAds, true);
    // The replay and home buttons act only in this state, so it has to be set for the end panel to
    // respond.
    if (gc) gc->stateGame = StateGame::EndGame;
    Show(panelHalloween, false);
    Show(panelEndHalloween, true);
    BridgeController::Get().ShowBanner();
    Log::Info("Halloween match over: ", PlayerPrefs::GetInt(SaveKeys::Goldhalloween), " coins, ",
              PlayerPrefs::GetInt(SaveKeys::HealHalloween), " heal, ",
              PlayerPrefs::GetInt(SaveKeys::ShieldHalloween), " shield today");
}

// The left number turns green at the cap itself: 9 of 10 is red, 10 of 10 is green. The right
// number is green in both cases.
std::string ModeHalloweenManager::TotalText(int value, int cap) {
    const char* color = value < cap ? "red" : "green";
    return std::string("<color=") + color + ">" + std::to_string(value) +
           "</color>/<color=green>" + std::to_string(cap) + "</color>";
}

// Takes the stored counters rather than a tally of this match, so earlier matches of the day are
// included.
void ModeHalloweenManager::WriteTotals() {
    Write(goldTxt, TotalText(PlayerPrefs::GetInt(SaveKeys::Goldhalloween), kGoldCap));
    Write(healTxt, TotalText(PlayerPrefs::GetInt(SaveKeys::HealHalloween), kItemCap));
    Write(shieldTxt, TotalText(PlayerPrefs::GetInt(SaveKeys::ShieldHalloween), kItemCap));
    Show(completeGoldTxt, false);
    Show(completeHealTxt, false);
    Show(completeShieldTxt, false);
}

// ---- The timed parts of a match ----

Routine ModeHalloweenManager::GiftStream() {
    // Loops until StopMatch cancels it. The wait comes first, so the first gift rises one second
    // into the match; the flag only mutes the stream and does not end it.
    for (;;) {
        co_await Wait(kGiftEvery);
        if (!isCountGiftFall) SpawnGift();
    }
}

void ModeHalloweenManager::SpawnGift() {
    Node* from = minX.Get();
    Node* to = maxX.Get();
    if (gifts.empty() || !from || !to) {
        Log::Error("Halloween mode: no gift templates or gift area; no gift rises");
        // Missing content will not appear during the match, so the stream is muted here instead of
        // logging the same error every second.
        isCountGiftFall = true;
        return;
    }
    const TemplatePtr& pick = gifts[size_t(Random::Range(0, int(gifts.size())))];
    const Vec3 a = from->transform.GetPosition();
    const Vec3 b = to->transform.GetPosition();
    // The two markers may stand in either order in the scene, so the lower x is picked out before
    // drawing.
    float x = Random::Range(std::min(a.x, b.x), std::max(a.x, b.x));
    if (Mirrored()) x = -x;
    Node* n = pick ? ObjectPool::Spawn(pick, poolGift.Get(), Vec3(x, a.y, 0)) : nullptr;
    GiftNoel* g = n ? n->GetComponent<GiftNoel>() : nullptr;
    if (!g) {
        Log::Error("Halloween mode: a gift template is not a gift");
        if (n) ObjectPool::Recycle(n);
        // The stream stays on after a bad template, since the next draw may pick a good one.
        return;
    }
    // The height to reach and the parent for the burst have to be in place before OnStart sets the
    // gift going.
    g->targetY = b.y;
    g->effectParent = poolGift;
    g->OnStart();
}

Routine ModeHalloweenManager::Clock() {
    // Fractions of a second are dropped and a negative length becomes zero. A length of 1.5
    // minutes gives 90: the clock shows 90 at once, 89 after the first wait, and 0 after the last,
    // when the match ends.
    const int n = std::max(0, int(timeModeHalloween * 60));
    secondsLeft_ = n;
    ShowClock();
    for (int i = 0; i < n; ++i) {
        co_await Wait(1.0f);
        timePlayCurModeHalloween += 1;
        secondsLeft_ = n - i - 1;
        ShowClock();
    }
    // Forgets its own id first, because OnEnd calls StopMatch while this routine is still running.
    clock_ = 0;
    OnEnd();
}

void ModeHalloweenManager::ShowClock() {
    Write(timeModeSurvivalTxt, ModeSurvivalManager::TimeText(secondsLeft_));
}

Routine ModeHalloweenManager::Spawner() {
    // Checked all match long: whenever fewer than three stand, one more comes (a boss one time
    // in ten).
    for (;;) {
        // The check comes before the wait, and one pass adds at most one opponent, so an empty
        // field fills at about 0, 3 and 6 seconds. A pass that finds no free spot is simply tried
        // again at the next one.
        if (countEnemy < kMaxAlive) {
            if (Random::Range(0, 10) == 0)
                SpawnBoss();
            else
                SpawnEnemy();
        }
        co_await Wait(kSpawnEvery);
    }
}

// ---- Placing the opponents ----

float ModeHalloweenManager::TopOfField() const {
    // The camera's centre plus half the view height; without a camera a fixed 10 stands in.
    if (Camera* cam = Camera::main())
        return cam->node->transform.GetPosition().y + cam->ViewSize().y / 2;
    return 10.0f;
}

// Draws random spots until one has a clear circle around it. On failure the output is left
// untouched, so callers must check the result before using it.
bool ModeHalloweenManager::RandomPositionEnemy(Vec2& spot) const {
    const float maxX = RightEdge() - kSpotRightMargin;
    // A spot drawn near the top is lowered until the whole fighter and its bar are on screen.
    const float highest = std::min(kSpotMaxY, TopOfField() - kHeadroom);
    const bool mirrored = Mirrored();
    // Brings the physics scene up to date with nodes placed or moved this frame, so that the
    // overlap tests see them where they stand now.
    Physics2D::SyncTransforms();
    for (int i = 0; i < kSpotTries; ++i) {
        // On a narrow view the right limit can fall below 6: an edge at 10 gives 4.5. The inner
        // maximum then shrinks the range to x = 6 instead of turning it round.
        const float x = Random::Range(kSpotMinX, std::max(kSpotMinX, maxX));
        // With the top of the view at 10 the limit is 5.8, so a draw of 8 is lowered to 5.8 while
        // a draw of 2 stays.
        const float y = std::min(Random::Range(kSpotMinY, kSpotMaxY), highest);
        const Vec2 at(mirrored ? -x : x, y);
        if (!Physics2D::OverlapCircle(at, kSpotRadius, uint32_t(layerOverlap))) {
            // The test used the mirrored place, but the result keeps the positive x; whoever
            // places the opponent has to apply the mirroring.
            spot = Vec2(x, y);
            return true;
        }
    }
    return false;
}

bool ModeHalloweenManager::SpawnEnemy() {
    Manager* m = Manager::instance;
    Vec2 spot;
    if (!m || !RandomPositionEnemy(spot)) {
        Log::Info("too much enemy");
        return false;
    }
    // The count goes up before the spawn and is taken back if it fails, so a failed attempt does
    // not hold one of the three places.
    ++countEnemy;
    if (!m->SpawnHalloweenEnemy(spot)) {
        --countEnemy;
        return false;
    }
    return true;
}

// Follows the same counting rule as SpawnEnemy. The bow and outfit are indices with the upper
// bound left out, so 29 bows give 0 to 28.
bool ModeHalloweenManager::SpawnBoss() {
    Manager* m = Manager::instance;
    const int bow = Random::Range(0, kBossBows);
    const int outfit = Random::Range(0, kBossOutfits);
    Vec2 spot;
    if (!m || !RandomPositionEnemy(spot)) {
        Log::Info("too much enemy");
        return false;
    }
    ++countEnemy;
    if (!m->SpawnHalloweenBoss(prefabBossHalloween, spot, bow, outfit)) {
        --countEnemy;
        return false;
    }
    return true;
}

// Damage is per arrow, which keeps a full volley close for all bows: three times 0.2 is 0.6, two
// times a third is about 0.67, a single arrow is 0.5. The triple flags are tested first and win if
// a bow has both kinds.
float ModeHalloweenManager::BossDamageOfBow(const BowScript& bow) {
    if (bow.isTrippleArrowTogether || bow.isTrippleArrowDiscrete) return 0.2f;
    if (bow.isDoubleArrowTogether || bow.isDoubleArrowDiscrete) return 1.0f / 3.0f;
    return 0.5f;
}

// ---- The panels ----

void ModeHalloweenManager::PressedAdsBtnHalloweenWinGameModeCampain() {
    if (UIManager* ui = UIManager::instance) ui->PayResultVideo(watchAds, "reward_endgame");
}

void ModeHalloweenManager::PressedResumeHalloween() {
    // The callback may run well after the tap, so it captures nothing and looks everything up
    // again. If the player has gone home meanwhile, the state is no longer EndGame and no match
    // starts.
    BridgeController::Get().ShowInterstitial("resume", [] {
        ModeHalloweenManager* mode = ModeHalloweenManager::instance;
        GameController* gc = GameController::instance;
        if (!mode || !gc || gc->stateGame != StateGame::EndGame) return;
        BridgeController::Get().HideBanner();
        Show(mode->panelEndHalloween, false);
        mode->OnStart();
    });
}

// Shared by the end panel and the pause panel. The state returns to StartGame, which the menu's
// Halloween button requires before it opens the notice.
void ModeHalloweenManager::GoHome() {
    GameController* gc = GameController::instance;
    UIManager* ui = UIManager::instance;
    if (gc) gc->stateGame = StateGame::StartGame;
    Show(panelHalloween, false);
    Show(panelEndHalloween, false);
    Show(panelPauseHalloween, false);
    // Without a UIManager only the mode's own panels can be put away; the rest of the screen is
    // not reached from here.
    if (!ui) return;
    if (Text* coins = ui->goldTxtMainPanel.Get()) coins->raycastTarget = true;
    Show(ui->mainPanel, true);
    Show(ui->bgMainPanel, true);
    Show(ui->item, false);
    Show(ui->modeCampainPanel, false);
    Show(campaignTop, true);
    Show(ui->bgInGame, true);  // the menu's shade sits over the world's picture
    Show(ui->goldPanel, true);
    // Back to the day picture the menu was on.
    ui->ChangeBGInGame(false);
    ui->RestartMusic();
}

void ModeHalloweenManager::PressedHomeHalloween() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::EndGame) return;
    GoHome();
}

// Pausing changes only the panel and the time scale: isRun stays true and the routines stay alive,
// so resuming has nothing to rebuild.
void ModeHalloweenManager::PressedPauseHalloween() {
    if (!isRun) return;
    Show(panelPauseHalloween, true);
    Time::timeScale = 0;
}

void ModeHalloweenManager::PressedResumePauseHalloween() {
    Time::timeScale = 1;
    Show(panelPauseHalloween, false);
}

void ModeHalloweenManager::PressedMenuPauseHalloween() {
    // Leaving mid-match: nothing of it runs on over the menu, and it is not counted as played.
    Time::timeScale = 1;
    // Set by hand because OnEnd is bypassed: no end panel appears and countPlay does not rise,
    // while coins and items already earned stay in the day's counters.
    isRun = false;
    StopMatch();
    ClearField();
    GoHome();
}

// The strings are the keys used by the scene content, so renaming one here means renaming it there
// too.
void ModeHalloweenManager::ReadFields(FieldReader& r, ModeHalloweenManager& m) {
    r.Ref("poolGift", m.poolGift);
    r.Ref("minX", m.minX);
    r.Ref("maxX", m.maxX);
    r.Ref("gifts", m.gifts);
    r.Field("timeModeHalloween", m.timeModeHalloween);
    r.Ref("timeModeSurvivalTxt", m.timeModeSurvivalTxt);
    r.Ref("panelHalloween", m.panelHalloween);
    r.Ref("panelEndHalloween", m.panelEndHalloween);
    r.Ref("panelNoticeHalloween", m.panelNoticeHalloween);
    r.Ref("panelPauseHalloween", m.panelPauseHalloween);
    r.Ref("campaignTop", m.campaignTop);
    r.Ref("watchAds", m.watchAds);
    r.Ref("goldTxt", m.goldTxt);
    r.Ref("healTxt", m.healTxt);
    r.Ref("shieldTxt", m.shieldTxt);
    r.Ref("completeGoldTxt", m.completeGoldTxt);
    r.Ref("completeHealTxt", m.completeHealTxt);
    r.Ref("completeShieldTxt", m.completeShieldTxt);
    r.Field("countEnemy", m.countEnemy);
    r.Field("layerOverlap", m.layerOverlap);
    r.Ref("prefabHealItemEffect", m.prefabHealItemEffect);
    r.Ref("prefabShieldItemEffect", m.prefabShieldItemEffect);
    r.Ref("prefabBossHalloween", m.prefabBossHalloween);
    r.Ref("menuButton", m.menuButton);
    r.Ref("playButton", m.playButton);
    r.Ref("closeNoticeButton", m.closeNoticeButton);
    r.Ref("pauseButton", m.pauseButton);
    r.Ref("resumeButton", m.resumeButton);
    r.Ref("pauseMenuButton", m.pauseMenuButton);
    r.Ref("watchAdsButton", m.watchAdsButton);
    r.Ref("replayButton", m.replayButton);
    r.Ref("homeButton", m.homeButton);
}

// Ties the content's type name to the class and its field reader; ModeComponents.cpp names the
// type so that this registration is linked in.
KELVO_REGISTER_COMPONENT(ModeHalloweenManager, "ModeHalloweenManager",
                         &ModeHalloweenManager::ReadFields);

}  // namespace kelvo
