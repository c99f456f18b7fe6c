#include "combat/BowScript.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/Arrow.h"
#include "combat/BowAim.h"
#include "combat/BowHint.h"
#include "combat/GamePlayProcess.h"
#include "combat/LimbSpace.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateDesc.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace kelvo {

namespace {

using ArrowComponent = kelvo::Arrow;

// Upgrades add this share of the bow's own damage per level.
constexpr float kDamagePerLevel = 0.3f;
// The pull length, times 5, at which the arrow reaches the fully drawn point.
constexpr float kFullDrawPull = 5;
// A pair shot at once sits this much higher on the string, so it straddles the rest point.
constexpr float kPairLift = 0.1f;
// The drawing hand holds the string a little below the nock.
constexpr float kHandBelowNock = 0.2f;
// Seconds between the arrows of a bow that shoots them one after another, and before the next.
constexpr float kShotInterval = 0.1f;
// A pair shot at once spreads its second arrow this many times the bow's spread below the first.
constexpr float kPairSpread = 1.5f;
// The target point of a computed shot is this far below the player's torso.
constexpr float kTargetBelowTorso = 2;
// Dropped arrows are pushed this many times harder than the hand moved.
constexpr float kDroppedArrowPush = 10;
// Easy misses of the first campaign levels, once the player is wounded.
constexpr int kEasyMissLastLevel = 5;
// A gravity the arrow template does not set.
constexpr float kDefaultArrowGravity = 1;
// (cos, sin) of the 55-degree rest pose.
constexpr Vec2 kRestDirection{0.57357645f, 0.81915206f};
// The tag of the hint's dots; made once, as the pool's children are looked through every step.
const std::string kHintTag = "HintFire";

Vec2 WorldXY(const Node* n) {
    return n->transform.GetPosition().xy();
}

ArrowComponent* ArrowOf(const Handle<Node>& arrow) {
    Node* n = arrow.Get();
    return n ? n->GetComponent<ArrowComponent>() : nullptr;
}

Mode CurrentMode() {
    return GameController::instance ? GameController::instance->modePlay : Mode::Endless;
}

int ControlSide() {
    return GameController::instance ? GameController::instance->control : 0;
}

// Keeps the drawn look of a node hung elsewhere, the bow's own upside-down hanging included.
void HangKeepingLook(Node* n, Node* parent) {
    if (n) n->SetParentKeepingLook(parent);
}

// The velocity of a body of the bow arm: child 0 of child `segment` of the arm. A falling bow
// and its arrows carry on the hand's motion.
Vec2 ArmBodyVelocity(const StickMan* owner, int segment) {
    const Node* arm = owner ? owner->armToBowParent.Get() : nullptr;
    if (!arm || arm->ChildCount() <= segment) return {};
    const Node* part = arm->GetChild(segment);
    if (part->ChildCount() == 0) return {};
    const Rigidbody2D* rb = part->GetChild(0)->GetComponent<Rigidbody2D>();
    return rb ? rb->GetVelocity() : Vec2{};
}

// The world point under the finger that is drawing now (the last touch), or the pointer.
Vec3 WorldPointUnderTouch() {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const int count = Input::TouchCount();
    const Vec2 screen = count > 0 ? Input::GetTouch(count - 1).position : Input::MousePosition();
    return Vec3(camera->ScreenToWorldPoint(screen), 0);
}

// The gravity an arrow template gives its arrows: the Arrow component's "gravity" field, looked
// up through templates it is a copy of.
float TemplateGravity(const TemplateNodeDesc& desc) {
    for (const TemplateComponentDesc& c : desc.components)
        if (c.type && c.type->type == typeid(ArrowComponent) && c.object) {
            const auto it = c.object->find("gravity");
            if (it != c.object->end() && it->is_number()) return it->get<float>();
            return kDefaultArrowGravity;
        }
    if (desc.instanceOf && desc.instanceOf->Ok()) return TemplateGravity(desc.instanceOf->Desc());
    return kDefaultArrowGravity;
}

bool IsNocked(const Node* n, const ArrowComponent* a) {
    return n && a && !a->isFly && !a->IsStuck() && !ObjectPool::IsPooled(n);
}

}  // namespace

void BowScript::Awake() {
    // Measured as soon as the bow exists, so that the idle sway can turn it before the set-up
    // of a match (menus, the sandbox) ever runs.
    MeasureRadius();
}

void BowScript::MeasureRadius() {
    // The shaft's distance from the pivot: its x distance on a bow at rest, and still the same
    // on a bow the breathing or an earlier draw has already turned.
    Node* shaft = BowShaft.Get();
    Node* pivot = centre.Get();
    if (shaft && pivot)
        radiusBowRotate = Vec2::Distance(shaft->transform.localPosition.xy(),
                                         pivot->transform.localPosition.xy());
}

// ---- set-up ----

void BowScript::OnStart() {
    int level = 0;
    if (const GameController* gc = GameController::instance) {
        const std::vector<int> levels = PrefsArray::GetIntArray(SaveKeys::BowLevel);
        if (gc->currentBow >= 0 && size_t(gc->currentBow) < levels.size())
            level = std::clamp(levels[size_t(gc->currentBow)], 0, 6);  // a damaged save
    }
    if (level > 0) damage += float(level) * kDamagePerLevel * damage;
    SetUpCommon();
}

