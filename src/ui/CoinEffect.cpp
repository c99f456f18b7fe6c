#include "ui/CoinEffect.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

void CreditCoins(int coins) {
    if (UIManager* ui = UIManager::instance)
        ui->RunEffectGold(coins, true);
    else
        Log::Error("a flying coin of ", coins, " landed with no UIManager to credit it");
}

}  // namespace

void CoinEffect::OnEnable() {
    // A coin back from the pool must tumble again when it is pushed out of the next fighter.
    isRun = false;
    owed_ = false;
    transform->localScale = {1, 1, 1};
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->simulated = true;
}

void CoinEffect::OnDisable() {
    if (!owed_) return;
    owed_ = false;
    isRun = false;
    // Taken off the field in flight: the player still gets the coin. When the whole scene goes
    // and the counter has gone before it, there is nothing left to credit it through.
    if (UIManager::instance) CreditCoins(coinAdded);
}

void CoinEffect::OnStartInGame(int coins) {
    coinAdded = coins;
    owed_ = true;
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->simulated = true;
    speed = Random::Range(minSpeed, maxSpeed);
    UIManager* ui = UIManager::instance;
    if (Node* counter = ui ? ui->goldMainPanel.Get() : nullptr)
        targetCoinIngame = counter->transform.GetPosition();
    StartCoroutine(Drop());
}

Routine CoinEffect::Drop() {
    co_await Wait(kTumbleSeconds);
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->simulated = false;
    co_await Wait(kRestSeconds);
    Tweens::Scale(node, Vec3(0.2f, 0.2f, 1), kShrinkSeconds).SetEase(Ease::Linear);
    isRun = true;
}

void CoinEffect::Update() {
    if (!isRun) return;
    // The counter may have moved with the canvas since the coin was dropped.
    UIManager* ui = UIManager::instance;
    if (Node* counter = ui ? ui->goldMainPanel.Get() : nullptr)
        targetCoinIngame = counter->transform.GetPosition();
    Vec3 pos = transform->GetPosition();
    float d = Vec2::Distance(pos.xy(), targetCoinIngame.xy());
    if (d <= kArrivalDistance) {
        Land();
        return;
    }
    float t = std::clamp(Time::deltaTime * speed / d, 0.0f, 1.0f);
    Vec2 next = Vec2::Lerp(pos.xy(), targetCoinIngame.xy(), t);
    transform->SetPosition(Vec3(next, 0));
}

void CoinEffect::Land() {
    isRun = false;
    owed_ = false;
    CreditCoins(coinAdded);
    transform->localScale = {1, 1, 1};
    if (UIManager* ui = UIManager::instance)
        if (ParticleSystem* sparkles = ui->goldEffectMainPanel.Get()) {
            sparkles->node->SetActive(true);
            sparkles->Play();
        }
    Tweens::Kill(node);
    ObjectPool::Recycle(node);
}

KELVO_REGISTER_COMPONENT(CoinEffect, "CoinEffect", [](FieldReader& r, CoinEffect& c) {
    r.Field("minSpeed", c.minSpeed);
    r.Field("maxSpeed", c.maxSpeed);
    r.Field("speed", c.speed);
    r.Field("targetCoinIngame", c.targetCoinIngame);
    r.Field("coinAdded", c.coinAdded);
    r.Field("isRun", c.isRun);
});

}  // namespace kelvo
