#pragma once
// The shared pool of short-lived copies: arrows, coins, hint dots, texts, effects.
//
//   Node* coin = ObjectPool::Spawn(coinPrefab, Manager::instance->poolTF, position);
//   ...
//   ObjectPool::Recycle(coin);   // hidden and kept; the next Spawn of coinPrefab reuses it
//
// A reused copy keeps the state its components left in it: they reset themselves in OnEnable,
// which runs on every spawn. Pooled copies wait under a hidden root in the scene; a scene unload
// takes them with it.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/content/Template.h"

namespace kelvo {

class ObjectPool : public EngineSystem {
public:
    /// An active copy of `prefab` under `parent` (nullptr: a scene root), at a world position and
    /// rotation when given, else at the template's own local pose. Reuses a recycled copy of the
    /// same template when there is one. nullptr (and an error line) if the template did not load.
    static Node* Spawn(const TemplatePtr& prefab, Node* parent = nullptr,
                       std::optional<Vec3> position = {}, std::optional<float> rotation = {});
    /// Hides a spawned copy (OnDisable runs) and keeps it for reuse. A node that did not come
    /// from the pool is destroyed instead; recycling twice does nothing more.
    static void Recycle(Node* node);
    /// True while `node` waits in the pool.
    static bool IsPooled(const Node* node);
    /// True for a copy made by Spawn, out or waiting.
    static bool IsFromPool(const Node* node);
    /// How many copies of `prefab` wait for reuse.
    static int PooledCount(const TemplatePtr& prefab);
    /// The hidden root pooled copies wait under; nullptr until something was recycled.
    static Node* PoolRoot();

    void OnSceneUnloading(Scene& scene) override;
    void OnReset() override;

private:
    struct Record {
        const Template* prefab = nullptr;
        bool pooled = false;
    };
    struct Waiting {
        TemplatePtr prefab;
        std::vector<Handle<Node>> nodes;
    };
    static ObjectPool& Get();
    static uint64_t Key(const Node* node);
    Node* TakeWaiting(const TemplatePtr& prefab, Node* parent);
    Node* Root();
    void Prune();

    std::unordered_map<uint64_t, Record> records_;
    std::unordered_map<const Template*, Waiting> waiting_;
    Handle<Node> root_;
    size_t pruneAt_ = 256;
};

}  // namespace kelvo
