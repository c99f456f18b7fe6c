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
#include "platform/tween/Tweens.h"
#include "ui/UIManager.h"

namespace kelvo {

void CoinEffect::OnEnable() {
    // A coin back from the pool must tumble again when it is pushed out of the next fighter.
    isRun = false;
    transform->localScale = {1, 1, 1};
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->simulated = true;
}

void CoinEffect::OnStartInGame(int coins) {
    coinAdded = coins;
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->simulated = true;
    speed = Random::Range(minSpeed, maxSpeed);
    UIManager* ui = UIManager::instance;
    if (Node* counter = ui ? ui->goldMainPanel.Get() : nullptr)
        targetCoinIngame = counter->transform.GetPosition();
    StartCoroutine(Drop());
}

Routine CoinEffect::Drop() {
    co_await Wait(2);
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->simulated = false;
    co_await Wait(0.25f);
    Tweens::Scale(node, Vec3(0.2f, 0.2f, 1), 1.5f).SetEase(Ease::Linear);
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
    if (d <= 0.1f) {
        Land();
        return;
    }
    float t = std::clamp(Time::deltaTime * speed / d, 0.0f, 1.0f);
    Vec2 next = Vec2::Lerp(pos.xy(), targetCoinIngame.xy(), t);
    transform->SetPosition(Vec3(next, 0));
}

void CoinEffect::Land() {
    isRun = false;
    if (UIManager* ui = UIManager::instance)
        ui->RunEffectGold(coinAdded, true);
    else
        Log::Error("a flying coin of ", coinAdded, " landed with no UIManager to credit it");
    transform->localScale = {1, 1, 1};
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
