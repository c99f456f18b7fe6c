/*
 * Hands out copies of templates and takes them back for reuse instead of destroying them. Spawn
 * looks for a waiting copy of the same template and has the template build one when there is none;
 * Recycle deactivates a copy and parks it under a hidden root. One map records copies by handle
 * id, the other lists waiting ones by template address, and the two have to change together. A
 * scene unload drops the entries of that scene, a reset drops them all.
 */
#include "platform/content/ObjectPool.h"

#include "platform/Log.h"
#include "platform/Scene.h"

namespace kelvo {

ObjectPool& ObjectPool::Get() {
    // Never deleted, like the engine that holds it.
    static ObjectPool* pool = [] {
        auto* p = new ObjectPool();
        Engine::Get().AddSystem(p);
        return p;
    }();
    return *pool;
}

uint64_t ObjectPool::Key(const Node* node) {
    // Index 1 with generation 2 gives 0x100000002; Prune and OnSceneUnloading split the key the
    // same way to get the handle back.
    HandleId id = node->GetHandleId();
    return uint64_t(id.index) << 32 | id.generation;
}

Node* ObjectPool::Root() {
    Node* r = root_.Get();
    if (r && !r->IsDestroyRequested()) return r;
    r = Node::Create("[ObjectPool]");
    r->SetActive(false);
    root_ = r;
    return r;
}

Node* ObjectPool::TakeWaiting(const TemplatePtr& prefab, Node* parent) {
    auto it = waiting_.find(prefab.get());
    if (it == waiting_.end()) return nullptr;
    auto& nodes = it->second.nodes;
    // Taken from the back, so the copy recycled last goes out first; handles whose node died while
    // waiting are dropped on the way.
    while (!nodes.empty()) {
        Node* n = nodes.back().Get();
        if (!n || n->IsDestroyRequested()) {
            nodes.pop_back();
            continue;
        }
        // A root can only be reused in the scene it waits in; while another scene is being
        // built the copy stays for later and a fresh one is made.
        if (!parent && n->GetScene() != Engine::Get().BuildTarget()) return nullptr;
        nodes.pop_back();
        return n;
    }
    return nullptr;
}

Node* ObjectPool::Spawn(const TemplatePtr& prefab, Node* parent, std::optional<Vec3> position,
                        std::optional<float> rotation) {
    if (!prefab) {
        Log::Error("ObjectPool::Spawn was given no template");
        return nullptr;
    }
    ObjectPool& p = Get();
    if (Node* n = p.TakeWaiting(prefab, parent)) {
        // Cleared before SetActive, so a Recycle called from OnEnable is not ignored as a repeat.
        p.records_[Key(n)].pooled = false;
        n->SetParent(parent);
        prefab->ResetRootPose(n);
        if (position) n->transform.SetPosition(*position);
        if (rotation) n->transform.SetRotation(*rotation);
        n->SetActive(true);
        return n;
    }
    Node* n = prefab->Instantiate(parent, position, rotation);
    if (!n) return nullptr;
    // Both maps refer to the template by its bare address, so holding it here also stops another
    // template from getting that address.
    Waiting& w = p.waiting_[prefab.get()];
    if (!w.prefab) w.prefab = prefab;  // keeps the template alive while its copies are around
    p.records_[Key(n)] = {prefab.get(), false};
    p.Prune();
    // Instantiate leaves the root at the template's own active flag, but a spawned copy has to be
    // active.
    n->SetActive(true);
    return n;
}

void ObjectPool::Recycle(Node* node) {
    if (!node) return;
    ObjectPool& p = Get();
    auto it = p.records_.find(Key(node));
    if (it == p.records_.end()) {
        Destroy(node);
        return;
    }
    // A second entry in the waiting list would let two Spawn calls hand out the same node.
    if (it->second.pooled) return;
    if (node->IsDestroyRequested()) {
        p.records_.erase(it);
        return;
    }
    // Marked first: OnDisable may recycle the same node again, or spawn more.
    it->second.pooled = true;
    // Copied out first, because a Spawn from OnDisable can add a record and invalidate the
    // iterator.
    const Template* prefab = it->second.prefab;
    node->SetActive(false);
    node->SetParent(p.Root());
    p.waiting_[prefab].nodes.emplace_back(node);
}

bool ObjectPool::IsPooled(const Node* node) {
    if (!node) return false;
    ObjectPool& p = Get();
    auto it = p.records_.find(Key(node));
    return it != p.records_.end() && it->second.pooled;
}

bool ObjectPool::IsFromPool(const Node* node) {
    if (!node) return false;
    ObjectPool& p = Get();
    return p.records_.count(Key(node)) > 0;
}

int ObjectPool::PooledCount(const TemplatePtr& prefab) {
    ObjectPool& p = Get();
    auto it = p.waiting_.find(prefab.get());
    if (it == p.waiting_.end()) return 0;
    int count = 0;
    for (auto& h : it->second.nodes)
        if (Node* n = h.Get(); n && !n->IsDestroyRequested()) ++count;
    return count;
}

Node* ObjectPool::PoolRoot() {
    Node* r = Get().root_.Get();
    return r && !r->IsDestroyRequested() ? r : nullptr;
}

void ObjectPool::Prune() {
    if (records_.size() < pruneAt_) return;
    // Copies destroyed instead of recycled leave their record behind; sweep them now and then.
    for (auto it = records_.begin(); it != records_.end();) {
        HandleId id{uint32_t(it->first >> 32), uint32_t(it->first & 0xFFFFFFFFu)};
        if (Handle<Node>(id).IsValid())
            ++it;
        else
            it = records_.erase(it);
    }
    // With 300 records left the next sweep waits for 600, with 100 it waits for 256, so its cost
    // stays spread over many spawns.
    pruneAt_ = std::max<size_t>(256, records_.size() * 2);
}

void ObjectPool::OnSceneUnloading(Scene& scene) {
    // Everything in that scene is about to go: forget it so no handle is kept past its life.
    auto gone = [&](Node* n) { return !n || n->GetScene() == &scene; };
    for (auto it = records_.begin(); it != records_.end();) {
        HandleId id{uint32_t(it->first >> 32), uint32_t(it->first & 0xFFFFFFFFu)};
        if (gone(Handle<Node>(id).Get()))
            it = records_.erase(it);
        else
            ++it;
    }
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        auto& nodes = it->second.nodes;
        std::erase_if(nodes, [&](const Handle<Node>& h) { return gone(h.Get()); });
        // Surviving records still point to the template by bare address, so the entry that owns it
        // stays while one of them names it, even with nothing waiting.
        bool anyOut = false;
        for (auto& [key, rec] : records_)
            if (rec.prefab == it->first) {
                anyOut = true;
                break;
            }
        if (nodes.empty() && !anyOut)
            it = waiting_.erase(it);
        else
            ++it;
    }
    if (gone(root_.Get())) root_.Reset();
}

void ObjectPool::OnReset() {
    records_.clear();
    waiting_.clear();
    root_.Reset();
    pruneAt_ = 256;
}

}  // namespace kelvo
