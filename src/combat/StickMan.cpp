/*
 * Takes a fighter from its first frame to its fall. Arrow hits, bombs and burn ticks lower the
 * shared curHp, and when it reaches zero the damage code sets isDie, starts the bow's release and
 * calls Active, which hands the body parts to physics. Burning, freezing, the shield and the
 * sinking health bar are coroutines that wait and then change the same fields, so a field can
 * change between two frames without a new call. Bars, texts and coins come from the object pool
 * and are placed from the body node. The hp field must hold its content value before Awake or
 * SpawnHealthBar copies it into curHp.
 */
#include "combat/StickMan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/BowScript.h"
#include "combat/HeathBar.h"
#include "combat/ShakeCamera.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CoinEffect.h"
#include "ui/TweenUI.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// Shared by the burn and the health bar's animation: a hundred burn ticks of 0.02 s make a burn of
// about 2 seconds.
constexpr float kTick = 0.02f;
constexpr int kBurnTicks = 100;
// What a burn takes per tick from anyone but a computed boss: 1.1 over a full burn.
constexpr float kOrdinaryBurnTick = 0.011f;
constexpr int kItemPrice = 100;
// In health units and capped at hp; a player's heal fills the health completely instead.
constexpr float kHealForOpponents = 5;

// Parent for the health bar, the headshot banner and the damage numbers. It is null without a
// UIManager, and the callers pass that straight to the pool.
Node* CanvasNode() {
    UIManager* ui = UIManager::instance;
    if (!ui) return nullptr;
    // Under the panels: a modal panel over the field covers the bars too.
    if (Node* below = ui->fieldLabels.Get()) return below;
    return ui->canvas.Get();
}

// Coins are parented here and not under the canvas.
Node* PoolParent() {
    Manager* m = Manager::instance;
    return m ? m->poolTF.Get() : nullptr;
}

// Without a Manager the match counts as still running.
bool MatchHasEnded() {
    return Manager::instance && Manager::instance->isEndGame;
}

// Without a controller this gives 0, which the burn's last kick treats like every value but 1: the
// push goes right.
int ControlSide() {
    return GameController::instance ? GameController::instance->control : 0;
}

// A missing controller counts as sound off.
bool EffectSoundsOn() {
    return GameController::instance && GameController::instance->music == 1;
}

// Accepts null, so callers can pass an empty handle's effect or a failed MakeEffect without a
// check of their own.
void ShowAndPlay(ParticleSystem* effect) {
    if (!effect) return;
    effect->node->SetActive(true);
    effect->Play();
}

// The clip is named by a pointer to member, so it is read after the manager is known to exist.
// Unlike PlayOnMusicSource, this does not look at the sound setting itself.
void PlayVoice(AudioSource* source, SoundAndAudioManager::Clip SoundAndAudioManager::*clip) {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioHuman(source, sound->*clip);
}

void PlayOnMusicSource(SoundAndAudioManager::Clip SoundAndAudioManager::*clip) {
    if (!EffectSoundsOn()) return;
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->PlayOneShotBG(sound->*clip);
}

void RefreshItemButtons() {
    if (UIManager* ui = UIManager::instance) {
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
    }
}

void RaiseStoredCounter(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1);
}

// Players read health ten times over, and halves round to even ("-2" for 0.25, "-8" for 0.75).
std::string DamageText(float dame) {
    // The cast to an integer drops the decimals that to_string would print for a float: 1.5 gives
    // "-15", not "-15.000000".
    return "-" + std::to_string(static_cast<long long>(std::nearbyint(10.0f * dame)));
}

// A label may carry either kind of text; Text wins when both are present, and a label with neither
// is left as it is.
void SetLabel(Node* label, const std::string& text, Color color) {
    if (Text* t = label->GetComponentInChildren<Text>(true)) {
        t->color = color;
        t->text = text;
    } else if (TextRenderer* w = label->GetComponentInChildren<TextRenderer>(true)) {
        w->color = color;
        w->text = text;
    }
}