void BowScript::OnStart(float damage_) {
    damage = damage_;
    SetUpCommon();
}

void BowScript::SetUpCommon() {
    isInitial = true;
    MeasureRadius();
    BeginBowDraw(false);
    if (StickMan* owner = stickMan.Get()) owner->isReady = true;
}

bool BowScript::IsPlayerBow() const {
    const StickMan* owner = stickMan.Get();
    return owner && owner->isPlayer;
}

bool BowScript::ShowsHint() const {
    return IsPlayerBow() && CurrentMode() == Mode::Endless;
}

// ---- nocking ----

void BowScript::BeginBowDraw(bool isDrawlingBow) {
    Node* shaft = BowShaft.Get();
    if (!shaft || !Arrow) {
        Log::Error("bow \"", node->name, "\" has no ", shaft ? "arrow template" : "BowShaft",
                   ": it cannot nock an arrow");
        return;
    }
    Node* copy = ObjectPool::Spawn(Arrow, shaft);
    if (!copy) return;
    currentArrow = copy;
    const StickMan* owner = stickMan.Get();
    if (ArrowComponent* arrow = copy->GetComponent<ArrowComponent>())
        arrow->OnPreStart(owner ? owner->ID : 0);
    else
        Log::Error("bow \"", node->name, "\": its arrow \"", Arrow->Name(),
                   "\" has no Arrow component");
    SetBeginFire(isDrawlingBow, isAddItem);
}

void BowScript::SetBeginFire(bool isDrawlingBow, bool addItem) {
    Node* arrowNode = currentArrow.Get();
    if (!arrowNode) return;
    StickMan* owner = stickMan.Get();
    diffToLineBow = {0, 0, 0};
    if (ArrowComponent* arrow = arrowNode->GetComponent<ArrowComponent>())
        arrow->ownArrow = IsPlayerBow() ? OwnArrow::Player : OwnArrow::Enemy;
    if (isDrawlingBow) {
        arrowNode->SetActive(false);
    } else {
        arrowNode->SetActive(true);
        Node* shaft = BowShaft.Get();
        if (Node* pivot = centre.Get(); shaft && pivot) {
            shaft->transform.localRotation = kRestAngle * Rad2Deg;
            const Vec3 c = pivot->transform.localPosition;
            shaft->transform.localPosition = {c.x + radiusBowRotate * kRestDirection.x,
                                              c.y + radiusBowRotate * kRestDirection.y, c.z};
        }
        LimbSpace space;
        if (owner) {
            if (Node* head = owner->headParent.Get()) head->transform.localRotation = 0;
            // The bow arm hangs 55 degrees below forward, on whichever side the fighter faces.
            const float forward = owner->dirFire == DirectionFire::Right ? 1.0f : -1.0f;
            space.PointAlong(owner->armToBowParent.Get(),
                             {forward * kRestDirection.x, -kRestDirection.y});
        }
        CaculateArmToLineBow(space);
    }
    // The arrow lies along the shaft. The bow hangs upside down; the arrow is turned back up so
    // that it is only ever mirrored the way its archer is, as a flying arrow expects to be.
    arrowNode->transform.localRotation = 0;
    const Node* shaft = BowShaft.Get();
    const bool bowMirrored = shaft && shaft->transform.WorldMatrix().Mirrored();
    const bool ownerMirrored = owner && owner->node->transform.WorldMatrix().Mirrored();
    arrowNode->transform.localScale = {1, bowMirrored != ownerMirrored ? -1.0f : 1.0f, 1};
    arrowNode->transform.SetPosition(GetArrowPositionForDraw({0, 0, 0}));
    startPos = isInitial ? Vec3{0, 0, 0} : WorldPointUnderTouch();
    if (addItem) AddItemToArrow(false);
    drawingBow = isDrawlingBow;
    RenderBowString();
}

Handle<Node> BowScript::HangExtraArrow(float y, bool hidden) {
    Node* main = currentArrow.Get();
    if (!main || !Arrow) return {};
    Node* extra = ObjectPool::Spawn(Arrow, main);
    if (!extra) return {};
    const ArrowComponent* mainArrow = main->GetComponent<ArrowComponent>();
    if (ArrowComponent* arrow = extra->GetComponent<ArrowComponent>()) {
        arrow->OnPreStart(mainArrow ? mainArrow->ID : 0);
        if (mainArrow) {
            arrow->ID = mainArrow->ID;
            arrow->ownArrow = mainArrow->ownArrow;
        }
    }
    extra->transform.localPosition = {0, y, 0};
    extra->transform.localRotation = 0;
    extra->transform.localScale = {1, 1, 1};
    if (hidden) extra->SetActive(false);
    return extra;
}

