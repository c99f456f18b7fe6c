// Templates from content: field reading, load errors that name the file and the JSON place,
// references that resolve to each copy's own nodes, nested templates, content scenes, and the
// content folder that names from content cannot leave.
#include "TestPaths.h"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/ContentScene.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"

using namespace kelvo;
namespace fs = std::filesystem;

namespace {

// The numbers count: content may give an enum by number, and 1 then means Right.
enum class Side { Left = 0, Right = 1 };

// Counts its calls, so tests can tell a missing call from a repeated one.
struct TmplMarker : Component {
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// One field for each kind of value the reader handles. Most defaults are neither zero nor empty,
// so that a field left out of the JSON can be told from one that was reset.
struct TmplSpinner : Component {
    float speed = 1;
    int turns = 3;
    double phase = 0;
    bool clockwise = false;
    std::string label = "unset";
    Side side = Side::Left;
    Side facing = Side::Left;
    Vec2 pivot{};
    Vec3 offset{};
    Color tint = Color::White();
    Color glow = Color::White();
    // The one default entry shows whether a list from the JSON replaces the old contents or is
    // added to them.
    std::vector<int> steps{7};
    std::vector<Vec2> points;
    // The same two kinds of reference, to a node and to a component, appear both as a plain
    // pointer and as a handle.
    Node* target = nullptr;
    Handle<Node> targetHandle;
    TmplMarker* marker = nullptr;
    Handle<TmplMarker> markerHandle;
    bool refsSetBeforeAwake = false;
    // Written down during Awake itself, because a later look could not tell whether the references
    // were filled in before or after it.
    void Awake() override { refsSetBeforeAwake = target != nullptr && marker != nullptr; }
};

struct TmplStrict : Component {
    float damage = 0;
    // A list of references, in which a broken entry has to be reported with its own index.
    std::vector<Node*> parts;
};

// Holds templates and not nodes: content either names another file or writes the template out in
// place.
struct TmplLauncher : Component {
    TemplatePtr projectile;
    TemplatePtr spark;
};

struct TmplLoose : Component {
    int known = 0;
};

struct TmplAnchor : Component {
    Handle<Node> at;
};

// Registered without a reader, for a component that takes no fields of its own.
KELVO_REGISTER_COMPONENT(TmplMarker, "TmplMarker");
// Reads one component from its JSON. The names passed here are also the list of allowed fields: a
// name that is not asked for, such as "sped", is a load error.
KELVO_REGISTER_COMPONENT(TmplSpinner, "TmplSpinner", [](FieldReader& r, TmplSpinner& c) {
    r.Field("speed", c.speed);
    r.Field("turns", c.turns);
    r.Field("phase", c.phase);
    r.Field("clockwise", c.clockwise);
    r.Field("label", c.label);
    // The names stand in the order of the enum's values, so "Right" at index 1 gives Side::Right.
    // The field below reads the same enum as a plain number.
    r.Enum("side", c.side, {"Left", "Right"});
    r.Field("facing", c.facing);
    r.Field("pivot", c.pivot);
    r.Field("offset", c.offset);
    r.Field("tint", c.tint);
    r.Field("glow", c.glow);
    r.Field("steps", c.steps);
    r.Field("points", c.points);
    // The text is a path from the template's root node. For a component reference, the node at
    // that path must also carry a component of the right type.
    r.Ref("target", c.target);
    r.Ref("targetHandle", c.targetHandle);
    r.Ref("marker", c.marker);
    r.Ref("markerHandle", c.markerHandle);
});
KELVO_REGISTER_COMPONENT(TmplStrict, "TmplStrict", [](FieldReader& r, TmplStrict& c) {
    r.Required("damage", c.damage);
    r.Ref("parts", c.parts);
});
KELVO_REGISTER_COMPONENT(TmplLauncher, "TmplLauncher", [](FieldReader& r, TmplLauncher& c) {
    r.Ref("projectile", c.projectile);
    r.Ref("spark", c.spark);
});
// A required reference refuses null as well, so the handle is set in every template that loads.
KELVO_REGISTER_COMPONENT(TmplAnchor, "TmplAnchor",
                         [](FieldReader& r, TmplAnchor& c) { r.RequiredRef("at", c.at); });
KELVO_REGISTER_COMPONENT(TmplLoose, "TmplLoose", [](FieldReader& r, TmplLoose& c) {
    // Switches off the unknown field error for this component, so fields it does not ask for are
    // passed over.
    r.AllowUnknownFields();
    r.Field("known", c.known);
});

// What a game library's registration file does; here it only has to build and link.
KELVO_LINK_COMPONENT(TmplMarker);

// Gives each test its own temporary content folder. A test writes JSON files with Write, loads
// them by name and checks either the nodes that were built or the error texts. The captured log
// serves the tests that expect a message.
class TemplateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X with the folder's real ending inside this very string. It
        // therefore needs a writable buffer, and afterwards the string holds the finished path.
        std::string pattern = (fs::temp_directory_path() / "kelvo-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        // The content root is one level below the temporary folder. That gives the error texts
        // their "content/" part and leaves room for a file that lies outside the root.
        root_ = base_ / "content";
        fs::create_directories(root_);
        Content::SetRoot(root_);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        // Scenes registered by a test would otherwise still be known to the next one, while their
        // files are deleted below.
        SceneManager::ClearRegistry();
        Content::SetRoot({});
        // With an error code the removal reports a failure instead of throwing, so cleaning up
        // cannot end the test run.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything reads it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
        // Parsed files are cached, and a test that writes the same name twice would otherwise get
        // its first text back.
        Content::ClearCache();
    }
    // One error line that holds every part; printed whole when it is missing.
    static void ExpectError(const TemplatePtr& t, const std::string& part) {
        // The ASSERT leaves only this helper and not the calling test, which goes on with its next
        // line.
        ASSERT_FALSE(t->Ok());
        std::string all;
        // The errors are joined first, so the wanted text may be in any of them and a failure can
        // print them all.
        for (const auto& e : t->Errors()) all += e + "\n";
        EXPECT_NE(all.find(part), std::string::npos) << "errors were:\n" << all;
    }

