#pragma once
// Turns a template's JSON into its description and checks it: node fields, component types, and
// every component's fields through its registered reader run on a scratch copy.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/FieldReader.h"
#include "platform/content/TemplateDesc.h"

namespace kelvo {

class Template;

class TemplateLoader {
public:
    explicit TemplateLoader(Template& target) : t_(target) {}
    /// Reads a node template from the target's value and checks it; sets the target's state.
    void LoadNode(const std::string& defaultName);
    /// Reads a scene: an array of roots, or {"nodes": [...]}.
    void LoadScene();

private:
    void ParseNode(const nlohmann::json& v, const std::string& pointer, TemplateNodeDesc& out,
                   const std::string& defaultName);
    void ParseInstance(const nlohmann::json& ref, const std::string& pointer,
                       TemplateNodeDesc& out);
    void ParseComponents(const nlohmann::json& list, const std::string& pointer,
                         TemplateNodeDesc& out);
    void CheckFields(const TemplateNodeDesc& node, const FieldScope& scope);
    void Finish();
    void Error(const std::string& pointer, const std::string& message);

    Template& t_;
};

}  // namespace kelvo
