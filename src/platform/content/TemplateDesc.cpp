/*
 * Looks nodes and component types up in a template's description, going through `instanceOf` so
 * that a node answers for the template it copies as well as for what was added to it.
 */
#include "platform/content/TemplateDesc.h"

#include "platform/content/Template.h"

namespace kelvo {

const TemplateNodeDesc* FindChildDesc(const TemplateNodeDesc& node, const std::string& name) {
    if (node.instanceOf)
        if (const TemplateNodeDesc* c = FindChildDesc(node.instanceOf->Desc(), name)) return c;
    for (const TemplateNodeDesc& c : node.children)
        if (c.name == name) return &c;
    return nullptr;
}

const TemplateNodeDesc* FindDesc(const TemplateNodeDesc& root, const std::string& path,
                                 bool virtualRoot) {
    const TemplateNodeDesc* cur = &root;
    bool stepped = false;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are passed over, so "/body//head" reaches the same node as "body/head".
        if (!part.empty()) {
            cur = FindChildDesc(*cur, part);
            stepped = true;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // No step was taken: the empty path names the root itself, unless that root is virtual, while
    // "/" has no named part and finds nothing.
    if (!stepped) return (path.empty() && !virtualRoot) ? &root : nullptr;  // as Node::Find does
    return cur;
}

void CollectComponentTypes(const TemplateNodeDesc& node, std::vector<const ComponentType*>& out) {
    if (node.instanceOf) CollectComponentTypes(node.instanceOf->Desc(), out);
    for (const TemplateComponentDesc& c : node.components) out.push_back(c.type);
}

}  // namespace kelvo