void BowScript::AddItemToArrow(bool isDrawlingBow) {
    Node* main = currentArrow.Get();
    if (!main) return;
    const float d = diffYToTrippleArrow;
    if (isTrippleArrowTogether) {
        currentArrow1 = HangExtraArrow(d, isDrawlingBow);
        currentArrow2 = HangExtraArrow(-d, isDrawlingBow);
    } else if (isTrippleArrowDiscrete) {
        currentArrow1 = HangExtraArrow(0, isDrawlingBow);
        currentArrow2 = HangExtraArrow(0, isDrawlingBow);
    } else if (isDoubleArrowTogether) {
        main->transform.localPosition.y = d / 2;
        currentArrow1 = HangExtraArrow(-d, isDrawlingBow);
    } else if (isDoubleArrowDiscrete) {
        currentArrow1 = HangExtraArrow(0, isDrawlingBow);
    }
    for (const Handle<Node>* h : {&currentArrow, &currentArrow1, &currentArrow2}) {
        ArrowComponent* arrow = ArrowOf(*h);
        if (!arrow) continue;
        if (isFireArrow) {
            arrow->isFireArrow = true;
            arrow->OnAddItem();
        } else if (isIceArrow) {
            arrow->isIceArrow = true;
            arrow->OnAddItem();
        } else if (isBombArrow) {
            arrow->isBombArrow = true;
            arrow->OnAddItem();
        }
    }
}

Vec3 BowScript::GetArrowPositionForDraw(Vec3 p) const {
    const Node* lo = MinDrawAnchor.Get();
    const Node* hi = MaxDrawAnchor.Get();
    if (!lo || !hi) return {0, 0, 0};
    Vec3 rest, full;
    LimbSpace::WorldPoints(lo, hi, rest, full);
    return ArrowPointOnTheString(rest, full, p);
}

Vec3 BowScript::ArrowPointOnTheString(Vec3 a, Vec3 b, Vec3 p) const {
    const float s = p.xy().Length();
    if (s >= kFullDrawPull) {
        Vec3 r = b;
        if (isDoubleArrowTogether) r.y += kPairLift;
        return r;
    }
    Vec3 r = a + (b - a) * (s / kFullDrawPull);
    if (isDoubleArrowTogether) {
        r.y += kPairLift;
        r.z = 0;
    }
    return r;
}

// ---- drawing ----

float BowScript::AimAngle(Vec2 diff, bool isAuto) const {
    float theta = std::atan2(diff.y, diff.x);
    const StickMan* owner = stickMan.Get();
    if (owner && owner->dirFire == DirectionFire::Right && !isAuto)
        theta = GamePlayProcess::CaculateAngle(theta);
    const float limit = maxAngle * Deg2Rad;
    if (isAuto) {
        // Opponents draw along a direction, not a finger: one pointing backwards means the same
        // aim turned round.
        if (theta < -limit)
            theta += kPi;
        else if (theta > limit)
            theta -= kPi;
    }
    return std::clamp(theta, -limit, limit);
}

void BowScript::ContinueBowDraw(Vec3 diff, bool isAuto) {
    if (!currentArrow) return;
    const Vec2 pull = diff.xy();
    if (pull.Length() <= kMinPull) return;
    PlayOnOwner(false);
    PoseDraw(pull, isAuto, pull);
}

void BowScript::EnemyContinueBowDraw(Vec3 diff, bool isAuto, float force) {
    if (!currentArrow) return;
    Vec2 pull = diff.xy();
    if (force == 0 || std::isnan(force)) {
        PoseDraw(pull, isAuto, {0, 0});
        return;
    }
    pull = pull * force;
    PlayOnOwner(false);
    PoseDraw(pull, isAuto, pull);
}

void BowScript::PlayOnOwner(bool release) {
    if (!release) {
        // The draw sound starts a draw; the steps after it are silent.
        const bool first = countKeoCung == 0;
        ++countKeoCung;
        if (!first) return;
    }
    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    const StickMan* owner = stickMan.Get();
    if (sound && owner)
        sound->SetAudioHuman(owner->audioSource.Get(), release ? sound->fire : sound->keoCung);
}

void BowScript::ShowArrowsOnTheString() {
    if (Node* main = currentArrow.Get()) main->SetActive(true);
    if (isTrippleArrowTogether || isDoubleArrowTogether)
        for (const Handle<Node>* h : {&currentArrow1, &currentArrow2})
            if (Node* extra = h->Get()) extra->SetActive(true);
}

// The bow, head and arms are posed first and the arrow placed on the string after, so that the
// arrow sits exactly at its pulled point on the bow as it is now.
void BowScript::PoseDraw(Vec2 aim, bool isAuto, Vec2 pull) {
    ShowArrowsOnTheString();
    const float theta = AimAngle(aim, isAuto);
    LimbSpace space;
    PoseBowAndHead(theta, space);
    Node* arrowNode = currentArrow.Get();
    if (arrowNode) {
        arrowNode->transform.localRotation = 0;
        space.Moved(arrowNode);
    }
    // Both ends of the draw are read once, for the arrow and for the pull of the string, unless
    // the arrow put on the string carries them along.
    const Node* lo = MinDrawAnchor.Get();
    const Node* hi = MaxDrawAnchor.Get();
    Vec3 rest, full;
    if (lo && hi) LimbSpace::WorldPoints(lo, hi, rest, full);
    if (arrowNode) {
        const Vec3 drawn = lo && hi
                               ? ArrowPointOnTheString(rest, full, Vec3(pull * kFullDrawPull, 0))
                               : Vec3{0, 0, 0};
        space.PlaceAt(arrowNode, drawn);
        if (lo && hi && (LimbSpace::IsUnder(lo, arrowNode) || LimbSpace::IsUnder(hi, arrowNode)))
            LimbSpace::WorldPoints(lo, hi, rest, full);
    }
    const float length = pull.Length();
    if (lo && hi && length > 0)
        diffToLineBow = (full - rest) * std::min(length, 1.0f);
    else
        diffToLineBow = {0, 0, 0};
    PoseBowArm(space);
    CaculateArmToLineBow(space);
    if (ShowsHint()) CaculateHintFire(Vec3(aim, 0), theta);
    RenderBowString();
}

