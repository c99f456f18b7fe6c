/*
 * Looks up nodes by slash-separated path, wakes a scene's tree, and answers SceneManager calls
 * from state held in the Engine singleton. Load calls build nothing here: they check the name or
 * index against the registry and queue an entry in pendingLoads_, so a scene must be registered
 * before it is requested. DontDestroyOnLoad hands ownership of a root from one scene's roots_ to
 * the persistent scene's.
 */
#include "platform/Scene.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace kelvo {

Scene::~Scene() { roots_.clear(); }

Node* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

Node* Scene::FindPath(const std::string& path) const {
    // With "a/b/c" the root is "a" and "b/c" goes to Node::Find; without a slash, npos makes
    // substr take the whole path. Among roots sharing a name, the first wins.
    size_t slash = path.find('/');
    Node* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

namespace {
void ActivateTree(Node* n) {
    if (!n->ActiveInHierarchy()) return;
    n->ActivateComponentsPublic();
    // Indexed, with the size read again on each pass, because an Awake that adds children could
    // invalidate iterators.
    for (size_t i = 0; i < n->Children().size(); ++i) ActivateTree(n->Children()[i].get());
}
}  // namespace

void Scene::Activate() {
    // Set before the walk, so components added during an Awake count as being in a live scene.
    live_ = true;
    // An Awake may move its root to the surviving scene (DontDestroyOnLoad), which shifts the
    // roots after it; walk a copy so none of them misses its Awake.
    std::vector<Handle<Node>> roots;
    roots.reserve(roots_.size());
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Node* n = r.Get()) ActivateTree(n);
}

void SceneManager::Register(const std::string& name, Builder builder) {
    auto& reg = Engine::Get().sceneRegistry_;
    for (auto& e : reg)
        if (e.first == name) {
            // Replacing the builder in place keeps the scene's index unchanged.
            e.second = std::move(builder);
            return;
        }
    reg.emplace_back(name, std::move(builder));
}

int SceneManager::SceneCount() { return int(Engine::Get().sceneRegistry_.size()); }

int SceneManager::IndexOf(const std::string& name) {
    auto& reg = Engine::Get().sceneRegistry_;
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].first == name) return int(i);
    return -1;
}

std::string SceneManager::NameAt(int index) {
    auto& reg = Engine::Get().sceneRegistry_;
    return index >= 0 && size_t(index) < reg.size() ? reg[size_t(index)].first : std::string();
}

void SceneManager::LoadScene(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Error("scene \"", name, "\" is not registered");
        return;
    }
    LoadScene(i);
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("scene index ", index, " is out of range");
        return;
    }
    // No caller receives this operation; the final false sets the entry apart from
    // LoadSceneAsync's true.
    Engine::Get().pendingLoads_.push_back({index, std::make_shared<AsyncOperation>(), nullptr, false});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Error("scene \"", name, "\" is not registered");
        auto op = std::make_shared<AsyncOperation>();
        // Already done, so a caller polling isDone does not wait forever; progress stays 0.
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (index < 0 || index >= SceneCount()) {
        Log::Error("scene index ", index, " is out of range");
        op->isDone = true;
        return op;
    }
    Engine::Get().pendingLoads_.push_back({index, op, nullptr, true});
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    while (node->Parent()) node = node->Parent();
    Engine& e = Engine::Get();
    Scene* from = node->GetScene();
    Scene* to = e.PersistentScene();
    if (from == to || !from) return;
    for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
        if (it->get() == node) {
            // The move must precede the erase, which would otherwise destroy the node. Erasing
            // invalidates the iterator, hence the break.
            to->roots_.push_back(std::move(*it));
            from->roots_.erase(it);
            break;
        }
    node->SetSceneRecursivePublic(to);
}

void SceneManager::ClearRegistry() { Engine::Get().sceneRegistry_.clear(); }

}  // namespace kelvo
