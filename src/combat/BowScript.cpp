#include "combat/BowScript.h"

#include <algorithm>
#include <cmath>

#include "combat/GamePlayProcess.h"
#include "combat/StickMan.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"

namespace kelvo {

namespace {

Vec2 WorldXY(const Node* n) {
    return n->transform.GetPosition().xy();
}

// The bow arm's hand: the body whose motion a falling bow and its arrows carry on.
Vec2 HandVelocity(const StickMan* owner, int segment) {
    const Node* arm = owner ? owner->armToBowParent.Get() : nullptr;
    if (!arm || arm->ChildCount() <= segment) return {};
    const Node* part = arm->GetChild(segment);
    if (part->ChildCount() == 0) return {};
    const Rigidbody2D* rb = part->GetChild(0)->GetComponent<Rigidbody2D>();
    return rb ? rb->GetVelocity() : Vec2{};
}

}  // namespace

void BowScript::Awake() {
    Node* shaft = BowShaft.Get();
    Node* pivot = centre.Get();
    if (shaft && pivot)
        radiusBowRotate = shaft->transform.localPosition.x - pivot->transform.localPosition.x;
}

void BowScript::OnStickManIdle(float angle) {
    StickMan* owner = stickMan.Get();
    if (!owner) return;
    const float theta = angle;
    const float head = std::clamp(theta, -kMaxHeadAngle, kMaxHeadAngle);
    Node* shaft = BowShaft.Get();
    if (Node* pivot = centre.Get(); shaft && pivot) {
        shaft->transform.localRotation = theta * Rad2Deg;
        const Vec3 c = pivot->transform.localPosition;
        shaft->transform.localPosition = {c.x + radiusBowRotate * std::cos(theta),
                                          c.y + radiusBowRotate * std::sin(theta), c.z};
    }
    if (Node* h = owner->headParent.Get()) h->transform.localRotation = -head * Rad2Deg;
    Node* arm = owner->armToBowParent.Get();
    if (Node* follow = armFollow.Get(); arm && follow) {
        const Vec2 d = WorldXY(arm) - WorldXY(follow);
        float phi = std::atan2(d.y, d.x);
        if (owner->dirFire == DirectionFire::Right) phi += kPi;
        arm->transform.SetRotation(phi * Rad2Deg);
    }
    CaculateArmToLineBow();
}

void BowScript::CaculateArmToLineBow() {
    StickMan* owner = stickMan.Get();
    if (!owner) return;
    Node* top = TopAnchor.Get();
    Node* bottom = BottomAnchor.Get();
    Node* shoulder = owner->armToLineBowLowerParent.Get();
    Node* elbow = owner->armToLineBowUpperParent.Get();
    if (!top || !bottom || !shoulder || !elbow) return;
    // Until the string can be drawn the hand rests on the middle of the string.
    const Vec2 hand = (WorldXY(top) + WorldXY(bottom)) * 0.5f;
    const Vec2 s = WorldXY(shoulder);
    const bool isDirRight = owner->dirFire == DirectionFire::Right;
    const Vec2 e = GamePlayProcess::FindCircleIntersection(s.x, s.y, owner->r0, hand.x, hand.y,
                                                           owner->r0, isDirRight);
    float lower = std::atan2(e.y - s.y, e.x - s.x);
    float upper = std::atan2(hand.y - e.y, hand.x - e.x);
    if (owner->dirFire == DirectionFire::Left) {
        lower += kPi;
        upper += kPi;
    }
    elbow->transform.SetPosition(e);
    shoulder->transform.SetRotation(lower * Rad2Deg);
    elbow->transform.SetRotation(upper * Rad2Deg);
}

void BowScript::RenderBowString() {
    LineRenderer* line = bowStringLineRenderer1.Get();
    Node* top = TopAnchor.Get();
    Node* bottom = BottomAnchor.Get();
    if (!line || !top || !bottom) return;
    // At rest the string is straight, drawn in the bow's own space so it turns with the bow.
    const float length = Vec2::Distance(WorldXY(top), WorldXY(bottom));
    line->useWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0});
    line->SetPosition(1, {0, -length});
}

Routine BowScript::ReleaseBow() {
    co_await Wait(0.1f);
    isRelease = true;
    drawingBow = false;
    StickMan* owner = stickMan.Get();
    const Vec2 push = HandVelocity(owner, 0);
    // Hung from the fighter's root, the falling bow is no longer dragged by the arm it dropped
    // from, and still goes when the fighter is removed.
    if (owner && node->Parent() != owner->node) node->SetParent(owner->node, true);
    if (Rigidbody2D* rb = rigid.Get()) {
        rb->simulated = true;
        rb->AddForce(push);
    }
    RenderBowString();
}

void BowScript::ReadFields(FieldReader& r, BowScript& b) {
    // Bow content also carries the drawing and firing values; they are read once those rules
    // are in, and must not make the bows fail to load meanwhile.
    r.AllowUnknownFields();
    r.Ref("rigid", b.rigid);
    r.Field("isInitial", b.isInitial);
    r.Field("isRelease", b.isRelease);
    r.Ref("stickMan", b.stickMan);
    r.Field("damage", b.damage);
    r.Field("maxAngle", b.maxAngle);
    r.Ref("centre", b.centre);
    r.Ref("BowShaft", b.BowShaft);
    r.Ref("armFollow", b.armFollow);
    r.Ref("TopAnchor", b.TopAnchor);
    r.Ref("BottomAnchor", b.BottomAnchor);
    r.Ref("MinDrawAnchor", b.MinDrawAnchor);
    r.Ref("MaxDrawAnchor", b.MaxDrawAnchor);
    r.Ref("bowStringLineRenderer1", b.bowStringLineRenderer1);
    r.Field("drawingBow", b.drawingBow);
}

KELVO_REGISTER_COMPONENT(BowScript, "BowScript", &BowScript::ReadFields);

}  // namespace kelvo