void BowScript::PoseBowAndHead(float theta, LimbSpace& space) {
    Node* shaft = BowShaft.Get();
    if (Node* pivot = centre.Get(); shaft && pivot) {
        shaft->transform.localRotation = theta * Rad2Deg;
        const Vec3 c = pivot->transform.localPosition;
        shaft->transform.localPosition = {c.x + radiusBowRotate * std::cos(theta),
                                          c.y + radiusBowRotate * std::sin(theta), c.z};
        space.Moved(shaft);
    }
    const StickMan* owner = stickMan.Get();
    if (Node* head = owner ? owner->headParent.Get() : nullptr) {
        head->transform.localRotation = -std::clamp(theta, -kMaxHeadAngle, kMaxHeadAngle) * Rad2Deg;
        space.Moved(head);
    }
}

void BowScript::PoseBowArm(LimbSpace& space) {
    const StickMan* owner = stickMan.Get();
    Node* arm = owner ? owner->armToBowParent.Get() : nullptr;
    const Node* follow = armFollow.Get();
    if (arm && follow) space.PointAlong(arm, WorldXY(follow) - WorldXY(arm));
}

void BowScript::OnStickManIdle(float angle) {
    LimbSpace space;
    OnStickManIdle(angle, space);
}

void BowScript::OnStickManIdle(float angle, LimbSpace& space) {
    if (!stickMan) return;
    PoseBowAndHead(angle, space);
    PoseBowArm(space);
    CaculateArmToLineBow(space);
}

Vec2 BowScript::StringNockPoint() const {
    const Node* lo = MinDrawAnchor.Get();
    const Vec2 pulled = diffToLineBow.xy();
    const float length = pulled.Length();
    if (!lo || length <= 0) return lo ? WorldXY(lo) : Vec2{};
    return WorldXY(lo) + pulled * (1 + kArrowNockBehind * ArrowTemplateScale() / length);
}

void BowScript::CaculateArmToLineBow() {
    LimbSpace space;
    CaculateArmToLineBow(space);
}

void BowScript::CaculateArmToLineBow(LimbSpace& space) {
    StickMan* owner = stickMan.Get();
    if (!owner) return;
    Node* top = TopAnchor.Get();
    Node* bottom = BottomAnchor.Get();
    Node* shoulder = owner->armToLineBowLowerParent.Get();
    Node* elbow = owner->armToLineBowUpperParent.Get();
    if (!top || !bottom || !shoulder || !elbow) return;
    Vec2 hand;
    if (diffToLineBow.xy().Length() > 0) {
        hand = StringNockPoint() - Vec2{0, kHandBelowNock};
    } else {
        Vec3 atTop, atBottom;
        LimbSpace::WorldPoints(top, bottom, atTop, atBottom);
        hand = (atTop.xy() + atBottom.xy()) * 0.5f;
    }
    const Vec2 s = WorldXY(shoulder);
    const bool isDirRight = owner->dirFire == DirectionFire::Right;
    const Vec2 e = GamePlayProcess::FindCircleIntersection(s.x, s.y, owner->r0, hand.x, hand.y,
                                                           owner->r0, isDirRight);
    space.PlaceAt(elbow, e);
    space.PointAlong(shoulder, e - s);
    space.PointAlong(elbow, hand - e);
}

void BowScript::RenderBowString() {
    LineRenderer* line = bowStringLineRenderer1.Get();
    Node* top = TopAnchor.Get();
    Node* bottom = BottomAnchor.Get();
    if (!line || !top || !bottom) return;
    Vec3 atTop, atBottom;
    if (drawingBow && diffToLineBow.xy().Length() > 0) {
        line->useWorldSpace = true;
        line->SetPositionCount(3);
        LimbSpace::WorldPoints(top, bottom, atTop, atBottom);
        line->SetPosition(0, atTop.xy());
        line->SetPosition(1, StringNockPoint());
        line->SetPosition(2, atBottom.xy());
        return;
    }
    // At rest the string is straight, drawn in the bow's own space so it turns with the bow.
    LimbSpace::WorldPoints(top, bottom, atTop, atBottom);
    const float length = Vec2::Distance(atTop.xy(), atBottom.xy());
    line->useWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0});
    line->SetPosition(1, {0, -length});
}

// ---- the hint ----

void BowScript::ClearHintFire() {
    const Manager* manager = Manager::instance;
    Node* pool = manager ? manager->poolTF.Get() : nullptr;
    if (!pool) return;
    std::vector<Node*> dots;
    for (const auto& child : pool->Children())
        if (child->CompareTag(kHintTag)) dots.push_back(child.get());
    for (Node* dot : dots) ObjectPool::Recycle(dot);
}

