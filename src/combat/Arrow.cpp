#include "combat/Arrow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/BodyPart.h"
#include "modes/GiftNoel.h"
#include "opponents/BossController.h"
#include "opponents/BossSurvivalController.h"
#include "opponents/CheckTeleport.h"
#include "combat/GroundController.h"
#include "combat/Helmet.h"
#include "combat/Shield.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace kelvo {

namespace {

// How far past the screen edges an arrow may fly before it is gone for good: a little beyond
// the sides, and high enough above that a steep shot still comes back down.
constexpr float kOffScreenMarginX = 3;
constexpr float kOffScreenFactorY = 4;

// A stuck arrow sinks this far into what it hit, so it reads as stuck rather than touching.
constexpr float kStickDepth = 0.15f;
// The last part of `timeReset` over which a stuck arrow fades out.
constexpr float kFadeSeconds = 0.3f;

// The sweep goes on just past each thing it met, so the next cast finds what lies behind it.
constexpr float kSweepSkin = 1e-3f;
constexpr int kMaxMeetsPerStep = 16;
// The physics world reports a touch the sweep found at most a step later; a swept touch it never
// reports (the head crossed something thin) is forgotten after this many steps.
constexpr int kTouchMemorySteps = 2;
// Farther than this between the arrow and its own flight position means code moved it.
constexpr float kMovedByCode = 1e-3f;

bool EffectSoundsOn() {
    return GameController::instance && GameController::instance->music == 1;
}

Mode CurrentMode() {
    return GameController::instance ? GameController::instance->modePlay : Mode::Endless;
}

// Keeps the drawn look of a node moved under a fighter (mirrored fighters turn their children).
void SetParentKeepingLook(Node* n, Node* parent) {
    if (n) n->SetParentKeepingLook(parent);
}

bool IsUnder(const Node* n, const Node* ancestor) {
    for (; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

using Clip = SoundAndAudioManager::Clip;

// A clip of the sound manager's on the arrow's own source, when effect sounds are on.
void PlayOnArrow(AudioSource* source, Clip SoundAndAudioManager::*clip) {
    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    if (sound && EffectSoundsOn()) sound->SetAudioHuman(source, sound->*clip);
}

// A clip on the sound manager's effects source. What plays there outlives an arrow that goes
// back to the pool in the same moment, whose own source falls silent with it.
void PlayOnEffects(Clip SoundAndAudioManager::*clip) {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->*clip);
}

// Effects an arrow keeps are made once from the match's template, as children of the arrow.
Node* MakeEffect(const TemplatePtr& prefab, Node* parent, const char* what) {
    if (!prefab) {
        Log::Error("the match record has no ", what, " template; the arrow shows none");
        return nullptr;
    }
    return ObjectPool::Spawn(prefab, parent);
}

TemplatePtr MatchEffect(TemplatePtr Manager::*which) {
    return Manager::instance ? Manager::instance->*which : TemplatePtr();
}

bool ReadLayerMask(FieldReader& r, uint32_t& mask) {
    const nlohmann::json* v = r.Raw("layerPlayerAndArrow");
    if (!v) return true;
    if (v->is_number_unsigned() && v->get<uint64_t>() <= 0xFFFFFFFFull) {
        mask = uint32_t(v->get<uint64_t>());
        return true;
    }
    if (v->is_array()) {
        uint32_t bits = 0;
        for (const nlohmann::json& layer : *v) {
            if (!layer.is_number_integer() || layer.get<int64_t>() < 0 ||
                layer.get<int64_t>() > 31) {
                r.Fail("layerPlayerAndArrow", "each entry must be a physics layer from 0 to 31");
                return false;
            }
            bits |= 1u << layer.get<int>();
        }
        mask = bits;
        return true;
    }
    r.Fail("layerPlayerAndArrow", "must be a mask (a number) or a list of physics layers");
    return false;
}

}  // namespace

// ---- flight ----

void Arrow::StepFlight(Vec2& position, Vec2& velocity, float gravity, float dt) {
    position = position + Vec2{velocity.x * dt, velocity.y * dt};
    velocity.y -= gravity * dt;
}

void Arrow::Awake() {
    if (!rigid) rigid = GetComponent<Rigidbody2D>();
    if (!trailRenderer) trailRenderer = node->GetComponentInChildren<TrailRenderer>(true);
    audioSource_ = GetComponent<AudioSource>();
    for (int i = 0; i < std::min(2, node->ChildCount()); ++i)
        if (Drawable* sprite = node->GetChild(i)->GetComponent<Drawable>())
            sprites_.push_back({sprite, sprite->orderInLayer});
}

void Arrow::OnPreStart(int id) {
    ID = id;
    transform->localScale = {1, 1, 1};
    if (TrailRenderer* trail = trailRenderer.Get()) {
        trail->Clear();
        trail->SetEnabled(false);
    }
    // An arrow its dead archer dropped fell as a free body; nocked again, it is steered again.
    isFree = false;
    if (Rigidbody2D* rb = rigid.Get()) {
        rb->simulated = false;
        rb->bodyType = RigidbodyType2D::Kinematic;
        rb->SetVelocity({0, 0});
    }
    countCollider = 0;
    isFly = false;
    horizontalSpeed = 0;
    verticalSpeed = 0;
    isReset = false;
    curTime = 0;
    // A reused arrow may have been stuck behind a fighter and faded: it flies in front again.
    for (auto& [sprite, order] : sprites_)
        if (Drawable* d = sprite.Get()) {
            d->orderInLayer = order;
            if (auto* shapes = dynamic_cast<ShapeRenderer*>(d)) shapes->alpha = 1;
        }
    touches_.clear();
}

void Arrow::OnAddItem() {
    if (isFireArrow) {
        if (!effectFireArrow)
            effectFireArrow =
                MakeEffect(MatchEffect(&Manager::effectFireArrow), node, "fire arrow");
        if (Node* flames = effectFireArrow.Get()) {
            flames->transform.SetPosition(HeadPosition());
            flames->SetActive(true);
            for (ParticleSystem* p : flames->GetComponentsInChildren<ParticleSystem>()) p->Play();
        }
    } else if (isIceArrow) {
        if (!effectIce)
            effectIce = MakeEffect(MatchEffect(&Manager::effectIceArrow), node, "ice arrow");
        if (Node* frost = effectIce.Get()) {
            frost->transform.SetPosition(HeadPosition());
            frost->SetActive(true);
        }
    }
}

void Arrow::OnStart(float damage_, float timeFire_, float timeFreeze_, float damageFreeze_) {
    damage = damage_;
    timeFire = timeFire_;
    timeFreeze = timeFreeze_;
    damageFreeze = damageFreeze_;
    SetParentKeepingLook(node, nullptr);
    isFly = true;
    if (Rigidbody2D* rb = rigid.Get()) rb->simulated = true;
    if (TrailRenderer* trail = trailRenderer.Get()) {
        trail->Clear();
        trail->SetEnabled(true);
    }
    flightPosition_ = transform->GetPosition().xy();
    touches_.clear();
    ApplyRotation();
}

void Arrow::ApplyRotation() {
    const float t = Time::deltaTime;
    const Vec2 step{horizontalSpeed * t, verticalSpeed * t};
    if (step.x == 0 && step.y == 0) return;
    float degrees = std::atan2(step.y, step.x) * Rad2Deg;
    if (horizontalSpeed < 0) degrees += 180;  // leftward arrows are drawn mirrored
    transform->SetRotation(degrees);
}

void Arrow::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    ++step_;
    if (IsOffScreen()) {
        ReturnToPool();
        return;
    }
    if (isFly) {
        if (node->Parent()) SetParentKeepingLook(node, nullptr);
        const Vec2 at = transform->GetPosition().xy();
        if (Vec2::Distance(at, flightPosition_) > kMovedByCode) flightPosition_ = at;
        sweepFrom_ = flightPosition_;
        Vec2 velocity = Velocity();
        StepFlight(flightPosition_, velocity, gravity, dt);
        horizontalSpeed = velocity.x;
        verticalSpeed = velocity.y;
        ForgetOldTouches();
        // The sweep runs in the physics step, against the world as it is about to move, once
        // every FixedUpdate of the step has moved what it moves.
        Physics2D::QueueStepCast(*this, *this);
        return;
    }
    AgeWhileStuck();
}