    Harness h;
    fs::path base_;
    fs::path root_;
};

// Uses the different ways to write a value: vectors as lists and as objects, an enum by name and
// by number, references as a path and as an object with a type. The body is switched off, so the
// marker on its head must not wake at once.
const char* kArcher = R"({
  "name": "Archer", "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "rotation": 30,
  "scale": [-1, 1],
  "components": [
    {"type": "TmplSpinner", "speed": 2.5, "turns": 4, "phase": 0.25, "clockwise": true,
     "label": "bow arm", "side": "Right", "facing": 1, "pivot": {"x": 0.5, "y": -1},
     "offset": [1, 2], "tint": "#FF800040", "glow": [0, 0.5, 1], "steps": [1, 2, 3],
     "points": [[0, 1], {"x": 2, "y": 3}],
     "target": "body/head", "targetHandle": "body", "marker": "body/head",
     "markerHandle": {"path": "body/head", "type": "TmplMarker"}}
  ],
  "children": [
    {"name": "body", "active": false, "children": [
      {"name": "head", "components": [{"type": "TmplMarker"}]}
    ]}
  ]
})";

}  // namespace

TEST_F(TemplateFixture, ReadsNodeAndFieldValuesOfEveryKind) {
    Write("templates/archer.json", kArcher);
    TemplatePtr t = Template::Load("templates/archer");
    // The error text is read only when the check fails, so asking an error-free template for its
    // first error does not come up.
    ASSERT_TRUE(t->Ok()) << t->Errors().front();
    EXPECT_EQ(Template::Load("templates/archer.json"), t);  // one cached template per file

    Node* n = t->Instantiate();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name, "Archer");
    EXPECT_EQ(n->tag, "Enemy");
    EXPECT_EQ(n->layer, 8);
    EXPECT_EQ(n->transform.localPosition, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(n->transform.localRotation, 30);
    // Two numbers are enough for a three-part value, but the missing z depends on the field: a
    // scale gets 1, while the offset further down gets 0.
    EXPECT_EQ(n->transform.localScale, Vec3(-1, 1, 1));
    ASSERT_NE(n->Find("body"), nullptr);
    EXPECT_FALSE(n->Find("body")->ActiveSelf());

    auto* s = n->GetComponent<TmplSpinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->typeName, "TmplSpinner");
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->turns, 4);
    EXPECT_DOUBLE_EQ(s->phase, 0.25);
    EXPECT_TRUE(s->clockwise);
    EXPECT_EQ(s->label, "bow arm");
    EXPECT_EQ(s->side, Side::Right);
    EXPECT_EQ(s->facing, Side::Right);
    EXPECT_EQ(s->pivot, Vec2(0.5f, -1));
    EXPECT_EQ(s->offset, Vec3(1, 2, 0));
    EXPECT_NEAR(s->tint.r, 1, 1e-6);
    // The colour is written as red, green, blue and alpha in hex. 0x80 is 128 and 0x40 is 64, each
    // divided by 255.
    EXPECT_NEAR(s->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(s->tint.b, 0, 1e-6);
    EXPECT_NEAR(s->tint.a, 64 / 255.0f, 1e-6);
    // A list of three parts leaves out the alpha, which is then 1.
    EXPECT_EQ(s->glow, Color(0, 0.5f, 1, 1));
    // The default entry 7 is gone, so the list was replaced and not extended.
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->points, (std::vector<Vec2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(s->target, n->Find("body/head"));
    EXPECT_EQ(s->targetHandle.Get(), n->Find("body"));
    EXPECT_EQ(s->marker, n->Find("body/head")->GetComponent<TmplMarker>());
    EXPECT_EQ(s->markerHandle.Get(), s->marker);
    EXPECT_TRUE(s->refsSetBeforeAwake);
    // The head sits under a hidden body: it waits for the body to show before it wakes.
    EXPECT_EQ(s->marker->awakes, 0);
    // The delayed Awake runs when the body is shown, once, and is followed by the first OnEnable.
    n->Find("body")->SetActive(true);
    EXPECT_EQ(s->marker->awakes, 1);
    EXPECT_EQ(s->marker->enables, 1);
}

TEST_F(TemplateFixture, MissingFieldsKeepTheirDefaults) {
    Write("templates/plain.json", R"({"components": [{"type": "TmplSpinner"}]})");
    TemplatePtr t = Template::Load("templates/plain");
    ASSERT_TRUE(t->Ok());
    Node* n = t->Instantiate();
    EXPECT_EQ(n->name, "plain");  // a root without a name is named after its file
    auto* s = n->GetComponent<TmplSpinner>();
    EXPECT_FLOAT_EQ(s->speed, 1);
    EXPECT_EQ(s->turns, 3);
    EXPECT_EQ(s->label, "unset");
    // A field that is absent from the JSON is not touched, so even the list keeps its default
    // entry.
    EXPECT_EQ(s->steps, std::vector<int>{7});
    EXPECT_EQ(s->target, nullptr);
}

// Runs a table of broken files. Each error has to name the file and then the place inside it,
// written as a path of keys and list indexes, so /children/0/components/0/speed is the speed of
// the first component on the first child.
TEST_F(TemplateFixture, BadTemplatesFailToLoadNamingFileAndJsonPath) {
    // Needed by the case of a template that contains itself. It is written once, under its own
    // name, while the loop keeps rewriting bad.json.
    Write("templates/self.json", R"({"children": [{"template": "templates/self"}]})");
    struct Case {
        const char* what;
        const char* json;
        const char* error;
    };
    // The expected text may be just the start of a message, since ExpectError looks for it
    // anywhere in the errors. When a nested template fails, its own reason is quoted in brackets
    // after the place that asked for it.
    const Case cases[] = {
        {"unknown component", R"({"components": [{"type": "TmplSpinner"}, {"type": "Nope"}]})",
         "content/bad.json: /components/1/type: unknown component type \"Nope\""},
        {"wrong field type",
         R"({"children": [{"components": [{"type": "TmplSpinner", "speed": "fast"}]}]})",
         "content/bad.json: /children/0/components/0/speed: expected a number, got a string"},
        {"whole number wanted", R"({"components": [{"type": "TmplSpinner", "turns": 1.5}]})",
         "content/bad.json: /components/0/turns: expected a whole number, got 1.5"},
        {"dangling path",
         R"({"children": [{"name": "body"}], "components": [{"type": "TmplSpinner", "target": "body/hed"}]})",
         "content/bad.json: /components/0/target: path \"body/hed\" names no node of the template"},
        {"dangling path in a list",
         R"({"components": [{"type": "TmplStrict", "damage": 1, "parts": ["", "arm"]}]})",
         "content/bad.json: /components/0/parts/1: path \"arm\" names no node"},
        {"component not on that node",
         R"({"children": [{"name": "body"}], "components": [{"type": "TmplSpinner", "marker": "body"}]})",
         "content/bad.json: /components/0/marker: the node at \"body\" has no component"},
        {"misspelt field", R"({"components": [{"type": "TmplSpinner", "sped": 3}]})",
         "content/bad.json: /components/0/sped: unknown field \"sped\" for TmplSpinner"},
        {"missing required field", R"({"components": [{"type": "TmplStrict"}]})",
         "content/bad.json: /components/0/damage: missing required field"},
        {"enum name", R"({"components": [{"type": "TmplSpinner", "side": "Up"}]})",
         "content/bad.json: /components/0/side: \"Up\" is none of Left, Right"},
        {"colour out of range", R"({"components": [{"type": "TmplSpinner", "tint": [255, 0, 0]}]})",
         "content/bad.json: /components/0/tint/0: colour parts are 0..1"},
        {"vector size", R"({"components": [{"type": "TmplSpinner", "pivot": [1, 2, 3]}]})",
         "content/bad.json: /components/0/pivot: expected [x, y]"},
        {"misspelt node field", R"({"children": [{"name": "a", "postion": [0, 0]}]})",
         "content/bad.json: /children/0/postion: unknown field \"postion\" for a node"},
        {"layer range", R"({"layer": 40})", "content/bad.json: /layer: layers are 0..31"},
        {"missing nested template", R"({"children": [{"template": "templates/missing"}]})",
         "content/bad.json: /children/0/template: template \"templates/missing.json\" did not load "
         "(content/templates/missing.json: file not found"},
        {"template that contains itself", R"({"template": "templates/self"})",
         "content/templates/self.json: /children/0/template: template \"templates/self.json\" "
         "contains itself"},
        {"missing template field",
         R"({"components": [{"type": "TmplLauncher", "projectile": "templates/none"}]})",
         "content/bad.json: /components/0/projectile: template \"templates/none.json\" did not "
         "load"},
        {"null required reference", R"({"components": [{"type": "TmplAnchor", "at": null}]})",
         "content/bad.json: /components/0/at: a reference is required here, got null"},
        {"slash in a name", R"({"children": [{"name": "a/b"}]})",
         "content/bad.json: /children/0/name: a node name cannot hold '/'"},
        {"component without a type", R"({"components": [{"speed": 1}]})",
         "content/bad.json: /components/0: a component needs a \"type\""},
        {"not JSON", R"({"components": [)", "content/bad.json: parse error at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("bad.json", c.json);
        // Every case uses the same name, and loaded templates are cached by file, so the cache is
        // emptied before the next load.
        Template::ClearCache();
        TemplatePtr t = Template::Load("bad");
        ExpectError(t, c.error);
        Log::StartCapture();
        // A template with errors is still an object one can call; building a copy from it returns
        // null and logs which template it was.
        EXPECT_EQ(t->Instantiate(), nullptr);
        EXPECT_TRUE(Log::CapturedContains("cannot build a copy of template \"bad.json\""));
    }
}

TEST_F(TemplateFixture, MissingFileIsALoadErrorNamingTheFile) {
    // Load gives back a template that carries the error, not a null pointer, so callers ask Ok().
    TemplatePtr t = Template::Load("templates/ghost");
    ExpectError(t, "content/templates/ghost.json: file not found");
}

TEST_F(TemplateFixture, UnknownFieldsPassWhenTheComponentAllowsThem) {
    Write("loose.json", R"({"components": [{"type": "TmplLoose", "known": 2, "extra": "x"}]})");
    TemplatePtr t = Template::Load("loose");
    ASSERT_TRUE(t->Ok());
    // The known field is read as usual although an unknown one stands beside it.
    EXPECT_EQ(t->Instantiate()->GetComponent<TmplLoose>()->known, 2);
}

// Both copies come from one loaded template. Paths must therefore be looked up again inside each
// copy, or the second archer would point at the first one's body.
TEST_F(TemplateFixture, EachCopyRefersToItsOwnNodes) {
    Write("templates/archer.json", kArcher);
    TemplatePtr t = Template::Load("templates/archer");
    Node* parent = Node::Create("characters");
    // The position given here replaces the [1, 2, 3] from the file. The second copy does the same
    // with its rotation, 90 instead of 30.
    Node* a = t->Instantiate(parent, Vec3(-4, 0, 0));
    Node* b = t->Instantiate(parent, Vec3(4, 0, 0), 90.0f);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(a->transform.GetPosition(), Vec3(-4, 0, 0));
    EXPECT_FLOAT_EQ(b->transform.GetRotation(), 90);

    for (Node* copy : {a, b}) {
        auto* s = copy->GetComponent<TmplSpinner>();
        Node* head = copy->Find("body/head");
        EXPECT_EQ(s->target, head);
        EXPECT_EQ(s->targetHandle.Get(), copy->Find("body"));
        EXPECT_EQ(s->marker, head->GetComponent<TmplMarker>());
    }
    EXPECT_NE(a->GetComponent<TmplSpinner>()->target, b->GetComponent<TmplSpinner>()->target);

    // Destroying one copy empties only that copy's handles.
    Handle<Node> bBody = b->GetComponent<TmplSpinner>()->targetHandle;
    // The handle into the other copy was taken before this, and the step gives the destruction a
    // frame to run.
    Destroy(a);
    h.Step();
    EXPECT_TRUE(bBody.IsValid());
}

TEST_F(TemplateFixture, NestedTemplateBuildsItsOwnCopyInsideTheOuterOne) {
    Write("templates/hat.json", R"({
      "name": "hat", "position": [0, 1],
      "components": [{"type": "TmplSpinner", "target": "brim", "marker": "brim"}],
      "children": [{"name": "brim", "components": [{"type": "TmplMarker"}]}]
    })");
    // The hat's root takes the name "cap" here, so the outer path to its brim is head/cap/brim.
    // The child listed beside the nested template is added to that copy and does not replace the
    // children it came with.
    Write("templates/fighter.json", R"({
      "name": "Fighter",
      "components": [{"type": "TmplSpinner", "target": "head/cap/brim", "marker": "head/cap/brim"}],
      "children": [
        {"name": "head", "children": [
          {"template": "templates/hat", "name": "cap", "position": [0, 2],
           "children": [{"name": "feather"}]}
        ]}
      ]
    })");
    TemplatePtr t = Template::Load("templates/fighter");
    ASSERT_TRUE(t->Ok()) << t->Errors().front();
    Node* a = t->Instantiate();
    Node* b = t->Instantiate();
    for (Node* copy : {a, b}) {
        Node* cap = copy->Find("head/cap");
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap->transform.localPosition, Vec3(0, 2, 0));  // the override wins
        EXPECT_NE(cap->Find("feather"), nullptr);                // added to the nested copy
        Node* brim = cap->Find("brim");
        ASSERT_NE(brim, nullptr);
        // The hat's own reference points into this hat; the fighter's reaches into it too.
        EXPECT_EQ(cap->GetComponent<TmplSpinner>()->target, brim);
        // Two references written in two files, each relative to its own root, end at the same node
        // of this copy.
        EXPECT_EQ(copy->GetComponent<TmplSpinner>()->target, brim);
        // Exactly one Awake: building the hat inside the fighter must not wake its parts once for
        // the hat and again for the fighter.
        EXPECT_EQ(brim->GetComponent<TmplMarker>()->awakes, 1);
    }
    EXPECT_NE(a->Find("head/cap/brim"), b->Find("head/cap/brim"));
}

