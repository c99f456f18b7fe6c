/*
 * Moves a pooled present at constant speed towards a set height and ends its run in one of two
 * ways. Reaching the height or the screen's edge goes through LeaveField, while a hit goes through
 * OnGiftExplosion, which spawns the burst and may pay a coin. Both paths share isDone_, so
 * whichever comes first shuts out the other, and both run their hook before handing the node back
 * to the pool.
 */
#include "modes/GiftNoel.h"

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "game/SaveKeys.h"
#include "modes/ModeHalloweenManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "ui/CoinEffect.h"

namespace kelvo {

// The cap itself is excluded: a bonus gift pays with 999 coins gathered, but not with 1000.
bool GiftNoel::PaysCoin(TypeGift type, int goldHalloween) {
    return type == TypeGift::Bonus && goldHalloween < kGoldCap;
}

void GiftNoel::ReadFields(FieldReader& r, GiftNoel& g) {
    r.Enum("typeGift", g.typeGift, {"Bonus", "NotBonus"});
    r.Ref("coinEffect", g.coinEffect);
    r.Ref("effectExplosion", g.effectExplosion);
}

KELVO_REGISTER_COMPONENT(GiftNoel, "GiftNoel", &GiftNoel::ReadFields);

void GiftNoel::OnEnable() {
    // A pooled gift comes back as new: its last run's hooks belong to whoever spawned it then.
    isMoving_ = false;
    isDone_ = false;
    speed_ = 0;
    // Hooks set before the gift is enabled are lost here, so a spawner sets them between spawning
    // and OnStart.
    onLeaveField = nullptr;
    onBurst = nullptr;
}

void GiftNoel::OnStart() {
    isDone_ = false;
    isMoving_ = true;
    // targetY must be set by now, as the speed is not worked out again. Rising from -5 to 5 gives
    // 1 unit per second; a target below the gift gives a negative speed, and it sinks.
    speed_ = (targetY - transform->GetPosition().y) / kRiseSeconds;
}

void GiftNoel::Update() {
    if (!isMoving_) return;
    Vec3 p = transform->GetPosition();
    const float step = speed_ * Time::deltaTime;
    // The test follows the direction of travel, and the gift lands exactly on targetY instead of
    // overshooting. With no distance to cover the speed is 0 and the first update already counts
    // as arrival.
    const bool arrives = speed_ >= 0 ? p.y + step >= targetY : p.y + step <= targetY;
    p.y = arrives ? targetY : p.y + step;
    transform->SetPosition(p);
    if (arrives) LeaveField();
}

void GiftNoel::OnTriggerEnter2D(Collider2D* other) {
    // Checking isMoving_ keeps a gift that touches the edge before OnStart from being taken away.
    if (isMoving_ && other && other->node->CompareTag("EdgeScreen")) LeaveField();
}

void GiftNoel::LeaveField() {
    if (isDone_) return;
    isDone_ = true;
    isMoving_ = false;
    if (onLeaveField) onLeaveField(*this);
    ObjectPool::Recycle(node);
}

void GiftNoel::Push(Node* n) {
    Rigidbody2D* body = n ? n->GetComponent<Rigidbody2D>() : nullptr;
    if (!body) return;
    int side = Random::Range(20, 40);
    if (Random::Range(0, 2) == 0) side = -side;
    body->AddForce({float(side), float(Random::Range(90, 110))});
    body->AddTorque(10);
}

void GiftNoel::OnGiftExplosion() {
    // Two arrows of one volley can meet it in the same step: only the first bursts it.
    if (isDone_ || !node->ActiveInHierarchy()) return;
    isDone_ = true;
    isMoving_ = false;
    // Read while the gift is still in place; the burst and the coin both start from here.
    const Vec3 at = transform->GetPosition();
    Node* parent = effectParent ? effectParent.Get() : node->Parent();
    if (effectExplosion) {
        if (Node* burst = ObjectPool::Spawn(effectExplosion, parent, at)) {
            auto particles = burst->GetComponentsInChildren<ParticleSystem>(false);
            if (particles.empty()) {
                Push(burst);
            } else {
                for (ParticleSystem* p : particles) p->Play();
            }
        }
    }
    // The stored count is read before AddGold is called, so a gift is judged by the coins gathered
    // before it.
    if (PaysCoin(typeGift, PlayerPrefs::GetInt(SaveKeys::Goldhalloween))) {
        const GameController* gc = GameController::instance;
        if (gc && gc->modePlay == Mode::Halloween)
            if (ModeHalloweenManager* halloween = ModeHalloweenManager::instance)
                halloween->AddGold(1);
        Manager* m = Manager::instance;
        if (coinEffect && m) {
            if (Node* coin = ObjectPool::Spawn(coinEffect, m->poolTF.Get(), at)) {
                Push(coin);
                if (CoinEffect* flying = coin->GetComponent<CoinEffect>()) flying->OnStartInGame(1);
            }
        } else if (!coinEffect) {
            Log::Error("gift \"", node->Path(), "\" has no coin effect; its coin is not paid");
        }
    }
    if (onBurst) onBurst(*this);
    ObjectPool::Recycle(node);
}

}  // namespace kelvo