bool Arrow::CastInStep() {
    if (!isFly) return false;  // stopped since its FixedUpdate
    ranRules_ = false;
    Sweep(sweepFrom_, flightPosition_);
    // Placed rather than pushed there: the body follows its node at once, whatever the speed,
    // and the sweep has already met everything on the way.
    if (isFly) transform->SetPosition(flightPosition_);
    AgeWhileStuck();
    return ranRules_;
}

void Arrow::AgeWhileStuck() {
    if (!isReset) return;
    curTime += Time::fixedDeltaTime;
    if (curTime > timeReset) ReturnToPool();
}

void Arrow::LateUpdate() {
    if (isFly) ApplyRotation();
    if (isReset && timeReset - curTime < kFadeSeconds) {
        const float alpha = Clamp01((timeReset - curTime) / kFadeSeconds);
        for (auto& entry : sprites_)
            if (auto* shapes = dynamic_cast<ShapeRenderer*>(entry.first.Get()))
                shapes->alpha = alpha;
    }
}

bool Arrow::IsOffScreen() const {
    Camera* camera = Camera::main();
    Vec2 half;
    if (GameController* gc = GameController::instance; gc && gc->width > 0 && gc->height > 0)
        half = {gc->width, gc->height};
    else if (camera)
        half = camera->ViewSize() * 0.5f;
    if (!(half.x > 0 && half.y > 0)) return false;  // no screen to leave
    const Vec2 eye = camera ? camera->transform->GetPosition().xy() : Vec2{};
    const Vec2 p = transform->GetPosition().xy();
    return std::fabs(p.x - eye.x) > half.x + kOffScreenMarginX ||
           std::fabs(p.y - eye.y) > kOffScreenFactorY * half.y;
}

