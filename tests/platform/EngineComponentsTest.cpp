// The engine's components as content names them: every field lands where it belongs, mistakes
// are load errors that name the place, and the game's physics and sorting layers come from the
// settings files (a broken one keeps the engine's defaults).
#include "platform/EngineComponents.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace kelvo;
namespace fs = std::filesystem;

namespace {

// Registers the component types and captures the log around each test. A test may put a temporary
// content folder in place of the game's, and TearDown undoes that, because the content root and
// the loaded settings outlive the fixture.
class EngineComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        // The order matters: the root is moved off the temporary folder before that folder is
        // deleted, and the settings are reloaded last so that they are read from the restored
        // root.
        Content::SetRoot({});
        // temp_ is empty unless the test called UseContent and did not clean up itself.
        if (!temp_.empty()) fs::remove_all(temp_);
        // The settings are the program's; leave the game's own in place for whatever runs next.
        LoadEngineSettings();
    }

    // The name "test.json" is what load errors begin with, and the expected messages below include
    // it.
    static TemplatePtr Inline(const std::string& json) {
        return Template::FromJson(nlohmann::json::parse(json), "test.json");
    }
    // Joins the errors one to a line, for searching and for printing when a check fails.
    static std::string AllErrors(const TemplatePtr& t) {
        std::string all;
        for (const std::string& e : t->Errors()) all += e + "\n";
        return all;
    }
    // A content folder of its own holding the given settings files.
    void UseContent(const std::string& physics, const std::string& sorting) {
        std::string pattern = (fs::temp_directory_path() / "kelvo-settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer. temp_ is set
        // only after it succeeds, so TearDown never deletes a folder that was not made here. A
        // failed ASSERT leaves this helper, not the calling test.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        fs::create_directories(temp_ / "settings");
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the root points at them.
        std::ofstream(temp_ / "settings/physics.json") << physics;
        std::ofstream(temp_ / "settings/sorting.json") << sorting;
        Content::SetRoot(temp_);
    }

    Harness harness{5};
    fs::path temp_;
};

TEST_F(EngineComponentsTest, FieldsLandOnTheirComponents) {
    // One template that uses the different spellings a field accepts: ranges as a pair, a single
    // number or an object with min and max, flags as a list of names, colours as hex strings, and
    // shapes of several kinds.
    TemplatePtr t = Inline(R"({
      "name": "thing",
      "components": [
        {"type": "Rigidbody2D", "constraints": ["FreezePositionX", "FreezeRotation"],
         "bodyType": "Kinematic", "mass": 2.5, "gravityScale": 0},
        {"type": "ShapeRenderer", "color": "#1B1B1B", "orderInLayer": 4, "shapes": [
          {"type": "line", "from": [0, 0], "to": [0, -1.27], "width": 0.3, "name": "leg"},
          {"type": "arc", "center": [1, 0], "radius": 1.2, "start": -50, "end": 50,
           "width": 0.2, "endWidth": 0.05},
          {"type": "gradientRect", "center": [0, 0], "size": [4, 2], "color": "#D8F1FF",
           "color2": "#6EC1F0"}]},
        {"type": "ParticleSystem", "startSpeed": [2, 5], "startSize": 0.2,
         "startLifetime": {"min": 0.5, "max": 1}, "bursts": [{"time": 0.1, "count": 12}],
         "shape": "Square", "stopAction": "Disable"},
        {"type": "AudioSource", "clip": "coin", "volume": 0.5, "loop": true}
      ],
      "children": [
        {"name": "bar", "components": [
          {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25,
           "shape": "Circle"},
          {"type": "Text", "text": "HEADSHOT!", "alignment": "UpperRight", "effect": "Outline"}]},
        {"name": "limb", "components": [
          {"type": "Rigidbody2D"},
          {"type": "HingeJoint2D", "connectedBody": "", "anchor": [0, 1.27], "useLimits": true,
           "limits": [-60, 45]}]}
      ]
    })");
    // Stops here with the load errors printed, since each check below needs the components to
    // exist.
    ASSERT_TRUE(t->Ok()) << AllErrors(t);
    Node* n = t->Instantiate();
    auto* rb = n->GetComponent<Rigidbody2D>();
    // The listed names are combined into one set of flags.
    EXPECT_EQ(rb->constraints,
              RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass, 2.5f);

    auto* shapes = n->GetComponent<ShapeRenderer>();
    ASSERT_EQ(shapes->shapes.size(), 3u);
    EXPECT_EQ(shapes->orderInLayer, 4);
    EXPECT_EQ(shapes->color, Color::Hex(0x1B1B1B));
    const Shape& leg = shapes->shapes[0];
    EXPECT_EQ(leg.kind, Shape::Kind::Line);
    EXPECT_EQ(leg.name, "leg");
    ASSERT_EQ(leg.points.size(), 2u);
    // A line's "from" and "to" become points 0 and 1, so the end of the leg is points[1].
    EXPECT_FLOAT_EQ(leg.points[1].y, -1.27f);
    EXPECT_FLOAT_EQ(leg.width, 0.3f);
    EXPECT_EQ(shapes->shapes[1].kind, Shape::Kind::Arc);
    EXPECT_FLOAT_EQ(shapes->shapes[1].startAngle, -50);
    EXPECT_FLOAT_EQ(shapes->shapes[1].endWidth, 0.05f);
    EXPECT_EQ(shapes->shapes[2].color2, Color::Hex(0x6EC1F0));

    auto* particles = n->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->startSpeed.max, 5);
    // A single number fills both ends of a range: 0.2 gives min 0.2 and max 0.2, so the value does
    // not vary.
    EXPECT_FLOAT_EQ(particles->startSize.min, 0.2f);
    EXPECT_FLOAT_EQ(particles->startSize.max, 0.2f);
    EXPECT_FLOAT_EQ(particles->startLifetime.min, 0.5f);
    ASSERT_EQ(particles->bursts.size(), 1u);
    EXPECT_EQ(particles->bursts[0].count, 12);
    EXPECT_EQ(particles->shape, ParticleSystem::ParticleShape::Square);
    EXPECT_EQ(particles->stopAction, ParticleSystem::StopAction::Disable);

    auto* audio = n->GetComponent<AudioSource>();
    EXPECT_NE(audio->clip, nullptr);
    EXPECT_TRUE(audio->loop);

    auto* image = n->Find("bar")->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    auto* text = n->Find("bar")->GetComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(text->effect, TextEffect::Outline);

    auto* hinge = n->Find("limb")->GetComponent<HingeJoint2D>();
    // The empty name connects the hinge to the body on the template's root, not to the Rigidbody2D
    // that the limb carries itself.
    EXPECT_EQ(hinge->connectedBody.Get(), rb);
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_FLOAT_EQ(hinge->limits.min, -60);
    EXPECT_FLOAT_EQ(hinge->limits.max, 45);
}

