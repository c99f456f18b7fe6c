#pragma once
// Templates: node trees described in JSON content, built as fresh copies at run time.
//
//   {
//     "name": "Archer", "tag": "Enemy", "layer": 8, "position": [0, -2], "rotation": 0,
//     "scale": [-1, 1],
//     "components": [ {"type": "Spinner", "speed": 90, "target": "body/head"} ],
//     "children": [
//       {"name": "body", "children": [ {"name": "head"} ]},
//       {"name": "hat", "template": "templates/cap", "position": [0, 1.2]}
//     ]
//   }
//
// Everything is checked at load: an unknown component type, a wrong field or a path that names
// no node makes the load fail with "content/FILE: /json/pointer: what". Paths in fields start at
// the template's root and resolve, per copy, to that copy's own nodes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

struct TemplateNodeDesc;
class TemplateLoader;

class Template {
public:
    /// Loads "templates/arrow" (".json" is added to a name without an extension), cached by name:
    /// every caller gets the same template. Never null; check Ok().
    static TemplatePtr Load(const std::string& name);
    /// A template written inside another content document at `pointer` of `file`, cached by
    /// that place. `value` must live in `doc`.
    static TemplatePtr Embedded(const std::shared_ptr<const nlohmann::json>& doc,
                                const nlohmann::json& value, const std::string& file,
                                const std::string& pointer);
    /// A template from a JSON value made in code (tools, tests); not cached.
    static TemplatePtr FromJson(nlohmann::json value,
                                const std::string& sourceName = "inline template");
    /// A scene file: an array of root nodes (or {"nodes": [...]}); paths in it start with a
    /// root's name. Not cached: each load of the scene reads it afresh.
    static TemplatePtr LoadScene(const std::string& name);
    /// Forgets every cached template (copies already built keep working).
    static void ClearCache();

    /// True once loaded without errors.
    bool Ok() const { return state_ == State::Ok; }
    /// True while its own load is running (only another template that refers back sees this).
    bool IsLoading() const { return state_ == State::Loading; }
    /// The content name ("templates/arrow.json"), or "FILE#POINTER" for an embedded one.
    const std::string& Name() const { return name_; }
    /// Every load error, one "content/FILE: /pointer: what" line each.
    const std::vector<std::string>& Errors() const { return errors_; }

    /// Builds a fresh copy under `parent` (nullptr: a root of the scene being built or the active
    /// one), at a world position and rotation when given, else at the template's own local pose.
    /// Awake and OnEnable run as the copy becomes active, after every reference is set.
    /// A template that failed to load logs its error and returns nullptr.
    Node* Instantiate(Node* parent = nullptr, std::optional<Vec3> position = {},
                      std::optional<float> rotation = {}) const;
    /// Builds every root of a scene template into the scene being built; empty if it failed.
    std::vector<Node*> InstantiateScene() const;
    /// Puts a copy's root back at the template's local position, rotation and scale.
    void ResetRootPose(Node* root) const;

    /// Loader and builder use.
    const TemplateNodeDesc& Desc() const { return *root_; }
    bool IsScene() const { return scene_; }

    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

private:
    friend class TemplateLoader;
    enum class State { Loading, Ok, Failed };
    struct BuildContext;
    struct BuildScope;
    Template(std::string name, std::string file, std::shared_ptr<const nlohmann::json> doc,
             const nlohmann::json* value);
    static std::shared_ptr<Template> Make(std::string name, std::string file,
                                          std::shared_ptr<const nlohmann::json> doc,
                                          const nlohmann::json* value);
    Node* BuildNode(const TemplateNodeDesc& d, Node* parent, BuildScope& scope, BuildContext& ctx,
                    bool holdInactive) const;
    void RunReaders(BuildContext& ctx) const;
    void LogFailure(const char* what) const;

    std::string name_;
    std::string file_;  // "content/..." or the source name, for messages
    std::shared_ptr<const nlohmann::json> doc_;
    const nlohmann::json* value_ = nullptr;
    std::unique_ptr<TemplateNodeDesc> root_;
    State state_ = State::Loading;
    bool scene_ = false;
    std::vector<std::string> errors_;
};

}  // namespace kelvo
