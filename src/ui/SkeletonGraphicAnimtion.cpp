/*
 * Keeps a figure in a loop: idle on a timer, shoot, pause, then idle again or walk out and back
 * in. OnStart starts the timer, Update fires the shot, and the AfterAttack coroutine hands over to
 * EndAnimAttack. A walking figure then goes through two tweens, the first ending in
 * OnCompleteTweenEndAnim and the second in OnStartMove, which starts the timer again.
 * OnUpgradeAnim interrupts the loop and rejoins it at EndAnimAttack, while SetSkinAndWeapon
 * changes only what the figure wears.
 */
#include "ui/SkeletonGraphicAnimtion.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/StickManFigureData.h"

namespace kelvo {

namespace {

constexpr const char* kIdle = "idle01";
constexpr const char* kAttack = "attack";
// The upgrade animation is called "update" in the skeleton data; these strings must match the
// names there.
constexpr const char* kUpgrade = "update";

}  // namespace

namespace {

// A figure dressed before its panel first shows has not woken yet: it takes the figure data
// then, so the outfit's skin is there to put on, and waking later keeps what it wears.
void EnsureFigureData(SkeletonAnimation* figure) {
    std::shared_ptr<const SkeletonData> data = StickManFigureData::Get();
    // The name alone is not enough: data rebuilt after a content reload has the same name but is
    // another object, which the address test catches. Null data compares as an empty name, and the
    // second test then makes it count as not set.
    const bool has = figure->skeletonDataName == (data ? data->name : std::string()) &&
                     !figure->skeletonDataName.empty() &&
                     &figure->GetSkeleton().Data() == data.get();
    if (!has) figure->SetSkeletonData(data);
}

}  // namespace

void SkeletonGraphicAnimtion::Awake() {
    // A figure on the canvas has its place in its layout box, which the first layout pass only
    // writes into the transform: read the place as laid out, or a walk would start from 0.
    if (RectTransform* box = GetComponent<RectTransform>()) box->Relayout();
    startLocalPosX = transform->localPosition.x;
    if (SkeletonAnimation* figure = Figure())
        EnsureFigureData(figure);
    else
        Log::Error("the stick-man figure \"", node->Path(), "\" has no SkeletonAnimation to play");
}

SkeletonAnimation* SkeletonGraphicAnimtion::Figure() const {
    return GetComponent<SkeletonAnimation>();
}

void SkeletonGraphicAnimtion::PlayIdle() {
    if (SkeletonAnimation* figure = Figure()) figure->SetAnimation(0, kIdle, true);
}

// Drops a walk or pause still under way, so its completion does not push the loop forward beside
// the step that follows.
void SkeletonGraphicAnimtion::StopMoves() {
    Tweens::Kill(node);
    StopAllCoroutines();
}

void SkeletonGraphicAnimtion::Update() {
    if (isUpgrading || !isRun) return;
    curTime += Time::deltaTime;
    // The shot comes on the first frame past the limit: a walking figure at 1.99 s with a 0.02 s
    // frame reaches 2.01 and shoots, a standing one waits until it is past 4.
    if (curTime <= (isMove ? kIdleBeforeAttackMove : kIdleBeforeAttack)) return;
    if (SkeletonAnimation* figure = Figure()) {
        figure->SetAnimation(0, kAttack, false);
        // Breathing again once the shot is done, rather than frozen on its last pose.
        figure->AddAnimation(0, kIdle, true);
    }
    // Without this, each later frame would start the attack again; the timer stays off until
    // OnStart or OnStartMove turns it on.
    isRun = false;
    StartCoroutine(AfterAttack());
}

Routine SkeletonGraphicAnimtion::AfterAttack() {
    co_await Wait(kAfterAttack);
    EndAnimAttack();
}

void SkeletonGraphicAnimtion::EndAnimAttack() {
    if (!isMove) {
        // The two ids are not used, since the last argument turns dressing off; the figure keeps
        // its outfit and bow while the timer restarts from 0.
        OnStart("0", "0", false);
        return;
    }
    // The tween's callback may run after the figure is destroyed, so it holds a handle and checks
    // it rather than a raw `this`.
    Handle<SkeletonGraphicAnimtion> self(this);
    Tweens::LocalMoveX(node, transform->localPosition.x + kWalkDistance, kWalkSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (SkeletonGraphicAnimtion* figure = self.Get()) figure->OnCompleteTweenEndAnim();
        });
}