// Flames are made from the match's template the first time a fighter needs them and then kept
// on the fighter.
ParticleSystem* MakeEffect(Handle<ParticleSystem>& effect, const TemplatePtr& prefab,
                           Node* parent) {
    // A handle already filled, by content or by an earlier call, wins, so overlapping burns share
    // one set of flames. The parent therefore matters just when the copy is made.
    if (ParticleSystem* made = effect.Get()) return made;
    if (!prefab) return nullptr;
    Node* copy = prefab->Instantiate(parent);
    if (!copy) return nullptr;
    effect = copy->GetComponentInChildren<ParticleSystem>(true);
    if (!effect) Log::Error("effect \"", prefab->Name(), "\" has no particle effect");
    return effect.Get();
}

// The share of health left; a fill outside 0..1 shows nothing different.
float HealthShare(float curHp, float hp) {
    // A full health of 0 would divide by zero, so it reads as an empty bar. Otherwise 12 of 40
    // gives 0.3, and -3 of 40 is clamped to 0.
    return hp > 0 ? Clamp01(curHp / hp) : 0.0f;
}

// An empty template makes MakeEffect return null, which ShowAndPlay ignores: without a Manager a
// fire arrow still burns, just without newly made flames.
TemplatePtr MatchEffect(TemplatePtr Manager::*which) {
    return Manager::instance ? Manager::instance->*which : TemplatePtr();
}

}  // namespace

void StickMan::Awake() {
    curHp = hp;
    // A live fighter's parts are held where its animation puts them, and nothing the world moves
    // meets their solid shapes (only the ground and the screen's edges do, and those stand
    // still): the shapes join the world when the fighter falls. Until then each animated move of
    // a part refreshes only its hit shape in the world.
    SetRagdollShapes(false);
    Node* upper = armToLineBowUpperParent.Get();
    Node* lower = armToLineBowLowerParent.Get();
    // A world distance, so it depends on the pose and scale at this moment; r0 stays 0 when either
    // pivot is missing.
    if (upper && lower)
        r0 = Vec2::Distance(upper->transform.GetPosition().xy(),
                            lower->transform.GetPosition().xy());
    // Searched for when content left the handle empty; a link set in content is kept.
    if (!stickManAnimation)
        stickManAnimation = node->GetComponentInChildren<StickManAnimation>(true);
}

// Overwrites whatever canFire value content supplied.
void StickMan::Start() {
    canFire = true;
    dirMove = {0, 1, 0};
}

void StickMan::Update() {
    // Death and a boss's entrance stop the patrol, but the bow string below is still drawn on each
    // call.
    if (isMove && !isDie && !isJump) Move(Time::deltaTime * speed);
    if (BowScript* b = bow.Get()) b->RenderBowString();
}

Node* StickMan::FirstChild() const {
    return node->ChildCount() > 0 ? node->GetChild(0) : node;
}

// ---- Hits ----

void StickMan::GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                      ParticleSystem* effectHead, float angle) {
    // The match is exact, so renaming the head collider in the rig would turn head hits into
    // ordinary body hits at half the damage.
    const bool head = bodyPartName == "Head";
    if (head) {
        ShowAndPlay(effectHead);
        if (GameController::instance && GameController::instance->modePlay == Mode::PvP)
            CountHeadShotForShooter();
        SpawnHeadShot();
        // A head hit costs double: with a damage of 1.5, health drops by 3 and the number shown is
        // "-30".
        curHp -= 2 * damage;
        if (!isPlayer) {
            if (ShakeCamera* shake = ShakeCamera::instance) {
                // The camera jumps 0.2 units against the arrow's rotation: 0 degrees gives (-0.2,
                // 0) and 90 degrees gives (0, -0.2).
                const float a = angle * Deg2Rad;
                shake->shakeTimer = 0.1f;
                shake->shakeAmount = {-0.2f * std::cos(a), -0.2f * std::sin(a)};
            }
            SpawnDamageGotTxt(kHeadShotColor, 2 * damage);
        }
    } else {
        ShowAndPlay(effectBody);
        curHp -= damage;
        if (!isPlayer) SpawnDamageGotTxt(Color::White(), damage);
    }
    // Has to come after the damage and before the bar and the death test; later, the bar would aim
    // for zero and the player would already have fallen.
    KeepPlayerAliveAfterTheEnd();
    SetHealthBar(true);
    if (curHp <= 0) {
        isDie = true;
        ReleaseBow();
        Active();
        PlayVoice(audioSource.Get(),
                  head ? &SoundAndAudioManager::headshot : &SoundAndAudioManager::dead);
    } else {
        PlayVoice(audioSource.Get(), &SoundAndAudioManager::trungnguoi);
    }
}