// ---- meeting things on the way ----

void Arrow::Sweep(Vec2 from, Vec2 to) {
    const Vec2 delta = to - from;
    const float length = delta.Length();
    if (!(length > 0)) return;
    const Vec2 dir = delta / length;
    // The head leads: it is what first reaches anything in the way.
    const Vec2 head = from + (HeadPosition() - transform->GetPosition().xy());
    const uint32_t mask = Physics2D::GetLayerCollisionMatrix().Mask(node->layer);
    float travelled = 0;
    for (int i = 0; i < kMaxMeetsPerStep && travelled < length && isFly; ++i) {
        RaycastHit2D hit =
            Physics2D::RaycastAsSynced(head + dir * travelled, dir, length - travelled, mask);
        if (!hit) break;
        const float reached = travelled + hit.distance;
        travelled = reached + kSweepSkin;
        Collider2D* other = hit.collider;
        if (IsOwnCollider(other) || !NoteTouch(other, false)) continue;
        transform->SetPosition(from + dir * std::min(reached + kStickDepth, length));
        ranRules_ = true;
        HandleContact(other);
    }
}

bool Arrow::IsOwnCollider(const Collider2D* c) const {
    const Rigidbody2D* own = rigid.Get();
    return (own && c->attachedRigidbody() == own) || IsUnder(c->node, node);
}

bool Arrow::NoteTouch(Collider2D* other, bool reported) {
    for (Touch& t : touches_)
        if (t.collider.Get() == other) {
            t.reported = t.reported || reported;
            return false;
        }
    touches_.push_back({other, step_, reported});
    return true;
}

void Arrow::ForgetOldTouches() {
    std::erase_if(touches_, [this](const Touch& t) {
        return !t.collider.IsValid() || (!t.reported && t.step < step_ - kTouchMemorySteps);
    });
}

void Arrow::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !NoteTouch(other, true)) return;
    HandleContact(other);
}

void Arrow::OnTriggerExit2D(Collider2D* other) {
    std::erase_if(touches_, [other](const Touch& t) { return t.collider.Get() == other; });
}

// ---- what a touch means ----

