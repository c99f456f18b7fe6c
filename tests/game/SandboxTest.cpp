// The drag sandbox: a finger pulls the player's bow, the hint shows, and letting go shoots an
// arrow across the field at the opponent. Set KELVO_SHOT_DIR to keep pictures of the shot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "combat/Arrow.h"
#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/GameScene.h"
#include "game/SandboxDrag.h"
#include "platform/EngineComponents.h"
#include "platform/Harness.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace kelvo;

namespace {
// Does nothing unless the directory variable is set, so ordinary runs draw no frames. A frame is
// rendered first because stepping the harness does not go through this renderer.
void Shot(Renderer& r, const char* name) {
    const char* dir = std::getenv("KELVO_SHOT_DIR");
    if (!dir) return;
    r.RenderFrame();
    r.Screenshot(std::string(dir) + "/" + name);
}
}  // namespace

TEST(Sandbox, DragDrawsTheBowWithItsHintAndReleaseShootsAcrossTheField) {
    Harness h(5);
    // The same size as the renderer below, set before the scene loads, so that touches and
    // pictures share one pixel space.
    Input::screenWidth = 1600;
    Input::screenHeight = 720;
    PlayerPrefs::UseMemory();
    Template::ClearCache();
    RegisterGameScenes();
    SceneManager::LoadScene("sandbox");
    h.Step(30);
    auto drags = h.engine().FindAll<SandboxDrag>();
    ASSERT_EQ(drags.size(), 1u);
    StickMan* player = drags[0]->GetComponent<StickMan>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->bow.IsValid());
    Renderer renderer(1600, 720);
    ApplySortingLayers(renderer);

    Camera* cam = Camera::main();
    // The finger path is written in world units and converted through the camera, because touches
    // are injected in screen pixels.
    Vec2 start = cam->WorldToScreenPoint({-2, 2});
    h.TouchDown(start);
    h.Step(2);
    // Pulls down and to the left in twenty equal steps, from (-2, 2) through (-3.35, 1.25) at the
    // tenth to (-4.7, 0.5), so the shot goes up and to the right.
    for (int i = 1; i <= 20; ++i) {
        h.TouchMove(cam->WorldToScreenPoint(Vec2{-2, 2} + Vec2{-2.7f, -1.5f} * (float(i) / 20)));
        h.Step();
    }
    EXPECT_TRUE(player->bow->drawingBow);
    Shot(renderer, "sandbox_draw.png");
    // Released at the last point of the drag, so that letting go does not change the pull.
    h.TouchUp(cam->WorldToScreenPoint(Vec2{-2, 2} + Vec2{-2.7f, -1.5f}));
    h.Step(10);
    Shot(renderer, "sandbox_flight.png");
    EXPECT_EQ(PlayerPrefs::GetInt("ArrowShootedCount"), 1);
    auto arrows = h.engine().FindAll<Arrow>();
    ASSERT_FALSE(arrows.empty());
    float x0 = player->transform->GetPosition().x;
    bool flewRight = false;
    // One arrow more than three units to the right of the player is enough; the search does not
    // rely on which arrow comes first.
    for (Arrow* a : arrows) flewRight |= a->transform->GetPosition().x > x0 + 3;
    EXPECT_TRUE(flewRight) << "the arrow left the bow towards the opponent";
    h.Step(30);
    Shot(renderer, "sandbox_after.png");
}
