#pragma once
// Scenes: a set of root nodes built from a registered builder (code or content), loaded by index
// or name, at once or in the background with activation held back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace kelvo {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    /// A live scene runs Awake for new components at once; a scene being loaded waits until
    /// it is activated.
    bool IsLive() const { return live_; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    Node* FindRoot(const std::string& name) const;
    /// Node by path from the scene's roots, "root/child".
    Node* FindPath(const std::string& path) const;

private:
    friend class Node;
    friend class Engine;
    friend class SceneManager;
    void Activate();
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

/// Progress of a background scene load.
struct AsyncOperation {
    /// 0..0.9 while loading, 0.9 while activation is held back, 1 once active.
    float progress = 0;
    bool isDone = false;
    /// While false the loaded scene waits at 0.9.
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    /// Registers a scene; its index is the registration order.
    static void Register(const std::string& name, Builder builder);
    static int SceneCount();
    static int IndexOf(const std::string& name);
    /// Name of the scene registered at `index` (empty when out of range).
    static std::string NameAt(int index);
    /// Replaces the active scene at the end of this frame. Unknown names log an error.
    static void LoadScene(const std::string& name);
    static void LoadScene(int index);
    /// Builds the scene over the next frames; it replaces the active scene once
    /// allowSceneActivation is true.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    static Scene* GetActiveScene();
    /// Moves a root node into the scene that survives every load.
    static void DontDestroyOnLoad(Node* node);
    static void ClearRegistry();
};

}  // namespace kelvo