TEST_F(EngineComponentsTest, MistakesAreLoadErrorsThatNameTheirPlace) {
    // The sorting layers have to be loaded first, so that "Charakter" is refused as a misspelling
    // among known names.
    ASSERT_TRUE(LoadEngineSettings());
    // A single component with one mistake, and the part of the error text that must appear.
    struct Case {
        const char* component;
        const char* expect;
    };
    // Places are written as paths into the JSON, counting from 0: the unknown "blob" is the second
    // shape, so it is reported at /1. Some expected texts stop early, such as the list of
    // constraint names, because only a matching part is looked for.
    const Case cases[] = {
        {R"({"type": "ShapeRenderer", "shapes": [{"type": "line"}, {"type": "blob"}]})",
         "/components/0/shapes: /1: unknown shape type \"blob\""},
        {R"({"type": "ShapeRenderer", "shapes": [{"type": "circle", "raduis": 1}]})",
         "/components/0/shapes: /0: unknown field \"raduis\""},
        {R"({"type": "ShapeRenderer", "shapes": [{"type": "circle", "radius": "big"}]})",
         "/components/0/shapes/0/radius: expected a number"},
        {R"({"type": "ShapeRenderer", "sortingLayer": "Charakter"})",
         "/components/0/sortingLayer: no sorting layer named \"Charakter\""},
        {R"({"type": "Rigidbody2D", "constraints": "FreezeEverything"})",
         "/components/0/constraints: expected None, FreezePositionX"},
        {R"({"type": "ParticleSystem", "startSpeed": [5, 2]})",
         "/components/0/startSpeed: the range's min is above its max"},
        {R"({"type": "ParticleSystem", "bursts": [{"time": 0, "cuont": 3}]})",
         "/components/0/bursts: /0: unknown field \"cuont\""},
        {R"({"type": "AudioSource", "clip": "noSuchClip"})",
         "/components/0/clip: no sound clip named \"noSuchClip\""},
        {R"({"type": "Image", "shape": "Polygon", "polygon": [[0, 0], [1, 1]]})",
         "/components/0/polygon: a Polygon image needs at least 3 points"},
        {R"({"type": "Image", "imageType": "Tiled"})",
         "/components/0/imageType: \"Tiled\" is none of Simple, Filled"},
        {R"({"type": "Camera", "orthographicSize": 0})",
         "/components/0/orthographicSize: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Each component is wrapped as the only one in its template, which is why every expected
        // path starts with /components/0.
        TemplatePtr t = Inline(std::string(R"({"components": [)") + c.component + "]}");
        ASSERT_FALSE(t->Ok());
        EXPECT_NE(AllErrors(t).find(std::string("test.json: ") + c.expect), std::string::npos)
            << AllErrors(t);
    }
}

TEST_F(EngineComponentsTest, SettingsGiveTheGamesLayers) {
    // Created before the settings are loaded, to show further down that loading also reaches
    // renderers that already exist.
    auto early = std::make_unique<Renderer>(64, 32);
    ASSERT_TRUE(LoadEngineSettings());
    EXPECT_EQ(LayerFromName("Fighter"), 8);
    EXPECT_EQ(LayerFromName("EdgeScreen"), 12);
    // A mask has one bit per layer: Fighter is 8 and Arrow is 9, so the result is 256 + 512 = 768.
    EXPECT_EQ(LayerMaskOf({"Fighter", "Arrow"}), (1u << 8) | (1u << 9));
    // An unknown layer name gives -1 and a log line instead of some valid layer.
    EXPECT_EQ(LayerFromName("Nowhere"), -1);
    EXPECT_TRUE(Log::CapturedContains("no physics layer named \"Nowhere\""));

    // The numbers are written out instead of looked up by name, so the pairs below also fail if a
    // layer is renumbered in the settings.
    const int fighter = 8, arrow = 9, edge = 12, ground = 13, ragdoll = 17, ui = 5;
    struct Pair {
        int a, b;
        bool touch;
    };
    const Pair pairs[] = {
        {arrow, fighter, true},  {fighter, fighter, false},
        {arrow, arrow, true},    {ragdoll, ground, true},
        {ragdoll, arrow, false}, {ragdoll, ragdoll, false},
        {ragdoll, edge, true},   {ui, ui, false},
        {ui, ground, false},     {0, 0, true},
        {0, fighter, false},
    };
    // Physics2D stores which pairs ignore each other, the opposite of the table's "touch", hence
    // the negation.
    for (const Pair& p : pairs)
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(p.a, p.b), p.touch) << p.a << "-" << p.b;

    const std::vector<std::string>& sorting = GameSortingLayers();
    ASSERT_FALSE(sorting.empty());
    EXPECT_EQ(early->SortingLayers(), sorting);
    auto late = std::make_unique<Renderer>(64, 32);
    // A renderer created after loading gets the layers through this call; the early one needed
    // none.
    ApplySortingLayers(*late);
    EXPECT_EQ(late->SortingLayers(), sorting);
    // A lower index comes earlier in the settings list, so these two checks fix the order
    // Background, Character, UI.
    EXPECT_LT(late->SortingLayerIndex("Background"), late->SortingLayerIndex("Character"));
    EXPECT_LT(late->SortingLayerIndex("Character"), late->SortingLayerIndex("UI"));
}