void StickMan::CaculateBonus(const std::string& /*bodyPartName*/) {}

void StickMan::GetBomb(float damage) {
    curHp -= damage;
    if (isBoss) SpawnDamageGotTxt(Color::White(), damage);
    SetHealthBar(true);
    // A blast can reach a fighter that is already dead. Its health still drops, but the isDie test
    // keeps the bow's release and the fall from running twice.
    if (curHp <= 0 && !isDie) {
        isDie = true;
        ReleaseBow();
        Active();
    }
}

// Lifts the player to 1, not back to full health, and leaves opponents and unfinished matches
// alone.
void StickMan::KeepPlayerAliveAfterTheEnd() {
    if (MatchHasEnded() && isPlayer && curHp <= 0) curHp = 1;
}

// In the two-player mode the headshot goes to whoever stands on the other side.
void StickMan::CountHeadShotForShooter() const {
    // Used without a null check, because GetHit calls this after testing the instance. The fighter
    // hit stands opposite the shooter: at x = -6 the point goes to headShot2, or to headShot1 when
    // control is 1. At exactly x = 0 nobody scores.
    GameController* gc = GameController::instance;
    const float x = transform->GetPosition().x;
    const bool left = x<0, right = x> 0;
    // Only 1 mirrors the layout, as placement reads it.
    const bool mirrored = gc->control == 1;
    if ((left && !mirrored) || (right && mirrored))
        gc->headShot2 += 1;
    else if ((left && mirrored) || (right && !mirrored))
        gc->headShot1 += 1;
}

// ---- Fire and ice ----

void StickMan::GetFireArrow(float timeDie) {
    Node* parent = effectSmallFireParent ? effectSmallFireParent.Get() : node;
    ShowAndPlay(MakeEffect(effectSmallFire, MatchEffect(&Manager::effectSmallFire), parent));
    PlayVoice(audioSource.Get(), &SoundAndAudioManager::fireGrowSmall);
    StartCoroutine(BurnRoutine(timeDie));
}

// Every burn runs its own hundred ticks, so a second fire arrow burns on top of the first.
Routine StickMan::BurnRoutine(float timeDie) {
    for (int tick = 0; tick < kBurnTicks; ++tick) {
        co_await Wait(kTick);
        // An opposing boss with timeDie 3 loses 0.03 per tick, 3 over a full burn. Everyone else
        // loses the fixed tick, whatever the arrow's damage.
        curHp -= isBoss && !isPlayer ? timeDie / kBurnTicks : kOrdinaryBurnTick;
        // Also ends the burn when an arrow or a bomb took the health to zero during the wait. The
        // big flames below still play then, but isDie keeps the death steps from running again.
        if (curHp <= 0) break;
        SetHealthBar(false);
    }
    if (ParticleSystem* flames = effectSmallFire.Get()) flames->Stop();
    if (curHp <= 0) {
        Node* parent = effectDeadFireParent ? effectDeadFireParent.Get() : node;
        ShowAndPlay(MakeEffect(effectDeadFire, MatchEffect(&Manager::effectBigFire), parent));
        PlayVoice(audioSource.Get(), &SoundAndAudioManager::fireGrowSmall);
    }
    // Must run before the death test: once the match is over, a player burned to zero gets 1
    // health back and does not fall.
    KeepPlayerAliveAfterTheEnd();
    if (!isDie && curHp <= 0) {
        isDie = true;
        ReleaseBow();
        Active();
        // A burn has no hit collider to name, so the torso is reported as the part.
        CaculateBonus("Torso");
        // The kick comes after Active, when the torso's constraints are gone and its solid shapes
        // are in the world. The size test guards entry 1 on a rig with fewer parts.
        if (bodyPart.size() > 1)
            if (Rigidbody2D* torso = bodyPart[1].Get())
                torso->AddForce({ControlSide() == 1 ? -45.0f : 45.0f, 10.0f}, ForceMode2D::Impulse);
        // Of the three ways to die in this class, the burn is the one that returns the bar itself;
        // a boss's bar is left in place.
        if (!isBoss) RecycleHealthBar();
    }
}

