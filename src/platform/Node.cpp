/*
 * Implements the scene tree: world transforms found by walking up the parents, moves between
 * owning lists, and the life cycle of components. A node owns its children and components, while
 * its links to parent and scene are plain pointers. The effective active flag is cached per node
 * and pushed down the tree by SetActive and SetParent; in a live scene, turning it on wakes and
 * enables components. A component gets Awake first, then OnEnable, then a queued start.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace kelvo {

// ---- Transform ----

Mat23 Transform::WorldMatrix() const {
    Mat23 m = LocalMatrix();
    // Parents multiply from the left, so a point passes through the node's own matrix first and
    // the root's last.
    for (Node* p = node->Parent(); p; p = p->Parent()) m = p->transform.LocalMatrix() * m;
    return m;
}

Mat23 Transform::WorldMatrixInPass(uint64_t pass) const {
    // A new pass number makes the cached matrices stale up the whole parent chain, and siblings
    // then share one parent matrix. A transform changed after it was cached shows only under
    // another number.
    if (worldPass_ != pass) {
        const Node* parent = node->Parent();
        world_ = parent ? parent->transform.WorldMatrixInPass(pass) * LocalMatrix() : LocalMatrix();
        worldPass_ = pass;
    }
    return world_;
}

Transform* Transform::Parent() const { return node->Parent() ? &node->Parent()->transform : nullptr; }

Vec3 Transform::GetPosition() const {
    // The local position is already in the parent's space, so the node's own matrix is not
    // applied.
    Vec2 p = localPosition.xy();
    float z = localPosition.z;
    for (Node* n = node->Parent(); n; n = n->Parent()) {
        p = n->transform.LocalMatrix().Apply(p);
        z += n->transform.localPosition.z;
    }
    return {p, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* parent = Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    // The parent's depth, summed as GetPosition sums it (only its matrix walk is needed here).
    float parentZ = parent->localPosition.z;
    for (Node* n = parent->node->Parent(); n; n = n->Parent())
        parentZ += n->transform.localPosition.z;
    // Under a parent at x 10 with scale 2, world x 16 becomes local (16 - 10) / 2 = 3.
    localPosition = Vec3(parent->WorldMatrix().Inverse().Apply(world.xy()), world.z - parentZ);
}

float Transform::GetRotation() const {
    // A plain sum, not wrapped: 200 under 200 reads as 400. SetRotation subtracts the same sum.
    float r = localRotation;
    for (Node* n = node->Parent(); n; n = n->Parent()) r += n->transform.localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* parent = Parent();
    localRotation = parent ? worldDegrees - parent->GetRotation() : worldDegrees;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a turned
// node sits under an unevenly scaled parent.
Vec2 Transform::LossyScale() const {
    Vec2 s = localScale.xy();
    for (Node* n = node->Parent(); n; n = n->Parent()) {
        s.x *= n->transform.localScale.x;
        s.y *= n->transform.localScale.y;
    }
    return s;
}

// ---- Node ----

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
    // Children and components go with their owner; components first, as they may still look at
    // their children while being deleted.
    components_.clear();
    children_.clear();
}

// The parent or the scene owns the new node; the returned pointer is only borrowed.
Node* Node::Create(std::string name, Node* parent) {
    auto owned = std::make_unique<Node>(std::move(name));
    Node* n = owned.get();
    if (parent) {
        n->parent_ = parent;
        n->scene_ = parent->scene_;
        // A node made under a hidden parent starts out hidden.
        n->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* s = Engine::Get().BuildTarget();
        n->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    return n;
}

void Node::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // refuse to parent under a descendant
    // Read before the move, since all three walk up the old parents.
    Vec3 wp = transform.GetPosition();
    float wr = transform.GetRotation();
    Vec2 ws = transform.LossyScale();

    std::unique_ptr<Node> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Taking the pointer out before the erase keeps the node alive while it changes lists.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    parent_ = newParent;
    ++treeVersion_;
    Scene* target = newParent ? newParent->scene_ : scene_;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        target->roots_.push_back(std::move(self));
    SetSceneRecursive(target);
    if (worldPositionStays) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        // World scale 3 under a parent scale of 2 becomes local 1.5. A parent scale of 0 cannot be
        // divided out, so the world scale is used as it is.
        Vec2 ps = newParent ? newParent->transform.LossyScale() : Vec2{1, 1};
        transform.localScale.x = ps.x != 0 ? ws.x / ps.x : ws.x;
        transform.localScale.y = ps.y != 0 ? ws.y / ps.y : ws.y;
    }
    // Comes last because it can run component hooks, which then find the node in its new place. A
    // root counts as having an active parent.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

// Works from the whole world matrix, where SetParent uses summed angles and multiplied scales, so
// mirroring is carried over too. Rotation and scale cannot express shear, so any skew is lost.
void Node::SetParentKeepingLook(Node* parent) {
    if (parent_ == parent) return;
    const Mat23 world = transform.WorldMatrix();
    const Vec3 position = transform.GetPosition();
    SetParent(parent, false);
    if (parent_ != parent) return;  // refused (a parent under itself)
    const Mat23 local = parent ? parent->transform.WorldMatrix().Inverse() * world : world;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    const float sy = std::sqrt(local.c * local.c + local.d * local.d);
    float radians = std::atan2(local.b, local.a);
    if (local.Determinant() < 0) {
        // The flip is put on x. The first column then points against the rotation, hence the
        // negated arguments: a = -2, b = 0, d = 1 gives scale -2 at 0 degrees, not 2 at 180.
        sx = -sx;
        radians = std::atan2(-local.b, -local.a);
    }
    transform.localRotation = radians * Rad2Deg;
    transform.localScale = {sx, sy, transform.localScale.z};
    // Also brings back the world depth, which the 2D matrix does not hold.
    transform.SetPosition(position);
}

int Node::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = std::move(list[size_t(cur)]);
    list.erase(list.begin() + cur);
    // Clamped after the removal, so in a list of four nodes the last place is index 3.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The children depend on this flag, so if it is unchanged the walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        ActivateComponents();
    else
        DeactivateComponents();
    // Indexed, with the size read each time, because a hook may add children and so invalidate
    // iterators.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void Node::ActivateComponents() {
    // In a scene that is not live only the flag changes; no hook runs.
    if (!scene_ || !scene_->IsLive() || !activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Components added while the node was hidden get their Awake here.
        if (!c->awoken_) c->RunAwake();
        if (!activeInHierarchy_) return;  // Awake hid the node
        if (c->enabled_ && !c->IsDestroyRequested()) c->RunEnable();
    }
}

void Node::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->RunDisable();
        // Hidden objects stop their routines, like pooled objects going back to the pool.
        c->StopAllCoroutines();
    }
}

Component* Node::AddComponentObject(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node = this;
    raw->transform = &transform;
    components_.push_back(std::move(c));
    // By now the links are set and the node owns the component, so Awake can use both.
    Engine::Get().RegisterComponent(raw);
    if (activeInHierarchy_ && scene_ && scene_->IsLive()) {
        raw->RunAwake();
        // Checked again, since Awake may have disabled the component, hidden the node or requested
        // destruction.
        if (raw->enabled_ && activeInHierarchy_ && !raw->IsDestroyRequested()) raw->RunEnable();
    }
    return raw;
}

// Follows names split at '/', taking the first match at each level without trying later namesakes.
// Empty parts are skipped, so "a//b" finds the same node as "a/b".
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Node* next = nullptr;
            for (auto& c : cur->children_)
                if (c->name == part) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Only an empty path yields this node itself; "/" yields null.
    return cur == this ? (path.empty() ? const_cast<Node*>(this) : nullptr) : const_cast<Node*>(cur);
}

// Direct children come first, then each child's subtree in full, so a deep match under the first
// child wins over a shallower one under the second.
Node* Node::FindDeep(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    for (auto& c : children_)
        if (Node* n = c->FindDeep(childName)) return n;
    return nullptr;
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void Destroy(Object* object) {
    if (object) Engine::Get().RequestDestroy(object);
}

void Destroy(Object* object, float seconds) {
    if (object) Engine::Get().DestroyAfter(object, seconds);
}

// ---- Component ----

Component::~Component() { Engine::Get().Routines().StopAll(GetHandleId()); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or on a hidden node only the flag is stored; activation reads it later.
    if (!node || !node->ActiveInHierarchy() || !awoken_) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Filed under the component's handle id, so its routines can be stopped together.
    return Engine::Get().Routines().Start(GetHandleId(), std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().Routines().Stop(id); }

void Component::StopAllCoroutines() { Engine::Get().Routines().StopAll(GetHandleId()); }

void Component::RunAwake() {
    // Set before the hook, so hiding and showing the node inside Awake does not run Awake again.
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    // Pairs the two hooks: a repeated enable does nothing until RunDisable has cleared the flag.
    if (enabledCalled_) return;
    enabledCalled_ = true;
    OnEnable();
    // Requested on every enable until started_ is set, which covers a component hidden before its
    // start.
    if (!started_) Engine::Get().QueueStart(this);
}

void Component::RunDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

}  // namespace kelvo