TEST_F(EngineComponentsTest, BrokenSettingsSayWhereAndKeepTheRest) {
    // The contents of the two settings files and the text the log must contain. In each case only
    // one of the files is broken.
    struct Case {
        const char* physics;
        const char* sorting;
        const char* expect;
    };
    // The first case shows that collisions must be listed from both sides: A names B, but B's list
    // is empty. The second uses 40, past the last layer number, 31.
    const Case cases[] = {
        {R"({"layers": {"A": 8, "B": 9}, "collisions": {"A": ["B"], "B": []}})",
         R"({"sortingLayers": ["Default"]})",
         "settings/physics.json: /collisions/B: \"A\" touches \"B\" but \"B\" does not list it"},
        {R"({"layers": {"A": 40}})", R"({"sortingLayers": ["Default"]})",
         "settings/physics.json: /layers/A: a layer is a whole number 0..31"},
        {R"({"layers": {"A": 8}, "collisions": {"A": ["C"]}})", R"({"sortingLayers": ["Default"]})",
         "settings/physics.json: /collisions/A/0: expected the name of a layer"},
        {R"({"layers": {"A": 8}})", R"({"sortingLayers": ["Back", "Front"]})",
         "settings/sorting.json: /sortingLayers: the list needs \"Default\""},
        {R"({"layers": {"A": 8}})", R"({"sortingLayers": ["Default", "Default"]})",
         "settings/sorting.json: /sortingLayers/1: \"Default\" twice"},
        {"{ not json", R"({"sortingLayers": ["Default"]})", "settings/physics.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        Harness h(1);
        UseContent(c.physics, c.sorting);
        Log::StartCapture();
        EXPECT_FALSE(LoadEngineSettings());
        EXPECT_TRUE(Log::CapturedContains(c.expect));
        // Puts the root back before deleting the folder, and clears temp_ so that TearDown does
        // not try to remove it a second time.
        Content::SetRoot({});
        fs::remove_all(temp_);
        temp_.clear();
    }
    // What could be read still applies: the good row of a broken file keeps its pair apart.
    UseContent(R"({"layers": {"A": 8, "B": 9}, "collisions": {"A": [], "B": ["Z"]}})",
               R"({"sortingLayers": ["Default", "Top"]})");
    // Loading still reports failure because of the unknown "Z" in B's row, even though the
    // readable parts are applied.
    EXPECT_FALSE(LoadEngineSettings());
    // A's row is valid and empty, so layers 8 and 9 are kept apart although B's row could not be
    // used.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    // The two files are handled independently: a mistake in the physics file does not stop a good
    // sorting list from taking effect.
    EXPECT_EQ(GameSortingLayers(), (std::vector<std::string>{"Default", "Top"}));
}

}  // namespace
