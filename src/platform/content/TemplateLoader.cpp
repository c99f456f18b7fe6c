/*
 * Loads a template in two passes over its JSON. ParseNode first builds the whole tree of
 * descriptions, loading the templates it refers to on the way; CheckFields then runs the
 * components' readers against that tree. The second pass needs the finished tree, as a path may
 * name a node that comes later in the document, and it is skipped when the first found errors.
 * Problems are gathered in the target's error list, exceptions included, and Finish turns that
 * list into the target's state.
 */
#include "platform/content/TemplateLoader.h"

#include <exception>

#include "platform/content/Content.h"
#include "platform/content/Template.h"

namespace kelvo {

namespace {

// Paths are checked against the description: the node must exist, and a component reference
// must find a component whose class fits the field.
class CheckScope : public FieldScope {
public:
    // Keeps a reference to `root`, so the description must outlive the scope and stay where it is
    // while the scope is in use.
    CheckScope(const TemplateNodeDesc& root, bool virtualRoot)
        : root_(root), virtualRoot_(virtualRoot) {}
    bool Checking() const override { return true; }
    bool HasNode(const std::string& path) const override {
        return FindDesc(root_, path, virtualRoot_) != nullptr;
    }
    bool HasComponent(const std::string& path, const std::string& typeName,
                      ComponentTest test) const override {
        const TemplateNodeDesc* d = FindDesc(root_, path, virtualRoot_);
        if (!d) return false;
        std::vector<const ComponentType*> types;
        CollectComponentTypes(*d, types);
        for (const ComponentType* t : types) {
            // An empty type name accepts a component of whatever type, leaving the decision to
            // `test`.
            if (!typeName.empty() && t->name != typeName) continue;
            // The class is only known by making one; this runs at load, never per copy.
            std::unique_ptr<Component> probe = t->create();
            if (test(probe.get())) return true;
        }
        return false;
    }
    // During a load there are descriptions but no built nodes, so there is nothing to hand out;
    // HasNode and HasComponent answer for a path instead.
    Node* NodeAt(const std::string&) const override { return nullptr; }

private:
    const TemplateNodeDesc& root_;
    bool virtualRoot_;
};

}  // namespace

void TemplateLoader::Error(const std::string& pointer, const std::string& message) {
    t_.errors_.push_back(Content::Where(t_.file_, pointer, message));
}

// Until this runs the state stays Loading, which is how ParseInstance notices a template that
// contains itself. Each way out of a load therefore has to end here, the early return in LoadScene
// included.
void TemplateLoader::Finish() {
    t_.state_ = t_.errors_.empty() ? Template::State::Ok : Template::State::Failed;
}

void TemplateLoader::LoadNode(const std::string& defaultName) {
    t_.root_ = std::make_unique<TemplateNodeDesc>();
    try {
        ParseNode(*t_.value_, "", *t_.root_, defaultName);
        // With a node or component missing after a parse error, good paths to it would be reported
        // as well, so fields are checked on a complete tree or not at all.
        if (t_.errors_.empty()) CheckFields(*t_.root_, CheckScope(*t_.root_, false));
    } catch (const std::exception& e) {
        Error("", std::string("cannot be read: ") + e.what());
    }
    Finish();
}

// The scene's roots become children of one nameless description that is no node itself. CheckScope
// is told so, and a path such as "Archer/body" then starts at a root's name.
void TemplateLoader::LoadScene() {
    t_.scene_ = true;
    t_.root_ = std::make_unique<TemplateNodeDesc>();
    t_.root_->name = "";
    try {
        const nlohmann::json& v = *t_.value_;
        const nlohmann::json* list = &v;
        std::string base;
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it)
                if (it.key() != "nodes")
                    Error(Content::Pointer("", it.key()),
                          "unknown scene field \"" + it.key() + "\"");
            auto nodes = v.find("nodes");
            if (nodes == v.end()) {
                Error("", "a scene needs \"nodes\": [...]");
                Finish();
                return;
            }
            list = &*nodes;
            // Keeps error pointers true to the document: the first root is "/nodes/0" in the
            // object form and "/0" in a bare array.
            base = "/nodes";
        }
        if (!list->is_array()) {
            Error(base, std::string("expected an array of nodes, got ") + Content::KindOf(*list));
        } else {
            // Sized once before parsing, because ParseNode fills each child through a reference
            // that a growing vector would leave dangling.
            t_.root_->children.resize(list->size());
            for (size_t i = 0; i < list->size(); ++i)
                ParseNode((*list)[i], Content::Pointer(base, i), t_.root_->children[i], "Node");
        }
        if (t_.errors_.empty()) CheckFields(*t_.root_, CheckScope(*t_.root_, true));
    } catch (const std::exception& e) {
        Error("", std::string("cannot be read: ") + e.what());
    }
    Finish();
}

