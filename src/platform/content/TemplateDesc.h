#pragma once
// What a loaded template describes: the node tree with its components and their JSON fields.
// Loader and builder share it; game code never needs it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

struct TemplateComponentDesc {
    const ComponentType* type = nullptr;
    /// The component's object in the template's document ({"type": ..., fields...}).
    const nlohmann::json* object = nullptr;
    std::string pointer;
    bool enabled = true;
};

struct TemplateNodeDesc {
    std::string name = "Node";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    /// Set when this node is a copy of another template; the fields above then hold that
    /// template's root values or this node's overrides, and `components` and `children` are
    /// added to the copy.
    TemplatePtr instanceOf;
    std::vector<TemplateComponentDesc> components;
    std::vector<TemplateNodeDesc> children;
    std::string pointer;
};

/// The child a built copy would find under `name` first (an instance's own children come before
/// the ones added to it, as they are built in that order).
const TemplateNodeDesc* FindChildDesc(const TemplateNodeDesc& node, const std::string& name);
/// The node at `path` from `root`, with the rules of Node::Find; a scene's virtual root is never
/// a node itself.
const TemplateNodeDesc* FindDesc(const TemplateNodeDesc& root, const std::string& path,
                                 bool virtualRoot);
/// Every component type a copy of `node` would carry on that node.
void CollectComponentTypes(const TemplateNodeDesc& node, std::vector<const ComponentType*>& out);

}  // namespace kelvo
