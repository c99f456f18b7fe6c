// UI costs per frame: the layout and touch pass of a HUD-sized canvas with a finger down, the
// "is this touch over the UI" question, and drawing the HUD at 1600 x 720.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace kelvo;

namespace {

// A canvas about as busy as the match HUD with a few panels hidden: 12 groups of a button with
// an icon, a label and a bar, plus 8 health bars hanging in the world.
void BuildHud() {
    Input::screenWidth = 1600;
    Input::screenHeight = 720;
    Node::Create("Main Camera")->AddComponent<Camera>();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        Node* group = Node::Create("Group" + std::to_string(i), canvas);
        group->AddComponent<RectTransform>()->Place({0, 1}, {60.0f + 150 * i, -60}, {140, 140});
        group->AddComponent<Image>()->shape = ImageShape::RoundedRect;
        group->AddComponent<Button>();
        Node* icon = Node::Create("Icon", group);
        icon->AddComponent<RectTransform>()->Stretch(20);
        icon->AddComponent<Image>()->shape = ImageShape::Circle;
        Node* label = Node::Create("Label", group);
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = std::to_string(i * 10);
        text->bold = true;
        text->effect = TextEffect::Outline;
        Node* bar = Node::Create("Bar", group);
        bar->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, -20}, {120, 16});
        auto* fill = bar->AddComponent<Image>();
        fill->type = Image::Type::Filled;
        fill->fillAmount = 0.5f;
        if (i >= 8) group->SetActive(false);
    }
    for (int i = 0; i < 8; ++i) {
        Node* bar = Node::Create("HealthBar", canvas);
        bar->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {200, 30});
        bar->transform.localScale = {0.5f, 0.6f, 1};
        bar->transform.SetPosition(Vec2{-6.0f + 1.5f * i, -3});
        auto* fill = bar->AddComponent<Image>();
        fill->shape = ImageShape::RoundedRect;
        fill->type = Image::Type::Filled;
        fill->fillAmount = 0.3f + 0.08f * i;
    }
}

void BM_UiFrameWithAFingerDown(benchmark::State& state) {
    Harness h;
    // The UI system joins the frame when first asked for (the game's screens do at start-up).
    UiSystem::Get();
    BuildHud();
    h.TouchDown({800, 300});
    h.Step();
    float x = 800;
    for (auto _ : state) {
        x = x > 900 ? 700 : x + 3;
        h.TouchMove({x, 300});
        h.Step();
    }
}
BENCHMARK(BM_UiFrameWithAFingerDown)->Unit(benchmark::kMicrosecond);

void BM_IsPointerOverUI(benchmark::State& state) {
    Harness h;
    BuildHud();
    h.TouchDown({800, 300});
    h.Step();
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::IsPointerOverUI(0));
}
BENCHMARK(BM_IsPointerOverUI)->Unit(benchmark::kMicrosecond);

void BM_DrawHud1600x720(benchmark::State& state) {
    Harness h;
    BuildHud();
    Renderer renderer(1600, 720);
    h.Step();
    renderer.RenderFrame();  // texts rasterise once
    for (auto _ : state) renderer.RenderFrame();
}
BENCHMARK(BM_DrawHud1600x720)->Unit(benchmark::kMicrosecond);

}  // namespace