void TemplateLoader::ParseNode(const nlohmann::json& v, const std::string& pointer,
                               TemplateNodeDesc& out, const std::string& defaultName) {
    out.pointer = pointer;
    out.name = defaultName;
    if (!v.is_object()) {
        Error(pointer, std::string("expected a node object, got ") + Content::KindOf(v));
        return;
    }
    // The template comes first wherever it stands in the object, since ParseInstance overwrites
    // the node's fields. Read later, it would undo this node's own values: with a template on
    // layer 3 and "layer": 8 here, the result must be 8.
    if (auto ref = v.find("template"); ref != v.end())
        ParseInstance(*ref, Content::Pointer(pointer, "template"), out);

    // The node fields read below are plain values without paths, so this scope is there just
    // because the reader needs one.
    CheckScope none(out, false);
    // The reader reports fields nobody asked for. "template" was handled above without it, so it
    // is asked for once more and the result dropped.
    FieldReader r(v, t_.file_, pointer, none, t_.errors_, t_.doc_);
    (void)r.Raw("template");
    r.Field("name", out.name);
    if (out.name.find('/') != std::string::npos)
        r.Fail("name", "a node name cannot hold '/', paths could not reach it");
    r.Field("tag", out.tag);
    r.Field("active", out.active);
    if (r.Has("layer")) {
        // Read into a copy so that a value out of range, such as 32, is reported without reaching
        // the description.
        int layer = out.layer;
        r.Field("layer", layer);
        if (layer < 0 || layer > 31)
            r.Fail("layer", "layers are 0..31, got " + std::to_string(layer));
        else
            out.layer = layer;
    }
    r.Field("position", out.position);
    r.Field("rotation", out.rotation);
    if (const nlohmann::json* s = r.Raw("scale")) {
        std::string where = Content::Pointer(pointer, "scale");
        if (s->is_number()) {
            // One number scales x and y alike and leaves depth at 1: 2 gives (2, 2, 1).
            float k = s->get<float>();
            out.scale = {k, k, 1};
        } else {
            // Starts from 1 rather than from the scale taken over from an instanced template: a
            // scale written here replaces the whole of it, and z is 1 when it is left out.
            Vec3 scale{1, 1, 1};
            r.Convert(*s, scale, where);
            if (s->is_array() && s->size() == 2) scale.z = 1;  // [x, y] leaves depth alone
            if (s->is_object() && !s->contains("z")) scale.z = 1;
            out.scale = scale;
        }
    }
    if (const nlohmann::json* comps = r.Raw("components"))
        ParseComponents(*comps, Content::Pointer(pointer, "components"), out);
    if (const nlohmann::json* kids = r.Raw("children")) {
        std::string where = Content::Pointer(pointer, "children");
        if (!kids->is_array()) {
            Error(where, std::string("expected an array of nodes, got ") + Content::KindOf(*kids));
        } else {
            out.children.resize(kids->size());
            for (size_t i = 0; i < kids->size(); ++i)
                ParseNode((*kids)[i], Content::Pointer(where, i), out.children[i], "Node");
        }
    }
    // Has to come after all the reads above, or fields not yet asked for would count as unknown.
    r.CheckUnknownFields("a node", {});
}

