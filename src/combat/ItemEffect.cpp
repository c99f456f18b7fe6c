/*
 * Carries a dropped item from its tumble into the player's stock. Awake finds the body and the
 * button, and OnStartInGame starts the routine that waits, stops the physics and tweens the node
 * to the button. The end of the tween calls OnCompleteMove, which stores the new count, refreshes
 * the label and recycles the node. The count goes up only there, so an item stopped on its way
 * adds nothing.
 */
#include "combat/ItemEffect.h"

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo {

void ItemEffect::Awake() {
    if (!rigid) rigid = GetComponent<Rigidbody2D>();
    if (targetItem) return;
    // It flies to its own button on the match screen, where the count it adds to shows.
    if (UIManager* ui = UIManager::instance) {
        const Handle<Text>& label = typeItemEffect == TypeItemEffect::Shield
                                        ? ui->shieldTxtModeCampainPanel
                                        : ui->healTxtModeCampainPanel;
        if (Text* t = label.Get()) targetItem = t->node;
    }
}

void ItemEffect::OnStartInGame() {
    if (Rigidbody2D* rb = rigid.Get()) rb->simulated = true;
    // A routine left from an earlier start is stopped first; two running side by side could add
    // the item twice.
    StopAllCoroutines();
    StartCoroutine(TumbleThenFly());
}

Routine ItemEffect::TumbleThenFly() {
    co_await Wait(kTumbleSeconds);
    // The physics must let go of the node before the tween starts, or both would move it.
    if (Rigidbody2D* rb = rigid.Get()) rb->simulated = false;
    co_await Wait(kHoldSeconds);
    Node* target = targetItem.Get();
    if (!target) {
        // The player earned it all the same.
        Log::Error("item \"", node->Path(), "\" has no button to fly to; it is added where it is");
        OnCompleteMove();
        co_return;
    }
    // Only x and y come from the button; the item keeps its own depth.
    const Vec3 to(target->transform.GetPosition().xy(), transform->GetPosition().z);
    Tweens::Move(node, to, kFlySeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self = Handle<ItemEffect>(this)] {
            if (ItemEffect* item = self.Get()) item->OnCompleteMove();
        });
}

void ItemEffect::OnCompleteMove() {
    if (GameController* gc = GameController::instance) {
        UIManager* ui = UIManager::instance;
        if (typeItemEffect == TypeItemEffect::Shield) {
            gc->shield += 1;
            PlayerPrefs::SetInt(SaveKeys::Shield, gc->shield);
            if (ui) ui->SetShieldTxtModeCampain();
        } else {
            gc->heal += 1;
            PlayerPrefs::SetInt(SaveKeys::Heal, gc->heal);
            if (ui) ui->SetHealTxtModeCampain();
        }
    } else {
        Log::Error("item \"", node->Path(),
                   "\" reached its button with no saved progress to add to");
    }
    // Tweens end before the node returns to the pool, so none goes on moving it in its next use.
    Tweens::Kill(node);
    ObjectPool::Recycle(node);
}

void ItemEffect::ReadFields(FieldReader& r, ItemEffect& e) {
    r.Enum("typeItemEffect", e.typeItemEffect, {"Heal", "Shield"});
    r.Field("speed", e.speed);
    r.Ref("targetItem", e.targetItem);
    r.Ref("rigid", e.rigid);
}

KELVO_REGISTER_COMPONENT(ItemEffect, "ItemEffect", ItemEffect::ReadFields);

}  // namespace kelvo
