/*
 * Turns JSON content into shared templates and builds live node trees from them. The loading
 * functions create a Template and let TemplateLoader fill it; problems are kept in the template as
 * errors, so callers get an object even when loading fails. Building takes two passes: BuildNode
 * creates the nodes and components and queues one read per component, then RunReaders fills their
 * fields and references once the whole tree exists. Roots are held inactive until both passes are
 * done. Named and embedded templates share a cache that is emptied when the content generation
 * changes.
 */
#include "platform/content/Template.h"

#include <deque>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/content/TemplateDesc.h"
#include "platform/content/TemplateLoader.h"

namespace kelvo {

namespace {

struct TemplateCache {
    uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<Template>> byName;
    // Embedded templates are keyed by their JSON value; the entry keeps the document alive, so
    // the address cannot be reused while it is cached.
    std::unordered_map<const nlohmann::json*, std::shared_ptr<Template>> byValue;
};

TemplateCache& Cache() {
    static auto* cache = new TemplateCache();
    uint64_t now = Content::Generation();
    // Checked on each access, so no caller gets an entry from an older generation. Templates still
    // held elsewhere live on through their shared pointers.
    if (cache->generation != now) {
        // The content was re-read or moved: templates built on the old documents are stale.
        cache->byName.clear();
        cache->byValue.clear();
        cache->generation = now;
    }
    return *cache;
}

// "templates/arrow" and "templates/arrow.json" name the same file.
std::string WithJsonExtension(const std::string& clean) {
    size_t slash = clean.rfind('/');
    // The dot counts only after the last slash: "v1.2/arrow" becomes "v1.2/arrow.json", while
    // "templates/arrow.v2" is taken as complete.
    size_t dot = clean.rfind('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? clean : clean + ".json";
}

std::string Stem(const std::string& clean) {
    size_t slash = clean.rfind('/');
    std::string base = slash == std::string::npos ? clean : clean.substr(slash + 1);
    size_t dot = base.rfind('.');
    // "templates/arrow.json" gives "arrow"; a leading dot is part of the name, so ".arrow" stays
    // whole.
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

}  // namespace

// While a copy is built, paths resolve against that copy's nodes (or the scene's new roots).
struct Template::BuildScope : FieldScope {
    // At most one of these two is set: BuildNode fills root with the first node built in this
    // scope, unless sceneRoots already marks it as a scene.
    Node* root = nullptr;
    const std::vector<Node*>* sceneRoots = nullptr;

    bool Checking() const override { return false; }
    bool HasNode(const std::string&) const override { return false; }
    bool HasComponent(const std::string&, const std::string&, ComponentTest) const override {
        return false;
    }
    // The same walk as FindDesc, so a path that passed the load check finds its node.
    Node* NodeAt(const std::string& path) const override {
        Node* cur = root;
        bool stepped = false;
        size_t start = 0;
        // The bound includes path.size() so that an empty path or a trailing slash yields one last
        // empty part. Empty parts are skipped: "body//head/" steps to "body", then "head". The
        // first match wins among siblings with the same name.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string_view part(path.data() + start,
                                  (slash == std::string::npos ? path.size() : slash) - start);
            if (!part.empty()) {
                Node* next = nullptr;
                // In a scene there is no single root to start from, so the first step picks one of
                // the scene's roots by name and later steps go through children.
                if (!stepped && sceneRoots) {
                    for (Node* r : *sceneRoots)
                        if (r->name == part) {
                            next = r;
                            break;
                        }
                } else {
                    for (auto& c : cur->Children())
                        if (c->name == part) {
                            next = c.get();
                            break;
                        }
                }
                stepped = true;
                cur = next;
                if (!cur) return nullptr;
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // No step was taken: an empty path means the copy's root, but a path of slashes alone, or
        // an empty path in a scene, finds nothing.
        if (!stepped) return (path.empty() && !sceneRoots) ? root : nullptr;
        return cur;
    }
};

// State of one build, shared by nested instances. Each queued read remembers the template it came
// from and the scope its paths start in, because an instance inside a copy has its own file and
// its own root.
struct Template::BuildContext {
    struct PendingRead {
        Component* component;
        const TemplateComponentDesc* desc;
        const Template* owner;
        const BuildScope* scope;
    };
    std::deque<BuildScope> scopes;  // a deque: scopes are referenced while more are added
    std::vector<PendingRead> reads;
};

Template::Template(std::string name, std::string file, std::shared_ptr<const nlohmann::json> doc,
                   const nlohmann::json* value)
    : name_(std::move(name)), file_(std::move(file)), doc_(std::move(doc)), value_(value) {}

Template::~Template() = default;

std::shared_ptr<Template> Template::Make(std::string name, std::string file,
                                         std::shared_ptr<const nlohmann::json> doc,
                                         const nlohmann::json* value) {
    return std::shared_ptr<Template>(
        new Template(std::move(name), std::move(file), std::move(doc), value));
}

TemplatePtr Template::Load(const std::string& name) {
    std::string clean, error;
    if (!Content::Normalize(name, clean, error)) {
        auto t = Make(name, name, nullptr, nullptr);
        t->errors_.push_back(error);
        t->state_ = State::Failed;
        return t;
    }
    clean = WithJsonExtension(clean);
    TemplateCache& cache = Cache();
    // A failed template is cached too, so asking again returns the same errors without reading the
    // file again until the cache is cleared.
    if (auto it = cache.byName.find(clean); it != cache.byName.end()) return it->second;

    ContentJson json = Content::ReadJson(clean);
    auto t = Make(clean, Content::DisplayName(clean), json.doc, json.doc.get());
    // Cached before it is read, so a template that refers back to this one finds it loading.
    cache.byName[clean] = t;
    if (!json) {
        t->errors_.push_back(json.error);
        t->state_ = State::Failed;
        return t;
    }
    TemplateLoader(*t).LoadNode(Stem(clean));
    return t;
}

TemplatePtr Template::Embedded(const std::shared_ptr<const nlohmann::json>& doc,
                               const nlohmann::json& value, const std::string& file,
                               const std::string& pointer) {
    TemplateCache& cache = Cache();
    // The value has to lie inside doc, since doc is what keeps its address valid for as long as
    // the entry exists.
    if (auto it = cache.byValue.find(&value); it != cache.byValue.end()) return it->second;
    auto t = Make(file + "#" + pointer, file, doc, &value);
    cache.byValue[&value] = t;
    TemplateLoader(*t).LoadNode("Node");
    return t;
}

TemplatePtr Template::FromJson(nlohmann::json value, const std::string& sourceName) {
    // The value moves into a document of its own, which the template then owns. Nothing is cached,
    // so each call makes a new template.
    auto doc = std::make_shared<const nlohmann::json>(std::move(value));
    auto t = Make(sourceName, sourceName, doc, doc.get());
    TemplateLoader(*t).LoadNode("Node");
    return t;
}

TemplatePtr Template::LoadScene(const std::string& name) {
    std::string clean, error;
    if (!Content::Normalize(name, clean, error)) {
        auto t = Make(name, name, nullptr, nullptr);
        // The failure paths return before the loader runs, so they mark the template as a scene
        // themselves.
        t->scene_ = true;
        t->errors_.push_back(error);
        t->state_ = State::Failed;
        return t;
    }
    clean = WithJsonExtension(clean);
    ContentJson json = Content::ReadJson(clean);
    auto t = Make(clean, Content::DisplayName(clean), json.doc, json.doc.get());
    if (!json) {
        t->scene_ = true;
        t->errors_.push_back(json.error);
        t->state_ = State::Failed;
        return t;
    }
    TemplateLoader(*t).LoadScene();
    return t;
}

void Template::ClearCache() {
    TemplateCache& cache = Cache();
    cache.byName.clear();
    cache.byValue.clear();
}

void Template::LogFailure(const char* what) const {
    if (errors_.empty()) {
        Log::Error(what, " \"", name_, "\": it is still loading");
        return;
    }
    // Only the first error is printed: three errors end in " (and 2 more)".
    std::string more =
        errors_.size() > 1 ? " (and " + std::to_string(errors_.size() - 1) + " more)" : "";
    Log::Error(what, " \"", name_, "\": ", errors_.front(), more);
}

// Builds d and everything below it, and queues the reads without running them. With holdInactive
// the node stays hidden whatever d says, and the caller has to activate it after RunReaders.
Node* Template::BuildNode(const TemplateNodeDesc& d, Node* parent, BuildScope& scope,
                          BuildContext& ctx, bool holdInactive) const {
    Node* n;
    if (d.instanceOf) {
        const Template& inner = *d.instanceOf;
        // The inner template gets a fresh scope, so its paths start at its own root and not at the
        // outer copy's.
        BuildScope& innerScope = ctx.scopes.emplace_back();
        n = inner.BuildNode(*inner.root_, parent, innerScope, ctx, holdInactive);
        // The instance's own values replace those of the inner root. Components and children
        // listed on the instance are added below, on top of the inner ones, and resolve in the
        // outer scope.
        n->name = d.name;
        n->tag = d.tag;
        n->layer = d.layer;
        n->transform.localPosition = d.position;
        n->transform.localRotation = d.rotation;
        n->transform.localScale = d.scale;
        if (!holdInactive) n->SetActive(d.active);
    } else {
        n = Node::Create(d.name, parent);
        n->tag = d.tag;
        n->layer = d.layer;
        n->transform.localPosition = d.position;
        n->transform.localRotation = d.rotation;
        n->transform.localScale = d.scale;
        // The copy's root stays hidden until every reference is set, so no Awake sees a
        // half-built copy.
        if (holdInactive || !d.active) n->SetActive(false);
    }
    // Set before the children are built, so the first node keeps the role. If that node is itself
    // an instance, the inner and outer scopes share it as root.
    if (!scope.root && !scope.sceneRoots) scope.root = n;
    for (const TemplateComponentDesc& cd : d.components) {
        std::unique_ptr<Component> c = cd.type->create();
        c->typeName = cd.type->name;
        if (!cd.enabled) c->SetEnabled(false);
        Component* raw = n->AddComponentObject(std::move(c));
        ctx.reads.push_back({raw, &cd, this, &scope});
    }
    for (const TemplateNodeDesc& child : d.children) BuildNode(child, n, scope, ctx, false);
    return n;
}

void Template::RunReaders(BuildContext& ctx) const {
    std::vector<std::string> errors;
    // Runs only after every node and component exists, so a reference may point to a node built
    // later than the component that holds it.
    for (auto& r : ctx.reads) {
        FieldReader reader(*r.desc->object, r.owner->file_, r.desc->pointer, *r.scope, errors,
                           r.owner->doc_);
        try {
            r.desc->type->read(reader, *r.component);
        } catch (const std::exception& e) {
            errors.push_back(
                Content::Where(r.owner->file_, r.desc->pointer,
                               "reading " + r.desc->type->name + " failed: " + e.what()));
        }
    }
    for (const std::string& e : errors) Log::Error(e);
}

Node* Template::Instantiate(Node* parent, std::optional<Vec3> position,
                            std::optional<float> rotation) const {
    if (!Ok() || scene_) {
        LogFailure(scene_ ? "cannot copy the scene template" : "cannot build a copy of template");
        return nullptr;
    }
    BuildContext ctx;
    BuildScope& scope = ctx.scopes.emplace_back();
    Node* root = BuildNode(*root_, parent, scope, ctx, true);
    // Placed before the root is activated, so Awake and OnEnable already see the final position.
    if (position) root->transform.SetPosition(*position);
    if (rotation) root->transform.SetRotation(*rotation);
    RunReaders(ctx);
    root->SetActive(root_->active);
    return root;
}

std::vector<Node*> Template::InstantiateScene() const {
    if (!Ok() || !scene_) {
        LogFailure("cannot build the scene");
        return {};
    }
    BuildContext ctx;
    std::vector<Node*> roots;
    BuildScope& scope = ctx.scopes.emplace_back();
    // The scope points at the vector while it is still filling; that works because paths are
    // looked up only in RunReaders, when all the roots are in it.
    scope.sceneRoots = &roots;
    for (const TemplateNodeDesc& d : root_->children)
        roots.push_back(BuildNode(d, nullptr, scope, ctx, true));
    RunReaders(ctx);
    // roots[i] was built from children[i], so the index finds its active flag. Activation waits
    // for all reads, as components of one root may refer to another.
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(root_->children[i].active);
    return roots;
}

void Template::ResetRootPose(Node* root) const {
    // A template that failed to load may have no root description. Only the root's local pose is
    // restored; child nodes keep theirs.
    if (!root || !root_) return;
    root->transform.localPosition = root_->position;
    root->transform.localRotation = root_->rotation;
    root->transform.localScale = root_->scale;
}

}  // namespace kelvo