void StickMan::GetIceArrow(float timeFreeze) {
    isFreeze = true;
    PlayVoice(audioSource.Get(), &SoundAndAudioManager::ice);
    Show(effectFreeze, true);
    StartCoroutine(FreezeRoutine(timeFreeze));
}

// Death can end the freeze sooner, because Active clears the same flag and hides the same ice;
// doing it again here changes nothing.
Routine StickMan::FreezeRoutine(float timeFreeze) {
    co_await Wait(timeFreeze);
    isFreeze = false;
    Show(effectFreeze, false);
}

// ---- Items ----

bool StickMan::PayForItem(int& stock, const char* stockKey) {
    // Stock is used before coins. The reference points into the GameController, so the live count
    // drops first and the new count is then saved: 2 becomes 1 in both places.
    if (stock > 0) {
        stock -= 1;
        RefreshItemButtons();
        PlayerPrefs::SetInt(stockKey, stock);
        return true;
    }
    // The caller must already have checked that the GameController exists. With no stock left, 99
    // gold refuses the item and 100 buys it.
    if (GameController::instance->gold < kItemPrice) return false;
    UIManager* ui = UIManager::instance;
    if (!ui) {
        Log::Error("an item could not be bought: no UIManager to take the coins");
        return false;
    }
    // The price goes to the UIManager's routine as a negative amount; gold is not changed in this
    // method. The routine is started on the UIManager and not on the fighter.
    ui->StartCoroutine(ui->EffectCoinMoneyPanel(-kItemPrice, false));
    RefreshItemButtons();
    return true;
}

void StickMan::GetHealItem(bool isRevive) {
    // Tested before payment, so a dead fighter loses neither stock nor coins.
    if (isDie) return;
    if (!isRevive) {
        GameController* gc = GameController::instance;
        if (!gc) {
            Log::Error("a heal item could not be paid for: no GameController in the scene");
            return;
        }
        if (!PayForItem(gc->heal, SaveKeys::Heal)) return;
        if (isPlayer) RaiseStoredCounter(SaveKeys::UseNHeal);
    }
    if (isPlayer) {
        curHp = hp;
        // A heal also closes the item tutorial if it is open, whether the heal was paid for or
        // came free with a revive.
        if (Manager* m = Manager::instance; m && m->tutorialItem && m->tutorialItem->ActiveSelf()) {
            Show(m->tutorialItem, false);
            Show(m->bgTutorialItem, false);
        }
    } else {
        // With hp 20, an opponent at 12 goes to 17 and one at 17 stops at 20.
        curHp = std::min(curHp + kHealForOpponents, hp);
    }
    PlayOnMusicSource(&SoundAndAudioManager::heal);
    // Set at once, because the animation can only lower the fill and would stop immediately on a
    // rise.
    SetHealthBar(false);
    ShowAndPlay(effectHeal.Get());
}

void StickMan::GetShieldItem(float timeWait, bool isRevive) {
    if (isDie) return;
    if (!isRevive) {
        GameController* gc = GameController::instance;
        if (!gc) {
            Log::Error("a shield item could not be paid for: no GameController in the scene");
            return;
        }
        if (!PayForItem(gc->shield, SaveKeys::Shield)) return;
        if (isPlayer) RaiseStoredCounter(SaveKeys::UseNShield);
    }
    isShield = true;
    Show(effectShield, true);
    PlayOnMusicSource(&SoundAndAudioManager::useShield);
    // A new shield counts its own time; the old countdown must not take it down early.
    StopCoroutine(effectItem);
    // The id is kept so that the next shield can stop this countdown.
    effectItem = StartCoroutine(ShieldCountdown(timeWait));
}

Routine StickMan::ShieldCountdown(float timeWait) {
    co_await Wait(timeWait);
    isShield = false;
    Show(effectShield, false);
}

// ---- Health bar ----

