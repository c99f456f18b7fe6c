/*
 * Searches the parsed JSON behind a template's root components, building no node.
 */
#include "platform/content/TemplateFields.h"

#include "platform/content/TemplateDesc.h"

namespace kelvo {

std::string TemplateRootText(const TemplatePtr& t, const char* type, const char* field) {
    if (!t || !t->Ok()) return {};
    for (const TemplateComponentDesc& c : t->Desc().components) {
        if (!c.type || c.type->name != type || !c.object) continue;
        const auto it = c.object->find(field);
        // A missing or non-string field lets the search go on to later components of that type.
        if (it != c.object->end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

}  // namespace kelvo