TEST_F(TemplateFixture, VariantTemplateExtendsTheOneItIsACopyOf) {
    // A fire arrow is the plain arrow with one more component and its own name.
    Write("templates/arrow.json", R"({
      "name": "Arrow", "components": [{"type": "TmplSpinner", "target": "tip", "marker": "tip"}],
      "children": [{"name": "tip", "components": [{"type": "TmplMarker"}]}]
    })");
    // Here the root itself names another template, so this file adds to the arrow. The path in
    // "at" is wrong on purpose, as the flame does not end up under the tip.
    Write("templates/fire_arrow.json", R"({
      "template": "templates/arrow", "name": "FireArrow", "tag": "Fire",
      "components": [{"type": "TmplAnchor", "at": "tip/flame"}],
      "children": [{"name": "flame"}]
    })");
    // Children added to a copy hang under its root, not under the arrow's own children.
    TemplatePtr bad = Template::Load("templates/fire_arrow");
    ExpectError(
        bad,
        "content/templates/fire_arrow.json: /components/0/at: path \"tip/flame\" names no node");

    // The same file again with the path put right; only "at" has changed.
    Write("templates/fire_arrow.json", R"({
      "template": "templates/arrow", "name": "FireArrow", "tag": "Fire",
      "components": [{"type": "TmplAnchor", "at": "flame"}],
      "children": [{"name": "flame"}]
    })");
    TemplatePtr fire = Template::Load("templates/fire_arrow");
    ASSERT_TRUE(fire->Ok()) << fire->Errors().front();
    Node* n = fire->Instantiate();
    EXPECT_EQ(n->name, "FireArrow");
    EXPECT_EQ(n->tag, "Fire");
    // One component comes from the arrow and one from the fire arrow, so the added list does not
    // replace the first.
    ASSERT_EQ(n->Components().size(), 2u);
    EXPECT_EQ(n->GetComponent<TmplSpinner>()->target, n->Find("tip"));
    EXPECT_EQ(n->GetComponent<TmplAnchor>()->at.Get(), n->Find("flame"));
    // References from the base template, too, must be in place before the variant's components
    // wake.
    EXPECT_TRUE(n->GetComponent<TmplSpinner>()->refsSetBeforeAwake);
}