void StickMan::SpawnHealthBar() {
    // Health is refilled even when there is no bar template, so calling this during a fight heals
    // the fighter.
    curHp = hp;
    if (!prefabHealthBar) return;
    Node* bar = ObjectPool::Spawn(prefabHealthBar, CanvasNode());
    if (!bar) return;
    bar->transform.localScale = {0.5f, 0.6f, 1};
    SetPostionHealthBar(bar);
    // The template's first child must carry the fill image. The handle keeps that child, and
    // RecycleHealthBar climbs to its parent to find the bar again.
    healthBar = bar->ChildCount() > 0 ? bar->GetChild(0)->GetComponent<Image>() : nullptr;
    if (!healthBar) Log::Error("health bar \"", prefabHealthBar->Name(), "\" has no fill image");
    // A bar from the pool may last have followed another fighter, so the link is set on every
    // spawn.
    if (HeathBar* follower = bar->GetComponent<HeathBar>()) follower->stickMan = this;
    SetHealthBar(false);
}

void StickMan::SetPostionHealthBar(Node* bar) {
    if (!bar) return;
    const Vec3 p = FirstChild()->transform.GetPosition();
    // Depth is fixed at 0, whatever the body's own z.
    bar->transform.SetPosition(Vec3(p.x, p.y - 3, 0));
}

void StickMan::SetHealthBar(bool isRunAnim) {
    Image* fill = healthBar.Get();
    if (!fill) return;
    if (!isRunAnim) {
        // A running animation is not stopped here; it reads the health afresh at each step and
        // ends once the fill is at or below the target.
        fill->fillAmount = HealthShare(curHp, hp);
        return;
    }
    // Two animations at once would lower the fill twice as fast, so the old one is stopped first.
    StopCoroutine(animHeathBar);
    animHeathBar = StartCoroutine(HealthBarAnimation());
}

Routine StickMan::HealthBarAnimation() {
    // The handle and the target are read again after each wait, since the bar may be gone or the
    // health changed. From 1.0 to a target of 0.65 the fill goes 0.9, 0.8, 0.7, 0.65: max stops
    // the last step from overshooting.
    while (Image* fill = healthBar.Get()) {
        const float target = HealthShare(curHp, hp);
        if (fill->fillAmount <= target) break;
        fill->fillAmount = std::max(fill->fillAmount - 0.1f, target);
        co_await Wait(kTick);
    }
    animHeathBar = 0;
}

void StickMan::RecycleHealthBar() {
    StopCoroutine(animHeathBar);
    animHeathBar = 0;
    if (Image* fill = healthBar.Get()) {
        // The handle holds the fill, but the pooled object is the whole bar above it.
        Node* bar = fill->node->Parent() ? fill->node->Parent() : fill->node;
        ObjectPool::Recycle(bar);
    }
    // The bar goes to the next fighter that spawns one; this fighter must not touch it again.
    healthBar.Reset();
}

// ---- Floating feedback ----

void StickMan::SpawnHeadShot() {
    if (!prefabHeadShotTxt) return;
    Node* banner = ObjectPool::Spawn(prefabHeadShotTxt, CanvasNode());
    if (!banner) return;
    // Set on every spawn, because the sound setting may have changed while the banner lay in the
    // pool.
    if (AudioSource* sound = banner->GetComponentInChildren<AudioSource>(true))
        sound->SetEnabled(EffectSoundsOn());
    banner->transform.localScale = {0.05f, 0.05f, 1};
    const Vec3 p = FirstChild()->transform.GetPosition();
    // The banner stands 3.5 units to the side this fighter shoots towards and 3 units above the
    // body.
    const float side = dirFire == DirectionFire::Right ? 3.5f : -3.5f;
    banner->transform.SetPosition(Vec3(p.x + side, p.y + 3, p.z));
    if (TweenUI* tween = banner->GetComponentInChildren<TweenUI>(true)) tween->OnStart(1);
    headShottxt = banner;
}