void Arrow::HandleContact(Collider2D* other) {
    if (!isFly || !other || IsOwnCollider(other)) return;
    TryBodyHit(other);
    const std::string& tag = other->node->tag;
    if (tag == "Arrow") {
        Arrow* struck = other->node->GetComponentInParent<Arrow>();
        if (!struck || struck == this || struck->ownArrow == ownArrow) return;
        // Arrows of the other side in its way are knocked aside; this one flies on.
        StartCoroutine(TransferOutfitImpact(struck->rigid, Velocity()));
    } else if (tag == "Helmet") {
        HitHelmet(other);
        return;
    } else if (tag == "Shield") {
        HitShield(other);
        return;
    } else if (tag == "Gift") {
        if (ownArrow != OwnArrow::Player) return;
        for (Node* n = other->node; n; n = n->Parent())
            if (auto* gift = n->GetComponent<GiftNoel>()) {
                gift->OnGiftExplosion();
                break;
            }
        PlayOnEffects(&SoundAndAudioManager::openBox);
        ReturnToPool();
        return;
    } else if (tag == "CheckTeleport") {
        // A player's shot through a boss's open zone makes the boss jump to another row; the
        // arrow flies on either way.
        if (ownArrow != OwnArrow::Player || !Manager::instance) return;
        auto* zone = other->node->GetComponent<CheckTeleport>();
        if (!zone) return;
        const GameController* gc = GameController::instance;
        if (gc && gc->modePlay == Mode::Endless) {
            if (BossController* boss = zone->boss.Get(); boss && !boss->isDie)
                Manager::instance->BossTeleport(boss);
        } else if (auto* boss = dynamic_cast<BossSurvivalController*>(zone->bossSurvival.Get());
                   boss && !boss->isDie) {
            Manager::instance->BossSurvivalTeleport(boss);
        }
        return;
    } else if (tag == "Ground") {
        if (!HitGround(other)) return;
    } else {
        return;
    }
    if (isBombArrow) AffectBombArrow();
}

bool Arrow::TryBodyHit(Collider2D* other) {
    if (countCollider != 0) return false;
    const bool enemyPart = other->node->CompareTag("Enemy");
    const bool playerPart = other->node->CompareTag("Player");
    if (!(enemyPart && ownArrow == OwnArrow::Player) && !playerPart) return false;
    BodyPart* part = other->node->GetComponent<BodyPart>();
    StickMan* fighter = part ? part->stickMan.Get() : nullptr;
    if (!fighter) {
        Log::Error("\"", other->node->Path(), "\" is tagged ", other->node->tag,
                   " but names no fighter; the arrow flies through it");
        return false;
    }
    if (fighter->isJump) return false;  // a boss making its entrance cannot be hit yet

    const float angle = transform->GetRotation();
    StopArrow();
    StickInto(other);
    HideEffect();

    const bool mayHurt = enemyPart || ownArrow == OwnArrow::Enemy || CurrentMode() == Mode::PvP;
    if (!fighter->isDie && mayHurt) {
        const std::string& partName = other->node->name;
        if (partName == "Head") {
            if (!effectBloodHead)
                if (Node* blood =
                        MakeEffect(MatchEffect(&Manager::effectBloodHead), node, "head blood"))
                    effectBloodHead = blood->GetComponentInChildren<ParticleSystem>(true);
            if (ParticleSystem* blood = effectBloodHead.Get())
                blood->node->transform.SetPosition(other->GetBounds().center);
        } else {
            if (!effectBloodBody)
                if (Node* blood =
                        MakeEffect(MatchEffect(&Manager::effectBloodBody), node, "body blood"))
                    effectBloodBody = blood->GetComponentInChildren<ParticleSystem>(true);
            if (ParticleSystem* blood = effectBloodBody.Get())
                blood->node->transform.SetPosition(HeadPosition());
        }
        fighter->GetHit(damage, partName, effectBloodBody.Get(), effectBloodHead.Get(), angle);
        if (!fighter->isDie) {
            // The burn takes the arrow's damage again over two seconds.
            if (isFireArrow)
                fighter->GetFireArrow(damage);
            else if (isIceArrow)
                fighter->GetIceArrow(timeFreeze);
        }
    }
    if (Rigidbody2D* body = other->attachedRigidbody())
        StartCoroutine(TransferEnemyImpact(body, Velocity()));
    if (isBombArrow) AffectBombArrow();
    return true;
}