TEST_F(TemplateFixture, TemplateFieldsShareTheCachedTemplate) {
    Write("templates/arrow.json", R"({"name": "Arrow", "components": [{"type": "TmplMarker"}]})");
    Write("templates/bow.json", R"({
      "components": [{"type": "TmplLauncher", "projectile": "templates/arrow",
                      "spark": {"name": "Spark", "components": [{"type": "TmplMarker"}]}}]
    })");
    TemplatePtr bow = Template::Load("templates/bow");
    ASSERT_TRUE(bow->Ok()) << bow->Errors().front();
    auto* first = bow->Instantiate()->GetComponent<TmplLauncher>();
    auto* second = bow->Instantiate()->GetComponent<TmplLauncher>();
    // The same pointer, not merely an equal template: a field that names a file shares the
    // template that Load hands out.
    EXPECT_EQ(first->projectile, Template::Load("templates/arrow"));
    EXPECT_EQ(first->projectile, second->projectile);
    ASSERT_NE(first->spark, nullptr);
    EXPECT_EQ(first->spark, second->spark);  // an embedded template is one template too
    Node* spark = first->spark->Instantiate();
    EXPECT_EQ(spark->name, "Spark");
    EXPECT_EQ(first->projectile->Instantiate()->name, "Arrow");
}