void StickMan::SpawnDamageGotTxt(Color color, float dame) {
    if (!prefabDamageGotTxt) return;
    Node* label = ObjectPool::Spawn(prefabDamageGotTxt, CanvasNode());
    if (!label) return;
    label->transform.localScale = {0.05f, 0.05f, 1};
    const Vec3 p = FirstChild()->transform.GetPosition();
    const float dx = Random::Range(-1.0f, 1.0f);
    const float dy = Random::Range(-0.3f, 0.3f);
    label->transform.SetPosition(Vec3(p.x + dx, p.y + dy, p.z));
    SetLabel(label, DamageText(dame), color);
    if (TweenUI* tween = label->GetComponentInChildren<TweenUI>(true)) tween->OnStart(3);
    // The number flies backwards, away from where this fighter shoots.
    int h = Random::Range(4, 8);
    if (dirFire == DirectionFire::Right) h = -h;
    const int v = Random::Range(15, 20);
    // Setting the velocity, rather than adding a force, replaces any speed a reused label still
    // has.
    if (Rigidbody2D* rb = label->GetComponent<Rigidbody2D>()) rb->SetVelocity({float(h), float(v)});
}

void StickMan::SpawnCoinEffect(int coinAdd) {
    if (!prefabCoinEffect) return;
    const Vec3 p = FirstChild()->transform.GetPosition();
    // A count of zero or less spawns nothing, and the first failed spawn ends the loop.
    for (int i = 0; i < coinAdd; ++i) {
        Node* coin = ObjectPool::Spawn(prefabCoinEffect, PoolParent(), p);
        if (!coin) return;
        int h = Random::Range(30, 60);
        // Coins fly the way the fighter shoots, the opposite of the damage numbers.
        if (dirFire != DirectionFire::Right) h = -h;
        const int v = Random::Range(50, 70);
        if (Rigidbody2D* rb = coin->GetComponent<Rigidbody2D>()) rb->AddForce({float(h), float(v)});
        if (CoinEffect* flying = coin->GetComponent<CoinEffect>()) flying->OnStartInGame(1);
    }
}

// ---- Death ----

void StickMan::ReleaseBow() {
    // The routine is started on the bow, not on the dying fighter; without a bow nothing happens.
    if (BowScript* b = bow.Get()) b->StartCoroutine(b->ReleaseBow());
}

// Looks at the direct children of each part and skips triggers, so the hit shapes stay as they are
// whether the solid shapes go in or out.
void StickMan::SetRagdollShapes(bool inWorld) {
    for (const Handle<Rigidbody2D>& part : bodyPart)
        if (const Rigidbody2D* rb = part.Get())
            for (const auto& child : rb->node->Children())
                for (Collider2D* shape : child->GetComponents<Collider2D>())
                    if (!shape->isTrigger) shape->SetEnabled(inWorld);
    // In the world at once, not at the next step: a push on the falling parts (the arrow's
    // impact, a burn's last kick) meets the mass they fall with.
    if (inWorld) Physics2D::SyncTransforms();
}

// Expects the caller to have set isDie. The solid shapes join the world before the constraints go,
// so the parts have something to land with as soon as they can move.
void StickMan::Active() {
    isFreeze = false;
    Show(effectFreeze, false);
    SetRagdollShapes(true);
    for (const Handle<Rigidbody2D>& part : bodyPart)
        if (Rigidbody2D* rb = part.Get()) {
            rb->constraints = RigidbodyConstraints2D::None;
            // A sleeping body is not simulated, so without this a part could hang in the air after
            // its constraints are lifted.
            rb->WakeUp();
        }
    if (StickManAnimation* animation = stickManAnimation.Get()) animation->OnShooting();
    // The elbow takes the shoulder's turn with every component of its quaternion halved. A
    // quaternion scaled by any positive factor names the same rotation once normalised, and
    // about the view axis that rotation is this one angle: the elbow gets the shoulder's local
    // angle unchanged.
    Node* upper = armToLineBowUpperParent.Get();
    Node* lower = armToLineBowLowerParent.Get();
    if (upper && lower) upper->transform.localRotation = lower->transform.localRotation;
    // Done last, once the elbow has its angle, so the arm bodies start to fall from the finished
    // pose.
    for (const Handle<Node>* arm : {&armToLineBowUpperParent, &armToLineBowLowerParent,
                                    &armToBowUpperParent, &armToBowLowerParent})
        if (Node* n = arm->Get())
            for (Rigidbody2D* rb : n->GetComponentsInChildren<Rigidbody2D>(true))
                rb->simulated = true;
}