void Arrow::HitHelmet(Collider2D* other) {
    Helmet* helmet = other->node->GetComponentInParent<Helmet>();
    StickMan* wearer = helmet ? helmet->stickMan.Get() : nullptr;
    if (!wearer) return;
    // Only the other side's helmets stop an arrow; its own side's it passes.
    const bool counts = (wearer->isPlayer && ownArrow == OwnArrow::Enemy) ||
                        (!wearer->isPlayer && ownArrow == OwnArrow::Player);
    if (!counts) return;
    StopArrow();
    HideEffect();
    if (isBombArrow) AffectBombArrow();
    StickInto(other);
    if (helmet->countBlockArrow >= 1) {
        helmet->countBlockArrow -= 1;
    } else if (helmet->countBlockArrow == 0) {
        // Worn out: it comes off the head and flies away with the arrow in it.
        SetParentKeepingLook(helmet->node, wearer->node);
        Rigidbody2D* body = helmet->node->GetComponent<Rigidbody2D>();
        if (!body) body = other->attachedRigidbody();
        if (body) StartCoroutine(TransferOutfitImpact(body, Velocity()));
    }
}

void Arrow::HitShield(Collider2D* other) {
    Shield* shield = other->node->GetComponent<Shield>();
    StickMan* owner = shield ? shield->stickMan.Get() : nullptr;
    if (owner && owner->ID == ID) return;  // its own shooter's shield lets it out
    countCollider = 1;
    if (Rigidbody2D* rb = rigid.Get()) rb->simulated = false;
    isFly = false;
    Node* bubble = other->node;
    if (bubble->ChildCount() > 0)
        if (ParticleSystem* spark = bubble->GetChild(0)->GetComponent<ParticleSystem>()) {
            const Vec2 d = transform->GetPosition().xy() - bubble->transform.GetPosition().xy();
            const float degrees = -std::atan2(d.y, d.x) * Rad2Deg;
            spark->startRotation = {degrees, degrees};
            spark->Play();
        }
    PlayOnEffects(&SoundAndAudioManager::attackShield);
    ReturnToPool();
}

bool Arrow::HitGround(Collider2D* other) {
    GroundController* ground = other->node->GetComponent<GroundController>();
    if (ground && ground->stickMan && ground->stickMan->ID == ID)
        return false;  // leaving its own shooter's platform
    StopArrow();
    PlayOnArrow(audioSource_.Get(), &SoundAndAudioManager::trungGo);
    StickInto(other);
    HideEffect();
    return true;
}

// ---- the bomb and the pushes ----

void Arrow::AffectBombArrow() {
    PlayOnArrow(audioSource_.Get(), &SoundAndAudioManager::arrowExplosion);
    const Vec2 at = transform->GetPosition().xy();
    Handle<Collider2D> found = Physics2D::OverlapCircle(at, kExplosionRadius, layerPlayerAndArrow);
    if (Node* blast = MakeEffect(MatchEffect(&Manager::effectExplosionArrow), node, "explosion")) {
        blast->transform.SetPosition(at);
        std::erase_if(explosions_, [this](const Handle<Node>& h) {
            const Node* n = h.Get();
            return !n || n->Parent() != node || ObjectPool::IsPooled(n);
        });
        explosions_.push_back(blast);
        effectExplosion = blast->GetComponentInChildren<ParticleSystem>(true);
        if (ParticleSystem* p = effectExplosion.Get()) p->Play();
    }
    Collider2D* hit = found.Get();
    if (!hit || hit->node->CompareTag("Shield")) return;
    BodyPart* part = hit->node->GetComponent<BodyPart>();
    StickMan* fighter = part ? part->stickMan.Get() : nullptr;
    if (!fighter) return;
    if (!fighter->isDie) fighter->GetBomb(damage);
    const float d = Vec2::Distance(at, hit->node->transform.GetPosition().xy());
    if (Rigidbody2D* body = hit->attachedRigidbody())
        StartCoroutine(TransferEnemyImpact(body, Velocity() * ((d + 1) / 5)));
}