void BowScript::CaculateHintFire(Vec3 diff, float angle) {
    const float force = std::min(diff.xy().Length(), maxForce);
    const Manager* manager = Manager::instance;
    Node* pool = manager ? manager->poolTF.Get() : nullptr;
    if (!pool || !hintFire) {
        ClearHintFire();
        hintDots.clear();
        return;
    }
    const float g = ArrowGravity();
    const float dt = Time::fixedDeltaTime;
    const float sx = HorizontalSpeed(force);
    const float vy = -force * std::tan(angle) * ratioPerForce;
    const bool shortHint =
        GameController::instance && GameController::instance->isSpawnSuperHintFire != 0;
    const std::vector<int> steps = BowHint::DotSteps(shortHint, range);

    // Each dot starts where its own arrow sits on the string, so it lies exactly on that arrow's
    // flight.
    auto startOf = [&](const Handle<Node>& arrow) -> Vec2 {
        if (const Node* n = arrow.Get()) return WorldXY(n);
        const Node* follow = armFollow.Get();
        return follow ? WorldXY(follow) : WorldXY(node);
    };
    std::vector<std::vector<Vec2>> paths;
    paths.push_back(BowHint::PathAt(startOf(currentArrow), {sx, vy}, g, dt, steps));
    auto addExtra = [&](const Handle<Node>& extra, float vertical) {
        Node* n = extra.Get();
        if (!n) return;
        n->SetActive(true);
        paths.push_back(BowHint::PathAt(WorldXY(n), {sx, vertical}, g, dt, steps));
    };
    if (isTrippleArrowTogether) {
        addExtra(currentArrow1, vy + diffAngleToTrippleArrow);
        addExtra(currentArrow2, vy - diffAngleToTrippleArrow);
    } else if (isDoubleArrowTogether) {
        addExtra(currentArrow1, vy - kPairSpread * diffAngleToTrippleArrow);
    }
    std::vector<Vec2> dots;
    dots.reserve(steps.size() * paths.size());
    for (size_t i = 0; i < steps.size(); ++i)
        for (const std::vector<Vec2>& path : paths) dots.push_back(path[i]);
    LayOutHintDots(pool, dots);
}

// The hint is laid out again at every step of a draw. Sending every dot back to the pool and
// taking them out again leaves the pool's last dot at the first place, the one before it at the
// second and so on, each at the end of the pool's children; the dots laid out last time are moved
// straight to where that round trip would put them, and only the dots that are short or left over
// go through the pool.
void BowScript::LayOutHintDots(Node* pool, const std::vector<Vec2>& at) {
    std::vector<Node*> out;
    for (const auto& child : pool->Children())
        if (child->CompareTag(kHintTag)) out.push_back(child.get());
    // Only dots this bow laid out from its own dot template, still out and in the order it left
    // them, are known to come back from the pool just so; and the pool's hidden root they would
    // wait under must be there already, as the round trip would make it.
    bool ours = hintDotsTemplate == hintFire.get() && out.size() == hintDots.size() &&
                ObjectPool::PoolRoot() != nullptr;
    for (size_t i = 0; ours && i < out.size(); ++i)
        ours = hintDots[i].Get() == out[i] && !out[i]->IsDestroyRequested() &&
               !ObjectPool::IsPooled(out[i]);
    const size_t reused = ours ? std::min(out.size(), at.size()) : 0;
    for (size_t i = 0; i + reused < out.size(); ++i) ObjectPool::Recycle(out[i]);

    hintDots.clear();
    hintDotsTemplate = hintFire.get();
    // A spawn puts a dot at its world point with no turn in the world, as the transform does.
    LimbSpace space;
    const float noTurn = 0.0f - pool->transform.GetRotation();
    for (size_t j = 0; j < at.size(); ++j) {
        Node* dot;
        if (j < reused) {
            dot = out[out.size() - 1 - j];
            dot->SetAsLastSibling();
            hintFire->ResetRootPose(dot);
            space.PlaceAt(dot, Vec3(at[j], 0));
            dot->transform.localRotation = noTurn;
            dot->SetActive(true);
        } else {
            dot = ObjectPool::Spawn(hintFire, pool, Vec3(at[j], 0), 0.0f);
        }
        if (dot) hintDots.emplace_back(dot);
    }
}

// ---- release ----

float BowScript::HorizontalSpeed(float force) const {
    const StickMan* owner = stickMan.Get();
    const bool right = owner && owner->dirFire == DirectionFire::Right;
    return (right ? force : -force) * ratioPerForce;
}

bool BowScript::Launch(const Handle<Node>& arrowNode, float horizontalSpeed, float verticalSpeed) {
    Node* n = arrowNode.Get();
    ArrowComponent* arrow = n ? n->GetComponent<ArrowComponent>() : nullptr;
    // A dropped bow shoots nothing: its arrows fall free.
    if (!IsNocked(n, arrow) || arrow->isFree) return false;
    n->SetActive(true);
    arrow->horizontalSpeed = horizontalSpeed;
    arrow->verticalSpeed = verticalSpeed;
    arrow->OnStart(damage, timeDie, timeFreeze, damageFreeze);
    return true;
}