void StickMan::Move(float step) {
    Node* body = FirstChild();
    const Vec3 p = body->transform.GetPosition();
    // The limits are tested before the step, so the body can pass one by up to a step and turns on
    // the next call. With a top of 2 and a step of 0.1, it goes from 1.95 to 2.05 and then back
    // down.
    if (p.y <= minXAndMinY.y) dirMove = {0, 1, 0};
    if (p.y >= maxXAndMaxY.y) dirMove = {0, -1, 0};
    body->transform.SetPosition(p + dirMove * step);
}

// Starts the removal and nothing else; isDie and the ragdoll are the work of the damage methods.
void StickMan::Die() {
    StartCoroutine(DestroyGameObject());
}

// ---- Content ----

void StickMan::ReadFields(FieldReader& r, StickMan& s) {
    // The strings are the keys looked up in content, so renaming a member must leave its string
    // alone. curHp, r0 and isDie have no entry because they are set at run time.
    r.Field("ID", s.ID);
    r.Field("isPlayer", s.isPlayer);
    r.Field("isBoss", s.isBoss);
    r.Field("isClick", s.isClick);
    r.Enum("dirFire", s.dirFire, {"Left", "Right"});
    r.Field("isReady", s.isReady);
    r.Ref("bodyPart", s.bodyPart);
    r.Ref("audioSource", s.audioSource);
    r.Ref("stickManAnimation", s.stickManAnimation);
    r.Ref("headParent", s.headParent);
    r.Ref("armToBowParent", s.armToBowParent);
    r.Ref("armToLineBowUpperParent", s.armToLineBowUpperParent);
    r.Ref("armToLineBowLowerParent", s.armToLineBowLowerParent);
    r.Ref("armToBowUpperParent", s.armToBowUpperParent);
    r.Ref("armToBowLowerParent", s.armToBowLowerParent);
    r.Ref("bowParent", s.bowParent);
    r.Field("minXAndMinY", s.minXAndMinY);
    r.Field("maxXAndMaxY", s.maxXAndMaxY);
    r.Field("isMove", s.isMove);
    r.Field("speed", s.speed);
    r.Field("isShield", s.isShield);
    r.Field("hp", s.hp);
    r.Field("isFreeze", s.isFreeze);
    r.Field("isJump", s.isJump);
    r.Ref("bow", s.bow);
    r.Ref("helmet", s.helmet);
    r.Field("canFire", s.canFire);
    r.Ref("ice", s.ice);
    r.Ref("effectFreeze", s.effectFreeze);
    r.Ref("effectSmallFire", s.effectSmallFire);
    r.Ref("effectDeadFire", s.effectDeadFire);
    r.Ref("effectHeal", s.effectHeal);
    r.Ref("effectShield", s.effectShield);
    r.Ref("healthBar", s.healthBar);
    r.Ref("prefabHealthBar", s.prefabHealthBar);
    r.Ref("prefabHeadShotTxt", s.prefabHeadShotTxt);
    r.Ref("prefabDamageGotTxt", s.prefabDamageGotTxt);
    r.Ref("prefabCoinEffect", s.prefabCoinEffect);
    r.Ref("headShottxt", s.headShottxt);
    r.Ref("effectSmallFireParent", s.effectSmallFireParent);
    r.Ref("effectDeadFireParent", s.effectDeadFireParent);
}

void StickMan::DropHelmet() {
    Node* piece = helmet.Get();
    if (!piece) return;
    piece->SetParent(node, true);
    Vec2 push{0, 0};
    // The hand is the first child of the arm's first child. If the rig lacks it or it has no body,
    // the push stays zero and the helmet is still set free.
    if (Node* arm = armToBowParent.Get(); arm && arm->ChildCount() > 0) {
        Node* segment = arm->GetChild(0);
        if (segment->ChildCount() > 0)
            if (Rigidbody2D* hand = segment->GetChild(0)->GetComponent<Rigidbody2D>())
                push = hand->GetVelocity();
    }
    if (Rigidbody2D* rb = piece->GetComponent<Rigidbody2D>()) {
        rb->constraints = RigidbodyConstraints2D::None;
        rb->AddForce(push);
    }
}

}  // namespace kelvo
