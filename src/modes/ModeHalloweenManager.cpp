#include "modes/ModeHalloweenManager.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Rigidbody2D.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

void RaiseCounter(const char* key, int by, int cap) {
    PlayerPrefs::SetInt(key, std::min(PlayerPrefs::GetInt(key) + by, cap));
}

bool Mirrored() {
    GameController* gc = GameController::instance;
    return gc && gc->control == 1;
}

}  // namespace

void ModeHalloweenManager::Awake() {
    if (!instance) instance = this;
}

void ModeHalloweenManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ModeHalloweenManager::AddGold(int gold) {
    RaiseCounter(SaveKeys::Goldhalloween, gold, kGoldCap);
}

void ModeHalloweenManager::AddHeal() {
    RaiseCounter(SaveKeys::HealHalloween, 1, kItemCap);
}

void ModeHalloweenManager::AddShield() {
    RaiseCounter(SaveKeys::ShieldHalloween, 1, kItemCap);
}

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
        if (item) ObjectPool::Recycle(item);
        GameController* gc = GameController::instance;
        if (!gc) return;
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
        rb->AddForce(Vec2(x, y));
    }
    effect->OnStartInGame();
}

void ModeHalloweenManager::ReadFields(FieldReader& r, ModeHalloweenManager& m) {
    r.Field("countEnemy", m.countEnemy);
    r.Ref("prefabHealItemEffect", m.prefabHealItemEffect);
    r.Ref("prefabShieldItemEffect", m.prefabShieldItemEffect);
}

KELVO_REGISTER_COMPONENT(ModeHalloweenManager, "ModeHalloweenManager",
                         &ModeHalloweenManager::ReadFields);

}  // namespace kelvo