void BowScript::CountShot(int count) const {
    if (count <= 0 || !IsPlayerBow()) return;
    PlayerPrefs::SetInt(SaveKeys::ArrowShootedCount,
                        PlayerPrefs::GetInt(SaveKeys::ArrowShootedCount) + count);
}

void BowScript::FireArrow(Vec3 diff, bool isAuto) {
    if (!currentArrow) return;
    const Vec2 pull = diff.xy();
    if (pull.Length() <= kMinPull) {
        isInitial = true;
    } else {
        drawingBow = false;
        PlayOnOwner(true);
        // Arrows still waiting their turn stay on the bow while the first one flies off.
        Node* shaft = BowShaft.Get();
        if (isTrippleArrowTogether || isTrippleArrowDiscrete) {
            HangKeepingLook(currentArrow1.Get(), shaft);
            HangKeepingLook(currentArrow2.Get(), shaft);
        } else if (isDoubleArrowTogether || isDoubleArrowDiscrete) {
            HangKeepingLook(currentArrow1.Get(), shaft);
        }
        const float theta = AimAngle(pull, isAuto);
        const float force = std::min(pull.Length(), maxForce);
        const float vx = HorizontalSpeed(force);
        const float vy = -std::tan(theta) * force * ratioPerForce;
        CountShot(Launch(currentArrow, vx, vy) ? 1 : 0);
        Routine next;
        if (isTrippleArrowTogether) {
            int launched = Launch(currentArrow1, vx, diffAngleToTrippleArrow + vy) ? 1 : 0;
            launched += Launch(currentArrow2, vx, vy - diffAngleToTrippleArrow) ? 1 : 0;
            CountShot(launched);
            next = PlainPostShot();
        } else if (isTrippleArrowDiscrete) {
            next = ThreeDiscretePostShot(theta, force);
        } else if (isDoubleArrowTogether) {
            CountShot(Launch(currentArrow1, vx, -kPairSpread * diffAngleToTrippleArrow + vy) ? 1
                                                                                             : 0);
            next = PlainPostShot();
        } else if (isDoubleArrowDiscrete) {
            next = TwoDiscretePostShot(theta, force);
        } else {
            next = PlainPostShot();
        }
        fireArrowDicrete = StartCoroutine(std::move(next));
        if (StickMan* owner = stickMan.Get()) owner->canFire = false;
        if (ShowsHint()) ClearHintFire();
    }
    RenderBowString();
    countKeoCung = 0;
}

void BowScript::ReadyNextArrow() {
    StickMan* owner = stickMan.Get();
    if (owner) {
        owner->isClick = false;
        owner->canFire = true;
    }
    currentArrow = {};
    currentArrow1 = {};
    currentArrow2 = {};
    if (!owner || !owner->isPlayer || owner->isDie) return;
    BeginBowDraw(false);
    if (StickManAnimation* animation = owner->stickManAnimation.Get()) animation->OnIdle();
    isInitial = true;
}

Routine BowScript::PlainPostShot() {
    co_await Wait(kShotInterval);
    ReadyNextArrow();
}

Routine BowScript::TwoDiscretePostShot(float theta, float force) {
    co_await Wait(kShotInterval);
    const float vy = -std::tan(theta) * force * ratioPerForce;
    CountShot(Launch(currentArrow1, HorizontalSpeed(force), vy) ? 1 : 0);
    co_await Wait(kShotInterval);
    ReadyNextArrow();
}

Routine BowScript::ThreeDiscretePostShot(float theta, float force) {
    currentArrow = {};
    const float vy = -std::tan(theta) * force * ratioPerForce;
    co_await Wait(kShotInterval);
    CountShot(Launch(currentArrow1, HorizontalSpeed(force), vy) ? 1 : 0);
    currentArrow1 = {};
    co_await Wait(kShotInterval);
    CountShot(Launch(currentArrow2, HorizontalSpeed(force), vy) ? 1 : 0);
    currentArrow2 = {};
    co_await Wait(kShotInterval);
    ReadyNextArrow();
}

// ---- the end of an archer or a match ----

Routine BowScript::ReleaseBow() {
    co_await Wait(kShotInterval);
    isRelease = true;
    drawingBow = false;
    StickMan* owner = stickMan.Get();
    // Hung from the fighter's root, the falling bow is no longer dragged by the arm it dropped
    // from, and still goes when the fighter is removed.
    if (owner) HangKeepingLook(node, owner->node);
    if (Rigidbody2D* rb = rigid.Get()) {
        rb->simulated = true;
        rb->AddForce(ArmBodyVelocity(owner, 0));
    }
    RenderBowString();
    const Vec2 push = ArmBodyVelocity(owner, 1) * kDroppedArrowPush;
    for (const Handle<Node>* h : {&currentArrow, &currentArrow1, &currentArrow2}) {
        Node* n = h->Get();
        ArrowComponent* arrow = n ? n->GetComponent<ArrowComponent>() : nullptr;
        if (!IsNocked(n, arrow)) continue;
        HangKeepingLook(n, owner ? owner->node : nullptr);
        arrow->isFree = true;
        if (Rigidbody2D* rb = arrow->rigid.Get()) {
            rb->bodyType = RigidbodyType2D::Dynamic;
            rb->constraints = RigidbodyConstraints2D::None;
            rb->gravityScale = 1;
            rb->simulated = true;
            rb->AddForce(push);
        }
    }
}