// Reached from the end of the walk out, or from outside at any moment, hence the stop first. With
// a start x of -400 the figure jumps back to -400 and walks to 0 in one second; the later walk out
// takes it from 0 to 400.
void SkeletonGraphicAnimtion::OnCompleteTweenEndAnim() {
    StopMoves();
    transform->localPosition.x = startLocalPosX;
    Handle<SkeletonGraphicAnimtion> self(this);
    Tweens::LocalMoveX(node, startLocalPosX + kWalkDistance, kWalkSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (SkeletonGraphicAnimtion* figure = self.Get()) figure->OnStartMove();
        });
    PlayIdle();
    // The timer waits during the walk; OnStartMove clears curTime and starts it on arrival.
    isRun = false;
}

void SkeletonGraphicAnimtion::OnStartMove() {
    curTime = 0;
    isRun = true;
}

void SkeletonGraphicAnimtion::OnStart(const std::string& idOutfit, const std::string& idBow,
                                      bool setSkinAndSlot) {
    curTime = 0;
    isRun = true;
    isSetSkinAndSlot = setSkinAndSlot;
    PlayIdle();
    if (setSkinAndSlot) SetSkinAndWeapon(idOutfit, idBow);
}

void SkeletonGraphicAnimtion::SetSkinAndWeapon(const std::string& idOutfit,
                                               const std::string& idBow) {
    SkeletonAnimation* figure = Figure();
    if (!figure) return;
    // Elements 0 and 1 are indexed below, so a shorter list must stop here.
    if (attachments.size() < 2) {
        Log::Error("the stick-man figure \"", node->Path(),
                   "\" needs its arrow and bow slots to hold a bow");
        return;
    }
    EnsureFigureData(figure);
    auto [arrow, bow] = StickManFigureData::WeaponAttachmentsFor(idBow);
    attachments[0].attachment = arrow;
    attachments[1].attachment = bow;
    figure->SetSkin(StickManFigureData::SkinNameFor(idOutfit));
    // Has to come between the skin and the attachments: it resets the slots to the setup pose, and
    // done last it would take the bow and arrow off again.
    figure->SetSlotsToSetupPose();
    figure->SetAttachment(attachments[0].slot, arrow);
    figure->SetAttachment(attachments[1].slot, bow);
    figure->Refresh();
}

void SkeletonGraphicAnimtion::OnUpgradeAnim() {
    StopMoves();
    isUpgrading = true;
    // 0 is where a walk in from -400 ends, so an upgrade that interrupts a walk still plays at the
    // idle place.
    transform->localPosition.x = 0;
    if (SkeletonAnimation* figure = Figure()) {
        figure->SetAnimation(0, kUpgrade, false);
        figure->AddAnimation(0, kIdle, true);
    }
    StartCoroutine(AfterUpgrade());
}

Routine SkeletonGraphicAnimtion::AfterUpgrade() {
    co_await Wait(kAfterAttack);
    isUpgrading = false;
    EndAnimAttack();
}

namespace {

// With no "attachments" key the default arrow and bow slots stay. The pairs are collected in a
// separate list and moved to `out` only once all have passed, so a bad second pair does not leave
// half a list behind. Order matters: the arrow slot comes first, as SetSkinAndWeapon goes by
// index.
void ReadSlotAttachments(FieldReader& r, std::vector<SlotAttachment>& out) {
    const nlohmann::json* list = r.Raw("attachments");
    if (!list) return;
    if (!list->is_array() || list->size() != 2) {
        r.Fail("attachments", "expected the arrow slot and the bow slot, as two pairs");
        return;
    }
    std::vector<SlotAttachment> read;
    for (const nlohmann::json& pair : *list) {
        if (!pair.is_object() || !pair.contains("slot") || !pair["slot"].is_string()) {
            r.Fail("attachments", "each pair needs a \"slot\" name");
            return;
        }
        SlotAttachment entry;
        entry.slot = pair["slot"].get<std::string>();
        // The attachment is optional; left out, it stays empty until the figure is dressed.
        if (pair.contains("attachment") && pair["attachment"].is_string())
            entry.attachment = pair["attachment"].get<std::string>();
        read.push_back(std::move(entry));
    }
    out = std::move(read);
}

}  // namespace

KELVO_REGISTER_COMPONENT(SkeletonGraphicAnimtion, "SkeletonGraphicAnimtion",
                         [](FieldReader& r, SkeletonGraphicAnimtion& c) {
                             r.Field("isMove", c.isMove);
                             r.Field("isUpgrading", c.isUpgrading);
                             r.Field("isSetSkinAndSlot", c.isSetSkinAndSlot);
                             ReadSlotAttachments(r, c.attachments);
                         });

}  // namespace kelvo