void TemplateLoader::ParseInstance(const nlohmann::json& ref, const std::string& pointer,
                                   TemplateNodeDesc& out) {
    TemplatePtr inner;
    // A name goes through the cache of content files; an object is a template written in place and
    // shares this document. Other kinds of value leave `inner` null and are reported below.
    if (ref.is_string())
        inner = Template::Load(ref.get_ref<const std::string&>());
    else if (ref.is_object())
        inner = Template::Embedded(t_.doc_, ref, t_.file_, pointer);
    if (!inner) {
        Error(pointer, std::string("expected a template name, got ") + Content::KindOf(ref));
        return;
    }
    // Must be tested before Ok(), which is false during a load too: a template still loading may
    // have no errors yet, and Errors().front() below needs one. If a refers to b and b back to a,
    // b fails here, and a then fails because b did not load.
    if (inner->IsLoading()) {
        Error(pointer, "template \"" + inner->Name() + "\" contains itself");
        return;
    }
    if (!inner->Ok()) {
        Error(pointer,
              "template \"" + inner->Name() + "\" did not load (" + inner->Errors().front() + ")");
        return;
    }
    // The root's values are copied so that ParseNode can read this node's overrides on top. Its
    // components and children are not: they stay in the inner template, which `instanceOf` keeps
    // alive, and lookups reach them through it.
    const TemplateNodeDesc& d = inner->Desc();
    out.instanceOf = inner;
    out.name = d.name;
    out.tag = d.tag;
    out.layer = d.layer;
    out.active = d.active;
    out.position = d.position;
    out.rotation = d.rotation;
    out.scale = d.scale;
}

void TemplateLoader::ParseComponents(const nlohmann::json& list, const std::string& pointer,
                                     TemplateNodeDesc& out) {
    if (!list.is_array()) {
        Error(pointer,
              std::string("expected an array of components, got ") + Content::KindOf(list));
        return;
    }
    // A bad entry is reported and left out while the loop goes on, so one load can list the faults
    // of several components.
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& c = list[i];
        std::string where = Content::Pointer(pointer, i);
        if (!c.is_object()) {
            Error(where, std::string("expected a component object, got ") + Content::KindOf(c));
            continue;
        }
        auto type = c.find("type");
        if (type == c.end()) {
            Error(where, "a component needs a \"type\"");
            continue;
        }
        if (!type->is_string()) {
            Error(where + "/type", std::string("expected a string, got ") + Content::KindOf(*type));
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        TemplateComponentDesc desc;
        desc.type = ComponentRegistry::Find(typeName);
        if (!desc.type) {
            Error(where + "/type", "unknown component type \"" + typeName + "\"");
            continue;
        }
        if (auto en = c.find("enabled"); en != c.end()) {
            if (!en->is_boolean()) {
                Error(where + "/enabled",
                      std::string("expected a boolean, got ") + Content::KindOf(*en));
                continue;
            }
            desc.enabled = en->get<bool>();
        }
        // Points into the JSON document rather than copying it; the template holds that document
        // through `doc_`, so the pointer lasts as long as the description.
        desc.object = &c;
        desc.pointer = where;
        out.components.push_back(std::move(desc));
    }
}

// Does not descend into `instanceOf`: that template was checked by its own load, against its own
// root. The same scope is passed down to the children, because paths start at the template's root
// and not at the node that carries the component.
void TemplateLoader::CheckFields(const TemplateNodeDesc& node, const FieldScope& scope) {
    for (const TemplateComponentDesc& c : node.components) {
        std::unique_ptr<Component> scratch = c.type->create();
        scratch->typeName = c.type->name;
        FieldReader r(*c.object, t_.file_, c.pointer, scope, t_.errors_, t_.doc_);
        // Caught per component, so a reader that throws does not keep the remaining components
        // from being checked.
        try {
            c.type->read(r, *scratch);
        } catch (const std::exception& e) {
            Error(c.pointer, "reading " + c.type->name + " failed: " + e.what());
        }
        // "type" and "enabled" were read by ParseComponents, not by this reader, and have to be
        // named as known.
        r.CheckUnknownFields(c.type->name, {"type", "enabled"});
    }
    for (const TemplateNodeDesc& child : node.children) CheckFields(child, scope);
}

}  // namespace kelvo
