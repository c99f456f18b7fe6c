// The UI keeps what it found on the last pass (the canvases in draw order, what UI components
// each node has) and only checks it again: a question asked between two frames must still see
// everything changed since, or a panel shown in Update would not take the touch it should.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/RectMask2D.h"

using namespace kelvo;

namespace {

// One edit made between two raycasts with no frame in between. build runs first, on a fresh scene,
// and only stores the edit in change; the test calls it after a Step, so the last pass has seen
// the scene as it was before.
struct ChangeCase {
    std::string name;
    // Builds the scene; returns what the change should bring to the top at the canvas centre.
    std::function<Graphic*(UiTestScene&, std::function<void()>& change)> build;
};

}  // namespace

TEST(UiBetweenPasses, RaycastSeesEveryChangeSinceTheLastPass) {
    const std::vector<ChangeCase> cases = {
        {"an image put on a bare rectangle",
         [](UiTestScene& s, std::function<void()>& change) {
             // The pointer is captured by value below because this local is gone by the time the
             // edit runs.
             Node* bare = s.AddRect("Bare", {0, 0}, {200, 200})->node;
             change = [bare] { bare->AddComponent<Image>(); };
             return static_cast<Graphic*>(nullptr);  // looked up after the change
         }},
        {"a hidden panel shown",
         [](UiTestScene& s, std::function<void()>& change) {
             Node* panel = s.AddRect("Panel", {0, 0}, {600, 600})->node;
             Image* image = s.AddImage("Back", {0, 0}, {600, 600}, panel);
             panel->SetActive(false);
             change = [panel] { panel->SetActive(true); };
             return static_cast<Graphic*>(image);
         }},
        {"a mask put on the parent",
         [](UiTestScene& s, std::function<void()>& change) {
             Node* window = s.AddRect("Window", {300, 0}, {100, 100})->node;
             // The window spans x 250 to 350, but the page sits 300 to its left, around the canvas
             // centre. It is hit there until the mask cuts it away, so the right answer afterwards
             // is null.
             s.AddImage("Page", {-300, 0}, {100, 100}, window);  // outside its window
             change = [window] { window->AddComponent<RectMask2D>(); };
             return static_cast<Graphic*>(nullptr);
         }},
        {"a node made on top",
         [](UiTestScene& s, std::function<void()>& change) {
             s.AddImage("Below", {0, 0}, {400, 400});
             // Keeps the scene by reference: the loop declares s before change, so the scene
             // outlives the edit.
             change = [&s] { s.AddImage("Above", {0, 0}, {100, 100}); };
             return static_cast<Graphic*>(nullptr);
         }},
        {"an element moved by its anchored position",
         [](UiTestScene& s, std::function<void()>& change) {
             Image* image = s.AddImage("Away", {700, 300}, {100, 100});
             change = [image] { image->Rect()->anchoredPosition = {0, 0}; };
             return static_cast<Graphic*>(image);
         }},
        {"the image on top deleted",
         [](UiTestScene& s, std::function<void()>& change) {
             Image* below = s.AddImage("Below", {0, 0}, {400, 400});
             Image* above = s.AddImage("Above", {0, 0}, {100, 100});
             // The raycast taken before the edit still points at this image, so afterwards that
             // pointer may be compared but not followed.
             change = [above] { Destroy(above->node); };
             return static_cast<Graphic*>(below);
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene s;
        std::function<void()> change;
        Graphic* expected = c.build(s, change);
        s.Step();
        Graphic* before = UiSystem::Get().Raycast(s.Screen({0, 0}));
        change();
        // A Step before this call would let a new pass hide a stale answer, so none may be added
        // here.
        Graphic* after = UiSystem::Get().Raycast(s.Screen({0, 0}));
        if (!expected) {
            // The change itself made or hid the target: the answer a fresh pass gives is the truth.
            s.Step();
            expected = UiSystem::Get().Raycast(s.Screen({0, 0}));
        }
        // Needed beside the equality below: where expected comes from a fresh pass, an edit that
        // did nothing would still give two equal answers.
        EXPECT_NE(before, after) << "the change shows in the very next raycast";
        EXPECT_EQ(after, expected);
    }
}

// Both canvases carry a 400 by 400 image at the centre, so the raycast tells which one is in
// front. The cases share one scene, so each undo before the last must bring back the order main,
// popup.
TEST(UiBetweenPasses, CanvasOrderFollowsEveryChangeSinceTheLastPass) {
    UiTestScene s;
    Image* mainImage = s.AddImage("Main", {0, 0}, {400, 400});
    Node* popupNode = Node::Create("Popup");
    auto* popup = popupNode->AddComponent<Canvas>();
    Image* popupImage = s.AddImage("PopupBack", {0, 0}, {400, 400}, popupNode);
    s.Step();
    auto top = [&] { return UiSystem::Get().Raycast(s.Screen({0, 0})); };
    auto order = [] { return UiSystem::Get().SortedCanvases(); };
    ASSERT_EQ(top(), popupImage) << "the later canvas is drawn over the earlier";

    struct Case {
        std::string name;
        std::function<void()> change, undo;
        // Back to front; null accepts any canvas at that place.
        std::vector<Canvas*> expected;
    };
    const std::vector<Case> cases = {
        {"lower order in the layer",
         [&] { popup->orderInLayer = -1; },
         [&] { popup->orderInLayer = 0; },
         {popup, s.canvas}},
        {"a layer under the UI",
         [&] { popup->sortingLayer = "WorldUI"; },
         [&] { popup->sortingLayer = "UI"; },
         {popup, s.canvas}},
        {"its node hidden",
         [&] { popupNode->SetActive(false); },
         [&] { popupNode->SetActive(true); },
         {s.canvas}},
        {"the canvas switched off",
         [&] { popup->SetEnabled(false); },
         [&] { popup->SetEnabled(true); },
         {s.canvas}},
        {"moved under the main canvas",
         [&] { popupNode->SetParent(s.canvasNode); },
         [&] { popupNode->SetParent(nullptr); },
         {s.canvas}},
        {"a third canvas made",
         [&] { Node::Create("Third")->AddComponent<Canvas>(); },
         [] {},
         {s.canvas, popup, nullptr}},  // the last case: the third one stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(order(), (std::vector<Canvas*>{s.canvas, popup}));
        c.change();
        std::vector<Canvas*> now = order();
        // Stops on a size mismatch, since the loop indexes expected by the length of now.
        ASSERT_EQ(now.size(), c.expected.size());
        for (size_t i = 0; i < now.size(); ++i)
            if (c.expected[i]) {
                EXPECT_EQ(now[i], c.expected[i]) << "at " << i;
            }
        // Only the first two cases get here, where the popup has sunk behind the main canvas.
        if (now.size() == 2 && now.front() == popup) {
            EXPECT_EQ(top(), mainImage);
        }
        c.undo();
        // Holds after the last case too, as the third canvas has no image to hit.
        EXPECT_EQ(top(), popupImage);
    }
}

TEST(UiBetweenPasses, OverUiQuestionLaysOutEveryCanvasPastTheFirstHit) {
    UiTestScene s;
    s.AddImage("Backdrop", {0, 0}, {400, 400});  // no control: the press holds nothing
    Node* hudNode = Node::Create("Hud");
    hudNode->AddComponent<Canvas>();
    RectTransform* badge = s.AddRect("Badge", {500, 300}, {50, 50}, hudNode);
    s.Down({0, 0});
    s.Step();
    badge->anchoredPosition = {-500, -300};
    // Must come before the position is read: no Step follows the move, so this question alone has
    // to lay out the badge. The hit is on the backdrop, in the other canvas.
    EXPECT_TRUE(UiSystem::IsPointerOverUI(0));
    EXPECT_EQ(badge->transform->localPosition.xy(), (Vec2{-500, -300}))
        << "the canvas after the hit is laid out as well";
}