// Naming each other in fields is allowed, unlike containing each other as children. A field only
// holds a template and builds nothing, so no copy would have to contain itself.
TEST_F(TemplateFixture, TemplatesThatNameEachOtherInFieldsBothLoad) {
    // A bow names the arrow it shoots; the arrow names the bow that picks it up again.
    Write("templates/a.json",
          R"({"components": [{"type": "TmplLauncher", "projectile": "templates/b"}]})");
    Write("templates/b.json",
          R"({"components": [{"type": "TmplLauncher", "projectile": "templates/a"}]})");
    TemplatePtr a = Template::Load("templates/a");
    TemplatePtr b = Template::Load("templates/b");
    EXPECT_TRUE(a->Ok());
    EXPECT_TRUE(b->Ok());
    // The field of the first template must hold the very object that Load returns for the second,
    // even though the two loads depend on each other.
    EXPECT_EQ(a->Instantiate()->GetComponent<TmplLauncher>()->projectile, b);
}

// A component switched off in the content is still set up once. Only the enabling step waits.
TEST_F(TemplateFixture, DisabledComponentGetsAwakeButNoOnEnable) {
    Write("t.json", R"({"components": [{"type": "TmplMarker", "enabled": false}]})");
    auto* m = Template::Load("t")->Instantiate()->GetComponent<TmplMarker>();
    EXPECT_FALSE(m->Enabled());
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(m->enables, 0);
}