void BowScript::OnEndGame() {
    for (const Handle<Node>* h : {&currentArrow, &currentArrow1, &currentArrow2}) {
        Node* n = h->Get();
        if (IsNocked(n, n ? n->GetComponent<ArrowComponent>() : nullptr)) Destroy(n);
    }
}

// ---- the computed aim ----

float BowScript::ArrowTemplateScale() const {
    return Arrow && Arrow->Ok() ? Arrow->Desc().scale.x : 1.0f;
}

float BowScript::ArrowGravity() const {
    if (const ArrowComponent* arrow = ArrowOf(currentArrow)) return arrow->gravity;
    if (Arrow && Arrow->Ok()) return TemplateGravity(Arrow->Desc());
    return kDefaultArrowGravity;
}

Vec2 BowScript::LaunchPointFor(float angle, float force) const {
    const StickMan* owner = stickMan.Get();
    const Node* arm = owner ? owner->armToBowParent.Get() : nullptr;
    const Vec2 fallback = arm ? WorldXY(arm) : WorldXY(node);
    const Node* shaft = BowShaft.Get();
    const Node* pivot = centre.Get();
    const Node* lo = MinDrawAnchor.Get();
    const Node* hi = MaxDrawAnchor.Get();
    if (!shaft || !pivot || !lo || !hi) return fallback;
    // The draw an opponent makes for this shot, as its draw step will take it.
    const bool drawn = force != 0 && !std::isnan(force);
    const Vec2 pull = Vec2{1, std::tan(angle)} * (drawn ? force : 1.0f);
    const float theta = AimAngle(pull, true);
    const Mat23 parent = shaft->Parent() ? shaft->Parent()->transform.WorldMatrix() : Mat23{};
    const Vec2 at = pivot->transform.localPosition.xy() +
                    Vec2{std::cos(theta), std::sin(theta)} * radiusBowRotate;
    const Mat23 posed = parent * Mat23::TRS(at, theta * Rad2Deg, shaft->transform.localScale.xy());
    const Mat23 toShaft = shaft->transform.WorldMatrix().Inverse();
    const Vec2 rest = toShaft.Apply(WorldXY(lo));
    const Vec2 full = toShaft.Apply(WorldXY(hi));
    const float share = drawn ? std::min(pull.Length(), 1.0f) : 0.0f;
    Vec2 p = posed.Apply(Vec2::Lerp(rest, full, share));
    if (isDoubleArrowTogether) p.y += kPairLift;
    return p;
}

void BowScript::CaculateAngleAndForceToTarget(bool isShot) {
    const Manager* manager = Manager::instance;
    const StickMan* player = manager ? manager->player1.Get() : nullptr;
    if (!player) {
        const BowAim::Shot shot = BowAim::RandomShot(true);
        angleAutoFire = shot.angleAutoFire;
        forceAutoFire = shot.forceAutoFire;
        return;
    }
    const Rigidbody2D* torso = player->bodyPart.size() > 1 ? player->bodyPart[1].Get() : nullptr;
    Vec2 target =
        (torso ? WorldXY(torso->node) : WorldXY(player->FirstChild())) - Vec2{0, kTargetBelowTorso};
    const StickMan* owner = stickMan.Get();
    const Node* arm = owner ? owner->armToBowParent.Get() : nullptr;
    const Vec2 armBase = arm ? WorldXY(arm) : WorldXY(node);
    const int steps = BowAim::StepsFor(Vec2::Distance(target, armBase));

    const GameController* gc = GameController::instance;
    const bool threeArrows = isTrippleArrowTogether || isTrippleArrowDiscrete;
    const bool twoArrows = isDoubleArrowTogether || isDoubleArrowDiscrete;
    BowAim::Situation situation;
    situation.level = gc ? gc->level : 0;
    situation.easyMisses = situation.level <= kEasyMissLastLevel &&
                           CurrentMode() == Mode::Endless && player->curHp < player->hp;
    situation.arrowsPerShot = threeArrows ? 3 : twoArrows ? 2 : 1;
    situation.isShot = isShot;
    const BowAim::Plan plan = BowAim::PlanShot(target, situation);
    if (plan.random) {
        angleAutoFire = plan.shot.angleAutoFire;
        forceAutoFire = plan.shot.forceAutoFire;
        return;
    }
    target = plan.target;

    // The arrow leaves from its nock on the drawn bow, not from the shoulder: the shot is solved
    // from there, found again for the angle it asks of the bow.
    const float g = ArrowGravity();
    const float dt = Time::fixedDeltaTime;
    const int control = ControlSide();
    Vec2 from = armBase;
    BowAim::Shot shot;
    for (int pass = 0; pass < 3; ++pass) {
        shot = BowAim::ToDraw(BowAim::LaunchVelocity(from, target, steps, g, dt), ratioPerForce,
                              control);
        from = LaunchPointFor(shot.angleAutoFire, shot.forceAutoFire);
    }
    shot =
        BowAim::ToDraw(BowAim::LaunchVelocity(from, target, steps, g, dt), ratioPerForce, control);
    angleAutoFire = shot.angleAutoFire;
    forceAutoFire = shot.forceAutoFire;
}

