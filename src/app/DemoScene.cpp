/*
 * Builds the showcase scene entirely in code, the world first and the canvas after it, when the
 * scene manager runs the builder registered as "demo". The stand-up button finds the figures
 * through the engine's component search, as does the once-a-second log, so this code keeps no
 * pointer to a figure. World building switches off collisions within the figures' layer before the
 * first figure is made, and later rebuilds lean on that setting without repeating it.
 */
#include "app/DemoScene.h"

#include "app/DemoRagdoll.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace kelvo {
namespace {

// The ground's box, the camp fire and the figures' feet are all placed from this height, so they
// move together when it changes; the painted hills use their own numbers and do not follow.
constexpr float kGroundTop = -3.2f;

/// Says once per second of game time what the scene is doing, so a headless run shows life.
class DemoClock : public Component {
public:
    void Start() override { StartCoroutine(Tick()); }

private:
    Routine Tick() {
        int seconds = 0;
        while (true) {
            co_await Wait(1.0f);
            ++seconds;
            int standing = 0;
            // Negating the flag gives 1 for a standing figure and 0 for a fallen one, so two
            // figures with one knocked down count as 1.
            for (auto* f : Engine::Get().FindAll<DemoRagdoll>()) standing += !f->fallen;
            Log::Info("demo: ", seconds, " s of game time, frame ", Time::frameCount, ", figures standing ",
                      standing, ", objects alive ", ObjectRegistry::LiveCount());
        }
    }
};

Node* Shapes(const char* name, const char* layer, int order, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->sortingLayer = layer;
    s->orderInLayer = order;
    return n;
}

void BuildWorld() {
    Node* cam = Node::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = Color::Hex(0x6EC1F0);
    cam->AddComponent<DemoClock>();

    Node* sky = Shapes("Sky", "Background", 0);
    auto* s = sky->GetComponent<ShapeRenderer>();
    s->Add(Shape::GradientRect({0, 0}, {40, 11}, Color::Hex(0xD8F1FF), Color::Hex(0x6EC1F0)));
    s->Add(Shape::Circle({-6, 5.5f}, 3.2f, Color::Hex(0x8FD18B)));
    s->Add(Shape::Circle({1, 6.5f}, 5.0f, Color::Hex(0x8FD18B)));
    s->Add(Shape::Circle({9, 5.0f}, 3.5f, Color::Hex(0x8FD18B)));
    // Only the three circles move here: their centres drop from 5.5, 6.5 and 5.0 to -3.0, -2.0 and
    // -3.5. The polygon below must be added after this loop, or its centre would be shifted too.
    for (auto& shape : s->shapes)
        if (shape.kind != Shape::Kind::GradientRect) shape.center.y -= 8.5f;
    s->Add(Shape::Polygon({{-20, -2.6f}, {-12, -1.4f}, {-4, -2.2f}, {4, -1.2f}, {12, -2.0f}, {20, -1.5f}, {20, -4}, {-20, -4}},
                          Color::Hex(0x6DBE6A)));

    // The ground the figures stand on and fall onto.
    Node* ground = Shapes("Ground", "Background", 2);
    // The box is 3 high and centred on its node, so the node sits half of that below the surface:
    // -3.2 - 1.5 = -4.7, and the upper edge comes back to -3.2.
    ground->transform.localPosition = {0, kGroundTop - 1.5f, 0};
    auto* g = ground->GetComponent<ShapeRenderer>();
    g->Add(Shape::RoundedRect({0, 0}, {40, 3}, 0, Color::Hex(0x8B5A2B)));
    // The grass strip's upper edge is 1.25 + 0.25 = 1.5, flush with the top of the soil and of the
    // collider.
    g->Add(Shape::RoundedRect({0, 1.25f}, {40, 0.5f}, 0, Color::Hex(0x4E9A4A)));
    ground->AddComponent<BoxCollider2D>()->size = {40, 3};

    // Clouds drift back and forth.
    for (int i = 0; i < 3; ++i) {
        Node* cloud = Shapes("Cloud", "Background", 1);
        float x = -6.0f + 6.0f * float(i), y = 3.0f + Random::Range(0.0f, 1.2f);
        cloud->transform.localPosition = {x, y, 0};
        auto* c = cloud->GetComponent<ShapeRenderer>();
        Color white = Color::White().WithAlpha(0.85f);
        c->Add(Shape::Circle({0, 0}, 0.7f, white));
        c->Add(Shape::Circle({0.7f, 0.2f}, 0.9f, white));
        c->Add(Shape::Circle({1.5f, 0}, 0.65f, white));
        // The clouds start at x -6, 0 and 6 and take 6, 7 and 8 seconds for one pass, so they
        // drift out of step.
        Tweens::MoveX(cloud, x + 2.5f, 6.0f + float(i)).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }

    // A camp fire between the two figures.
    Node* fire = Node::Create("CampFire");
    fire->transform.localPosition = {0, kGroundTop + 0.1f, 0};
    auto* logs = fire->AddComponent<ShapeRenderer>();
    logs->sortingLayer = "Default";
    logs->Add(Shape::Line({-0.6f, 0}, {0.6f, 0.25f}, 0.22f, Color::Hex(0x6E4523)));
    logs->Add(Shape::Line({-0.6f, 0.25f}, {0.6f, 0}, 0.22f, Color::Hex(0xA06A3A)));
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->sortingLayer = "Effect";
    flames->looping = true;
    flames->emissionRate = 60;
    flames->startLifetime = {0.5f, 1.0f};
    flames->startSpeed = {0.8f, 2.0f};
    flames->startSize = {0.12f, 0.28f};
    flames->endSizeScale = 0.2f;
    flames->spread = 25;
    flames->emitRadius = 0.3f;
    flames->startColor = Color::Hex(0xFFD23F);
    flames->endColor = Color::Hex(0xE63946, 0);

    // Jointed parts that overlap would push each other apart if they collided. The rule covers the
    // whole layer, so the two figures pass through each other as well.
    Physics2D::SetLayerCollision(DemoRagdoll::kLayer, DemoRagdoll::kLayer, false);
    DemoRagdoll::Build({-5, kGroundTop}, Color::Hex(0x1B1B1B), false);
    DemoRagdoll::Build({5, kGroundTop}, Color::Hex(0x7A1F2B), true);
}

Node* UiNode(const char* name, Node* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->AddComponent<RectTransform>()->Place(anchor, position, size);
    return n;
}

Text* Label(Node* parent, const char* name, const std::string& text, float size, bool bold, Vec2 pos, Vec2 box) {
    Node* n = UiNode(name, parent, {0.5f, 0.5f}, pos, box);
    auto* t = n->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->effect = TextEffect::Shadow;
    return t;
}

// Replaces the figures instead of resetting them, standing or fallen alike. The search must come
// before the builds, or the new figures would be destroyed with the old. Places and colours repeat
// those in BuildWorld, so change both.
void StandUpAgain() {
    for (auto* f : Engine::Get().FindAll<DemoRagdoll>()) Destroy(f->node);
    DemoRagdoll::Build({-5, kGroundTop}, Color::Hex(0x1B1B1B), false);
    DemoRagdoll::Build({5, kGroundTop}, Color::Hex(0x7A1F2B), true);
}

void BuildUi() {
    Node* ui = Node::Create("Canvas");
    ui->AddComponent<Canvas>();

    Node* panel = UiNode("Panel", ui, {0, 1}, {48, -48}, {700, 400});
    auto* bg = panel->AddComponent<Image>();
    bg->shape = ImageShape::RoundedRect;
    bg->cornerRadius = 28;
    bg->color = Color::Hex(0x1E2A44, 0.92f);
    bg->outlineWidth = 4;
    bg->outlineColor = Color::Hex(0x3A4D75);

    Text* title = Label(panel, "Title", "Kelvo engine", 60, true, {0, 140}, {640, 80});
    Tweens::Scale(title->node, 1.06f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Label(panel, "Hello", "Hello! <color=#FFD23F>Привет!</color> <color=#2EC4B6>Grüß dich!</color>", 36, false,
          {0, 60}, {640, 60});

    Node* track = UiNode("BarTrack", panel, {0.5f, 0.5f}, {0, -20}, {600, 36});
    auto* trackImg = track->AddComponent<Image>();
    trackImg->shape = ImageShape::RoundedRect;
    trackImg->cornerRadius = 18;
    trackImg->color = Color::Hex(0x0E1626);
    // The fill covers the track exactly, so fillAmount alone decides how much of the track shows.
    Node* fill = UiNode("BarFill", track, {0.5f, 0.5f}, {0, 0}, {600, 36});
    auto* fillImg = fill->AddComponent<Image>();
    fillImg->shape = ImageShape::RoundedRect;
    fillImg->cornerRadius = 18;
    fillImg->color = Color::Hex(0xFFD23F);
    fillImg->type = Image::Type::Filled;
    // The endless tween starts from this value, so the bar swings between a tenth and full and
    // never empties.
    fillImg->fillAmount = 0.1f;
    UiTweens::FillAmount(fillImg, 1.0f, 2.5f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);

    Node* button = UiNode("StandUp", panel, {0.5f, 0.5f}, {0, -120}, {420, 100});
    auto* btnImg = button->AddComponent<Image>();
    btnImg->shape = ImageShape::RoundedRect;
    btnImg->cornerRadius = 24;
    btnImg->color = Color::Hex(0xFF9F1C);
    btnImg->outlineWidth = 6;
    btnImg->outlineColor = Color::Hex(0xC46F00);
    // The listener captures nothing, so it stays valid however often the figures are replaced.
    button->AddComponent<Button>()->onClick.AddListener([] { StandUpAgain(); });
    Label(button, "Label", "Stand up", 48, true, {0, 0}, {400, 90});

    Node* hint = UiNode("Hint", ui, {0.5f, 0}, {0, 48}, {1200, 60});
    auto* hintText = hint->AddComponent<Text>();
    hintText->text = "Tap a stick man to knock him down";
    hintText->fontSize = 36;
    hintText->effect = TextEffect::Outline;
}

void BuildDemo(Scene&) {
    BuildWorld();
    BuildUi();
}

}  // namespace

void RegisterDemoScene() { SceneManager::Register("demo", BuildDemo); }

}  // namespace kelvo
