/*
 * Drives a fighter's idle pose by moving the torso and then solving each knee again, so the feet
 * stay put while the hips travel. Awake stores the rest position that the bob limits and the
 * return to rest depend on, so it has to run before the other calls. In Idle, the per-frame step
 * hands the bow its sway angle and then bends the legs; in other states it leaves the pose alone.
 */
#include "combat/StickManAnimation.h"

#include "combat/BowScript.h"
#include "combat/GamePlayProcess.h"
#include "combat/LimbSpace.h"
#include "combat/StickMan.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

void StickManAnimation::Awake() {
    stickMan = node->GetComponentInParent<StickMan>();
    r0 = 1.27f;
    if (Node* t = torso.Get()) startPosTorso = t->transform.localPosition;
}

void StickManAnimation::OnStart() {
    OnIdle();
}

void StickManAnimation::OnIdle() {
    stateStickMan = StateStickMan::Idle;
    curAngle = kIdleAngle;
    // Starts from the torso's present height, so entering Idle causes no jump.
    if (Node* t = torso.Get()) curPos = t->transform.localPosition.y;
    dir = -1;
}

void StickManAnimation::OnShooting() {
    // The torso goes first because the knees are solved from the hips' world positions.
    if (Node* t = torso.Get()) t->transform.localPosition = startPosTorso;
    LimbSpace space;
    SolveLeg(L_LegUpper.Get(), L_LegLower.Get(), space);
    SolveLeg(R_LegUpper.Get(), R_LegLower.Get(), space);
}

void StickManAnimation::Update() {
    if (stateStickMan != StateStickMan::Idle) return;
    StickMan* fighter = stickMan.Get();
    // Height, angle and direction are kept meanwhile, so a thawed fighter resumes mid-bob.
    if (!fighter || fighter->isDie || fighter->isFreeze) return;
    const float dt = Time::smoothDeltaTime;
    curPos += dt * speed * dir;
    // Opposite sign to the height: the angle grows as the torso sinks. At speed 0.1 and speedAngle
    // 0.05, sinking 0.2 takes 2 s and adds 0.1 rad.
    curAngle -= dir * dt * speedAngle;
    if (curPos < startPosTorso.y - kBobDepth) {
        // Clamping before reversing keeps the next frame from finding the torso still out of range
        // and flipping again.
        curPos = startPosTorso.y - kBobDepth;
        dir = -dir;
    }
    if (curPos > startPosTorso.y) {
        curPos = startPosTorso.y;
        dir = -dir;
    }
    if (Node* t = torso.Get()) t->transform.localPosition = {startPosTorso.x, curPos, 0};
    // The bow's arms and the legs turn against the same torso: one space serves the whole pose.
    LimbSpace space;
    if (BowScript* b = fighter->bow.Get()) b->OnStickManIdle(curAngle, space);
    SolveLeg(L_LegUpper.Get(), L_LegLower.Get(), space);
    SolveLeg(R_LegUpper.Get(), R_LegLower.Get(), space);
}

void StickManAnimation::CaculateLLeg() {
    LimbSpace space;
    SolveLeg(L_LegUpper.Get(), L_LegLower.Get(), space);
}

void StickManAnimation::CaculateRLeg() {
    LimbSpace space;
    SolveLeg(R_LegUpper.Get(), R_LegLower.Get(), space);
}

// The knee is where circles of one segment's length around the hip and the foot meet, on the side
// the fighter faces; the upper segment hangs down from the hip to it and the lower one rises from
// the foot to it.
void StickManAnimation::SolveLeg(Node* upper, Node* lower, LimbSpace& space) {
    StickMan* fighter = stickMan.Get();
    if (!upper || !lower || !fighter) return;
    const Vec2 hip = upper->transform.GetPosition().xy();
    const Vec2 foot = lower->transform.GetPosition().xy();
    const bool isDirRight = fighter->dirFire != DirectionFire::Right;
    // The circles meet only while hip and foot are at most 2 x 1.27 = 2.54 apart.
    const Vec2 knee =
        GamePlayProcess::FindCircleIntersection(hip.x, hip.y, r0, foot.x, foot.y, r0, isDirRight);
    // A knee straight below the hip lies at -90 degrees, giving rotation 0; below, one straight
    // above the foot lies at 90, also giving 0.
    upper->transform.localRotation = space.LocalAngleOf(upper, knee - hip) + 90;
    space.Moved(upper);
    lower->transform.localRotation = space.LocalAngleOf(lower, knee - foot) - 90;
    space.Moved(lower);
}

void StickManAnimation::ReadFields(FieldReader& r, StickManAnimation& a) {
    r.Enum("stateStickMan", a.stateStickMan, {"None", "Idle", "Shooting", "OnHit"});
    r.Ref("torso", a.torso);
    r.Ref("L_LegLower", a.L_LegLower);
    r.Ref("L_LegUpper", a.L_LegUpper);
    r.Ref("R_LegLower", a.R_LegLower);
    r.Ref("R_LegUpper", a.R_LegUpper);
    r.Field("speed", a.speed);
    r.Field("speedAngle", a.speedAngle);
}

KELVO_REGISTER_COMPONENT(StickManAnimation, "StickManAnimation", &StickManAnimation::ReadFields);

}  // namespace kelvo