TEST_F(TemplateFixture, NamesThatLeaveTheContentFolderAreRefused) {
    // A file just outside the folder, so a lookup that escaped would find something.
    std::ofstream(base_ / "secret.json") << R"({"name": "secret"})";
    // The names try parent steps, an absolute path, a backslash, a drive letter, and names that
    // come down to the folder itself instead of a file in it.
    for (const char* name : {"../secret.json", "templates/../../secret", "/etc/passwd", "\\secret",
                             "C:/secret.json", "a/..", "", "./"}) {
        SCOPED_TRACE(name);
        std::string clean, error;
        // Normalize answers false and gives a reason. The two calls below check that reading JSON
        // and loading a template refuse the same names.
        EXPECT_FALSE(Content::Normalize(name, clean, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(Content::ReadJson(name));
        EXPECT_FALSE(Template::Load(name)->Ok());
    }
    ExpectError(Template::Load("../secret"), "steps out of the content folder");

    // A name written inside a content file goes through the same check as one passed from code.
    Write("sneaky.json", R"({"children": [{"template": "../secret"}]})");
    ExpectError(Template::Load("sneaky"),
                "content/sneaky.json: /children/0/template: template \"../secret\" did not load "
                "(content name \"../secret\" steps out of the content folder)");

    std::string clean, error;
    // A step to the same folder is harmless and simply drops out, which gives one spelling per
    // file.
    ASSERT_TRUE(Content::Normalize("templates/./arrow.json", clean, error));
    EXPECT_EQ(clean, "templates/arrow.json");
}

TEST_F(TemplateFixture, ContentFolderComesFromTheEnvironmentFirst) {
    // Drops the folder the fixture had set, so that Root() has to find one by itself.
    Content::SetRoot({});
    const char* old = std::getenv("KELVO_CONTENT_DIR");
    // Copied into a string at once, because the pointer from getenv need not stay valid after
    // setenv.
    std::string saved = old ? old : "";
    setenv("KELVO_CONTENT_DIR", root_.c_str(), 1);
    EXPECT_EQ(Content::Root(), root_);
    unsetenv("KELVO_CONTENT_DIR");
    // Without it, the build's own content folder, or content/ found beside the program.
    if (fs::is_directory(KELVO_CONTENT_DIR))
        EXPECT_EQ(Content::Root(), fs::path(KELVO_CONTENT_DIR));
    else
        EXPECT_EQ(Content::Root().filename(), "content");
    if (!saved.empty()) setenv("KELVO_CONTENT_DIR", saved.c_str(), 1);
    // Back to the test's own folder, which is what the fixture had set up.
    Content::SetRoot(root_);
}

TEST_F(TemplateFixture, ParsedDocumentsAreCachedUntilCleared) {
    Write("data.json", R"({"v": 1})");
    ContentJson first = Content::ReadJson("data.json");
    ASSERT_TRUE(first) << first.error;
    // Both spellings are brought to the same name first, so they share one parsed document;
    // comparing the pointers shows that.
    EXPECT_EQ(Content::ReadJson("./data.json").doc, first.doc);
    // Written directly and not through Write, because Write empties the cache and would hide what
    // is being tested.
    std::ofstream(root_ / "data.json", std::ios::trunc) << R"({"v": 2})";
    EXPECT_EQ((*Content::ReadJson("data.json").doc)["v"], 1);  // still the cached one
    Content::ClearCache();
    EXPECT_EQ((*Content::ReadJson("data.json").doc)["v"], 2);
}

TEST_F(TemplateFixture, ContentSceneBuildsRootsThatReferToEachOther) {
    Write("templates/hat.json",
          R"({"children": [{"name": "brim", "components": [{"type": "TmplMarker"}]}]})");
    // The manager refers to nodes listed after it, so paths can only be looked up once all roots
    // exist. In a scene a path starts with the name of a root, as in "Hat/brim".
    Write("scenes/game.json", R"({"nodes": [
      {"name": "Manager", "components": [{"type": "TmplSpinner", "target": "Pool", "marker": "Hat/brim"}]},
      {"name": "Pool"},
      {"template": "templates/hat", "name": "Hat", "position": [3, 0]}
    ]})");
    RegisterContentScene("tmpl-game", "scenes/game");
    SceneManager::LoadScene("tmpl-game");
    // Loading only asks for the scene; it is the active one after the next step.
    h.Step();
    Scene* s = SceneManager::GetActiveScene();
    ASSERT_EQ(s->Name(), "tmpl-game");
    ASSERT_EQ(s->Roots().size(), 3u);
    Node* manager = s->FindRoot("Manager");
    auto* spinner = manager->GetComponent<TmplSpinner>();
    EXPECT_EQ(spinner->target, s->FindRoot("Pool"));
    EXPECT_EQ(spinner->marker, s->FindPath("Hat/brim")->GetComponent<TmplMarker>());
    // One Awake even though the marker sits in a nested template inside a scene.
    EXPECT_EQ(spinner->marker->awakes, 1);  // woken when the scene became active
    EXPECT_EQ(s->FindRoot("Hat")->transform.localPosition, Vec3(3, 0, 0));
}