bool BowScript::Reaches(Vec2 from, Vec2 target, int steps) const {
    if (steps < 1 || ratioPerForce == 0) return false;
    const Vec2 v =
        BowAim::LaunchVelocity(from, target, steps, ArrowGravity(), Time::fixedDeltaTime);
    return std::fabs(v.x) / ratioPerForce <= maxForce &&
           std::fabs(std::atan2(-v.y, std::fabs(v.x))) <= maxAngle * Deg2Rad;
}

Vec3 BowScript::PullToward(Vec2 from, Vec2 target, int steps) const {
    if (steps < 1) steps = BowAim::StepsFor(Vec2::Distance(target, from));
    const Vec2 v =
        BowAim::LaunchVelocity(from, target, steps, ArrowGravity(), Time::fixedDeltaTime);
    // The release sets the horizontal speed from the pull's length and the vertical one from its
    // angle (see FireArrow); undo both. A bow facing right takes its pull mirrored.
    const float force = ratioPerForce != 0 ? std::min(std::fabs(v.x) / ratioPerForce, maxForce) : 0;
    const float limit = maxAngle * Deg2Rad;
    const float theta = std::clamp(std::atan2(-v.y, std::fabs(v.x)), -limit, limit);
    const StickMan* owner = stickMan.Get();
    const float side = owner && owner->dirFire == DirectionFire::Right ? 1.0f : -1.0f;
    return Vec3(-side * force * std::cos(theta), force * std::sin(theta), 0);
}

float BowScript::DifferenceBetweenAngles(float a1, float a2) {
    return std::atan2(std::sin(a1 - a2), std::cos(a1 - a2));
}

// ---- content ----

void BowScript::ReadFields(FieldReader& r, BowScript& b) {
    r.Ref("bowUI", b.bowUI);
    r.Ref("arrowUI", b.arrowUI);
    r.Field("idAnim", b.idAnim);
    r.Field("countKeoCung", b.countKeoCung);
    r.Field("startPos", b.startPos);
    r.Ref("rigid", b.rigid);
    r.Field("diffToLineBow", b.diffToLineBow);
    r.Field("isInitial", b.isInitial);
    r.Field("isRelease", b.isRelease);
    r.Field("isAddItem", b.isAddItem);
    r.Ref("stickMan", b.stickMan);
    r.Field("damage", b.damage);
    r.Field("range", b.range);
    r.Field("radiusBowRotate", b.radiusBowRotate);
    r.Field("ratioForAngleRotateBow", b.ratioForAngleRotateBow);
    r.Field("maxAngle", b.maxAngle);
    r.Ref("centre", b.centre);
    r.Field("ratioPerForce", b.ratioPerForce);
    r.Field("maxForce", b.maxForce);
    r.Ref("hintFire", b.hintFire);
    r.Ref("BowShaft", b.BowShaft);
    r.Ref("armFollow", b.armFollow);
    r.Ref("TopAnchor", b.TopAnchor);
    r.Ref("BottomAnchor", b.BottomAnchor);
    r.Ref("MinDrawAnchor", b.MinDrawAnchor);
    r.Ref("MaxDrawAnchor", b.MaxDrawAnchor);
    r.Ref("Arrow", b.Arrow);
    r.Field("MaxRotationAngleRadians", b.MaxRotationAngleRadians);
    r.Ref("bowStringLineRenderer1", b.bowStringLineRenderer1);
    r.Ref("bowStringLineRenderer2", b.bowStringLineRenderer2);
    r.Ref("audioSource", b.audioSource);
    r.Field("drawingBow", b.drawingBow);
    r.Ref("currentArrow", b.currentArrow);
    r.Ref("currentArrow1", b.currentArrow1);
    r.Ref("currentArrow2", b.currentArrow2);
    r.Field("cooldownTimer", b.cooldownTimer);
    r.Field("angleAutoFire", b.angleAutoFire);
    r.Field("forceAutoFire", b.forceAutoFire);
    r.Field("diffYToTrippleArrow", b.diffYToTrippleArrow);
    r.Field("diffAngleToTrippleArrow", b.diffAngleToTrippleArrow);
    r.Field("isTrippleArrowTogether", b.isTrippleArrowTogether);
    r.Field("isDoubleArrowTogether", b.isDoubleArrowTogether);
    r.Field("isTrippleArrowDiscrete", b.isTrippleArrowDiscrete);
    r.Field("isDoubleArrowDiscrete", b.isDoubleArrowDiscrete);
    r.Field("isFireArrow", b.isFireArrow);
    r.Field("isIceArrow", b.isIceArrow);
    r.Field("isBombArrow", b.isBombArrow);
    r.Field("timeDie", b.timeDie);
    r.Field("timeFreeze", b.timeFreeze);
    r.Field("damageFreeze", b.damageFreeze);
}

KELVO_REGISTER_COMPONENT(BowScript, "BowScript", &BowScript::ReadFields);

}  // namespace kelvo
