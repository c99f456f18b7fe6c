#pragma once
// Scene nodes: a tree of named objects with a transform, an active flag and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace kelvo {

class Component;
class Node;
class Scene;

/// Local position, rotation (degrees about the view axis) and scale of a node, with the world
/// helpers. World rotation is the parent's world rotation plus the local one; positions and
/// drawing use the full matrix, so a parent with x scale -1 mirrors everything under it.
class Transform {
public:
    explicit Transform(Node* owner) : node(owner) {}
    Vec3 localPosition{0, 0, 0};
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    Node* const node;

    Mat23 LocalMatrix() const {
        // Every world matrix walks its parents each time it is asked for, many times a step:
        // the turn's sine and cosine are kept until the rotation changes.
        if (localRotation != cachedRotation_) {
            const float r = localRotation * Deg2Rad;
            cachedCos_ = std::cos(r);
            cachedSin_ = std::sin(r);
            cachedRotation_ = localRotation;
        }
        const Vec2 s = localScale.xy();
        return {cachedCos_ * s.x, cachedSin_ * s.x, -cachedSin_ * s.y, cachedCos_ * s.y,
                localPosition.x, localPosition.y};
    }
    /// Full local-to-world matrix (walks up the parents).
    Mat23 WorldMatrix() const;
    /// A number no pass has had yet, for WorldMatrixInPass.
    static uint64_t NewPass() { return ++lastPass_; }
    /// The world matrix, worked out at most once per pass for this node and each parent: for
    /// a walk over many nodes of the same trees while nothing moves (the physics bringing its
    /// bodies up to date). Start a pass with NewPass; any move of a node ends it.
    Mat23 WorldMatrixInPass(uint64_t pass) const;
    Vec3 GetPosition() const;
    /// Stores the local position that puts the node at this world point.
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, GetPosition().z)); }
    float GetRotation() const;
    /// Stores the local rotation that gives this world rotation.
    void SetRotation(float worldDegrees);
    /// Magnitude of the world scale per axis, signed by mirroring.
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const { return WorldMatrix().ApplyVector(local); }
    Transform* Parent() const;

private:
    static inline uint64_t lastPass_ = 0;
    mutable uint64_t worldPass_ = 0;
    mutable Mat23 world_;
    mutable float cachedRotation_ = 0;
    mutable float cachedCos_ = 1;
    mutable float cachedSin_ = 0;
};

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    /// Creates a node under `parent`, or as a root of the active scene.
    static Node* Create(std::string name, Node* parent = nullptr);

    Node* Parent() const { return parent_; }
    /// Changes whenever any node gets another parent: lets lookups up the tree keep their answer.
    static uint64_t TreeVersion() { return treeVersion_; }
    Scene* GetScene() const { return scene_; }
    int ChildCount() const { return int(children_.size()); }
    Node* GetChild(int i) const { return children_[size_t(i)].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    /// Moves under a new parent (nullptr: a root of this node's scene); keeps the world pose when
    /// `worldPositionStays`.
    void SetParent(Node* parent, bool worldPositionStays = false);
    /// Moves under a new parent (nullptr: a root) so that it is drawn exactly as before: the whole
    /// world matrix is kept, mirroring included (keeping only the world rotation would flip a
    /// child moved under a mirrored parent).
    void SetParentKeepingLook(Node* parent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the node; components get OnEnable/OnDisable as their active state changes.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Descendant by relative path "a/b/c" (direct children at each step); nullptr if absent.
    Node* Find(const std::string& path) const;
    /// First descendant with this name, depth first (the node itself excluded).
    Node* FindDeep(const std::string& childName) const;
    /// Path from the scene root, "root/child/leaf".
    std::string Path() const;

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Adds an already built component (the template loader uses this).
    Component* AddComponentObject(std::unique_ptr<Component> c);

    /// Engine use: runs Awake/OnEnable of components not yet activated (scene activation).
    void ActivateComponentsPublic() { ActivateComponents(); }
    void SetSceneRecursivePublic(Scene* s) { SetSceneRecursive(s); }

private:
    friend class Engine;
    friend class Scene;
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* s);
    void ActivateComponents();
    void DeactivateComponents();

    static inline uint64_t treeVersion_ = 0;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

/// Queues the object for deletion at the end of the frame; destroying twice is harmless.
void Destroy(Object* object);
/// Destroys after `seconds` of game time.
void Destroy(Object* object, float seconds);

}  // namespace kelvo

#include "platform/Component.h"

namespace kelvo {

// Inline: the frame loop and the physics ask it of every component many times a step.
inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && node && node->ActiveInHierarchy();
}

template <class T>
T* Node::AddComponent() {
    return static_cast<T*>(AddComponentObject(std::make_unique<T>()));
}

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_)
        for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace kelvo