TEST_F(TemplateFixture, BrokenContentSceneLogsAndStaysEmpty) {
    // The nodes may also be a bare list, so the error's path starts with the index, /1 for the
    // second node. The first node is sound, yet it must not appear either: a scene is built whole
    // or not at all.
    Write("scenes/broken.json", R"([{"name": "ok"}, {"components": [{"type": "Missing"}]}])");
    RegisterContentScene("tmpl-broken", "scenes/broken");
    // Registering a scene does not complain about its missing file; the error is logged when the
    // scene is loaded.
    RegisterContentScene("tmpl-absent", "scenes/absent");
    SceneManager::LoadScene("tmpl-broken");
    h.Step();
    // The broken scene still becomes the active one, only without nodes, so the game does not stay
    // in the old scene.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "tmpl-broken");
    EXPECT_TRUE(SceneManager::GetActiveScene()->Roots().empty());
    EXPECT_TRUE(Log::CapturedContains(
        "content/scenes/broken.json: /1/components/0/type: unknown component type"));
    SceneManager::LoadScene("tmpl-absent");
    h.Step();
    EXPECT_TRUE(SceneManager::GetActiveScene()->Roots().empty());
    EXPECT_TRUE(Log::CapturedContains("content/scenes/absent.json: file not found"));
}

// Uses no fixture, so it starts and stops the log capture itself.
TEST(ComponentRegistryTest, SecondClassUnderATakenNameIsRefused) {
    Log::SetQuiet(true);
    Log::StartCapture();
    EXPECT_FALSE(ComponentRegistry::Register<TmplLoose>("TmplMarker"));
    EXPECT_TRUE(Log::CapturedContains("\"TmplMarker\" is already registered"));
    Log::StopCapture();
    // The refused call must leave the earlier entry in place, so the name still builds the class
    // that was registered first.
    ASSERT_NE(ComponentRegistry::Find("TmplMarker"), nullptr);
    auto made = ComponentRegistry::Find("TmplMarker")->create();
    EXPECT_NE(dynamic_cast<TmplMarker*>(made.get()), nullptr);
    // The registry also works the other way round, from an object back to its registered name.
    EXPECT_EQ(ComponentRegistry::NameOf(*made), "TmplMarker");
}