Routine Arrow::TransferEnemyImpact(Handle<Rigidbody2D> body, Vec2 velocity) {
    co_await EndOfFrame();
    Rigidbody2D* rb = body.Get();
    if (!rb) co_return;
    float scale = 3;
    if (rb->node->name == "Torso")
        scale = 2.5f;
    else if (rb->node->CompareTag("Helmet") || rb->node->CompareTag("Arrow"))
        scale = 0.25f;
    rb->AddForce(velocity * scale, ForceMode2D::Impulse);
}

Routine Arrow::TransferOutfitImpact(Handle<Rigidbody2D> body, Vec2 velocity) {
    co_await EndOfFrame();
    Rigidbody2D* rb = body.Get();
    if (!rb) co_return;
    rb->constraints = RigidbodyConstraints2D::None;
    rb->AddForce(velocity * 0.75f, ForceMode2D::Impulse);
}

// ---- stopping ----

void Arrow::StopArrow() {
    if (TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
    isReset = true;
    countCollider = 1;
    if (Rigidbody2D* rb = rigid.Get()) rb->simulated = false;
    isFly = false;
}

void Arrow::StickInto(Collider2D* other) {
    // Tip and feathers go behind the target, so the arrow looks driven into it.
    for (auto& entry : sprites_)
        if (Drawable* d = entry.first.Get()) d->orderInLayer = -1;
    SetParentKeepingLook(node, other->node);
}

void Arrow::HideEffect() {
    if (isFireArrow) {
        if (Node* flames = effectFireArrow.Get()) flames->SetActive(false);
    } else if (isIceArrow) {
        if (Node* frost = effectIce.Get()) frost->SetActive(false);
    }
}

void Arrow::ReturnToPool() {
    isFly = false;
    // A blast still going off finishes where it is rather than riding into the pool.
    Node* keep = Manager::instance ? Manager::instance->poolTF.Get() : nullptr;
    for (const Handle<Node>& h : explosions_)
        if (Node* blast = h.Get(); blast && blast->Parent() == node && !ObjectPool::IsPooled(blast))
            SetParentKeepingLook(blast, keep);
    explosions_.clear();
    ObjectPool::Recycle(node);
}

Vec2 Arrow::HeadPosition() const {
    const Node* head = node->ChildCount() > 0 ? node->GetChild(0) : node;
    return head->transform.GetPosition().xy();
}

// ---- content ----

void Arrow::ReadFields(FieldReader& r, Arrow& a) {
    r.Enum("ownArrow", a.ownArrow, {"Player", "Enemy"});
    r.Field("ID", a.ID);
    r.Ref("rigid", a.rigid);
    r.Ref("trailRenderer", a.trailRenderer);
    r.Ref("effectFireArrow", a.effectFireArrow);
    r.Ref("effectIce", a.effectIce);
    r.Ref("effectBloodBody", a.effectBloodBody);
    r.Ref("effectBloodHead", a.effectBloodHead);
    r.Ref("effectExplosion", a.effectExplosion);
    r.Field("verticalSpeed", a.verticalSpeed);
    r.Field("horizontalSpeed", a.horizontalSpeed);
    r.Field("gravity", a.gravity);
    r.Field("isFly", a.isFly);
    r.Field("isFree", a.isFree);
    r.Field("isIceArrow", a.isIceArrow);
    r.Field("isFireArrow", a.isFireArrow);
    r.Field("isBombArrow", a.isBombArrow);
    r.Field("damage", a.damage);
    r.Field("timeReset", a.timeReset);
    r.Field("timeFire", a.timeFire);
    r.Field("timeFreeze", a.timeFreeze);
    r.Field("damageFreeze", a.damageFreeze);
    ReadLayerMask(r, a.layerPlayerAndArrow);
    if (!std::isfinite(a.gravity))
        r.Fail("gravity", "must be a number of units per second squared");
    if (!(a.timeReset >= 0)) r.Fail("timeReset", "a stuck arrow cannot stay a negative time");
}

KELVO_REGISTER_COMPONENT(Arrow, "Arrow", Arrow::ReadFields);

}  // namespace kelvo
