// UI controls and the touch routing: what a touch on a button does, toggles, which element is
// on top, hidden and faded panels, and the "is this touch over the UI" question the player's bow
// control asks before it starts a draw.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestScene.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace kelvo;

namespace {

// Plays touches against buttons, toggles and overlapping elements, and checks who receives them
// and what the handlers are told. Down, MoveTo and Up only feed the harness, and the UI is
// expected to have reacted after the following Step; Tap includes its own two steps. Points are in
// reference units from the canvas centre. ButtonScene supplies one button covering x 0 to 400 and
// y 20 to 180, with a click counter, while the routing and toggle tests mostly build their own
// elements.
struct ButtonScene : UiTestScene {
    ButtonScene() {
        button = AddButton("Play", {200, 100}, {400, 160});
        button->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    Button* button;
    int clicks = 0;
};

}  // namespace

TEST(UiButton, TouchThatBeginsOnAButtonIsOverUIAndAReleaseOnItClicksOnce) {
    ButtonScene s;
    s.Down({250, 120});
    s.Step();
    EXPECT_TRUE(UiSystem::IsPointerOverUI(0));
    EXPECT_TRUE(UiSystem::IsPointerOverUI());
    EXPECT_EQ(s.clicks, 0) << "a press alone is no click";
    s.MoveTo({260, 110});  // a finger never stays perfectly still
    s.Step();
    s.Up({260, 110});
    s.Step();
    EXPECT_EQ(s.clicks, 1);
    // Further frames with no touch must not repeat the click.
    s.Step(5);
    EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, ReleaseOutsideTheButtonDoesNotClick) {
    ButtonScene s;
    s.Down({200, 100});
    s.Step();
    s.MoveTo({-600, -300});
    s.Step();
    EXPECT_FALSE(s.button->IsPressed()) << "off the button it no longer shows pressed";
    s.Up({-600, -300});
    s.Step();
    EXPECT_EQ(s.clicks, 0);

    // Sliding off and back on before lifting still clicks.
    s.Down({200, 100});
    s.Step();
    s.MoveTo({-600, -300});
    s.Step();
    // The press still belongs to the button it began on, so coming back inside shows it pressed
    // again and lets the release count.
    s.MoveTo({210, 90});
    s.Step();
    EXPECT_TRUE(s.button->IsPressed());
    s.Up({210, 90});
    s.Step();
    EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, ButtonThatIsNotInteractableCatchesTheTouchButNeverClicks) {
    ButtonScene s;
    s.button->interactable = false;
    s.Down({200, 100});
    s.Step();
    EXPECT_TRUE(UiSystem::IsPointerOverUI(0)) << "a greyed-out button still covers the world";
    EXPECT_FALSE(s.button->IsPressed());
    s.Up({200, 100});
    s.Step();
    EXPECT_EQ(s.clicks, 0);
    // Clicking from code is refused as well, not just touches.
    s.button->Click();
    EXPECT_EQ(s.clicks, 0);
    s.Step(10);
    EXPECT_EQ(s.button->GetComponent<Image>()->Tint(), s.button->disabledColor);
}

TEST(UiButton, TouchOutsideEveryControlIsNotOverUI) {
    ButtonScene s;
    s.Down({-700, -400});
    s.Step();
    EXPECT_FALSE(UiSystem::IsPointerOverUI(0));
    EXPECT_FALSE(UiSystem::IsPointerOverUI(3)) << "a finger that is not down is over nothing";
    s.Up({-700, -400});
    s.Step();
    EXPECT_EQ(s.clicks, 0);
}

TEST(UiButton, PressShrinksTheButtonToNinetyPercentAndReleaseBringsItBack) {
    ButtonScene s;
    // A starting scale other than 1 shows that the press multiplies the node's own scale, 1.2 *
    // 0.9 = 1.08, and that release returns to 1.2 rather than to 1.
    s.button->transform->localScale = {1.2f, 1.2f, 1};
    s.Down({200, 100});
    s.Step(20);
    EXPECT_NEAR(s.button->transform->localScale.x, 1.2f * 0.9f, 1e-4f);
    EXPECT_NEAR(s.button->transform->localScale.y, 1.2f * 0.9f, 1e-4f);
    EXPECT_EQ(s.button->GetComponent<Image>()->Tint(), s.button->pressedColor);
    s.Up({200, 100});
    s.Step(20);
    EXPECT_NEAR(s.button->transform->localScale.x, 1.2f, 1e-4f);
    EXPECT_EQ(s.button->GetComponent<Image>()->Tint(), s.button->normalColor);
}

TEST(UiButton, PressAndReleaseHandlersRunAroundTheClickAndAFailingHandlerStopsNothing) {
    ButtonScene s;
    std::vector<std::string> calls;
    s.button->onPress.AddListener([&] { calls.push_back("press"); });
    s.button->onRelease.AddListener([&] { calls.push_back("release"); });
    // This listener runs after the scene's own counter and before the one that records "click".
    // Both of those must still run, and the exception must end up as exactly one log line carrying
    // its text.
    s.button->onClick.AddListener([] { throw std::runtime_error("broken panel"); });
    s.button->onClick.AddListener([&] { calls.push_back("click"); });
    Log::StartCapture();
    s.Tap({200, 100});
    auto said = Log::StopCapture();
    // Release is heard before the click it causes.
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_EQ(s.clicks, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("broken panel"), std::string::npos);
}

TEST(UiButton, HiddenButtonIsNeitherHitNorClickedNorDrawn) {
    ButtonScene s;
    // The panel has a rectangle but no Image, so it adds nothing to the draw order. Inner covers x
    // -350 to -50, clear of the Play button, so the two cannot take each other's touches.
    Node* panel = s.AddRect("Panel", {0, 0}, {1000, 800})->node;
    Button* inner = s.AddButton("Inner", {-200, 0}, {300, 120}, panel);
    int innerClicks = 0;
    inner->onClick.AddListener([&] { ++innerClicks; });
    panel->SetActive(false);
    s.Step();
    s.Down({-200, 0});
    s.Step();
    EXPECT_FALSE(UiSystem::IsPointerOverUI(0));
    s.Up({-200, 0});
    s.Step();
    EXPECT_EQ(innerClicks, 0);
    // The cast gives the Image's UiDrawable base, so that both sides compare the same kind of
    // pointer.
    for (const UiDrawable* d : UiSystem::Get().DrawOrder())
        EXPECT_NE(d, static_cast<const UiDrawable*>(inner->GetComponent<Image>()));

    // The button outside the panel is still drawn, and the inner one once the panel shows.
    auto order = UiSystem::Get().DrawOrder();
    // Only the Play button's image is left.
    EXPECT_EQ(order.size(), 1u);
    panel->SetActive(true);
    s.Tap({-200, 0});
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(UiSystem::Get().DrawOrder().size(), 2u);
}

TEST(UiButton, PanelHiddenWhilePressedLetsTheButtonGoBackToItsSize) {
    ButtonScene s;
    s.Down({200, 100});
    s.Step(20);
    s.button->node->SetActive(false);
    // The finger lifts while the button is inactive, so the release must neither click later nor
    // leave the button shrunk. The scale has to be back at 1 one frame after showing again.
    s.Up({200, 100});
    s.Step();
    s.button->node->SetActive(true);
    s.Step();
    EXPECT_EQ(s.clicks, 0);
    EXPECT_NEAR(s.button->transform->localScale.x, 1.0f, 1e-4f);
}

TEST(UiRouting, TheTopmostElementTakesTheTouch) {
    UiTestScene s;
    int below = 0, above = 0, front = 0, under = 0;
    Button* a = s.AddButton("Below", {0, 0}, {400, 400});
    Button* b = s.AddButton("Above", {100, 0}, {400, 400});
    a->onClick.AddListener([&] { ++below; });
    b->onClick.AddListener([&] { ++above; });
    s.Step();
    // Below spans x -200 to 200 and Above -100 to 300, so 50 lies in both and -150 only in Below.
    s.Tap({50, 0});  // where they overlap: the later sibling is drawn on top
    s.Tap({-150, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A canvas drawn later lies over this one: by its order in the UI layer, then by creation.
    Node* popupNode = Node::Create("Popup");
    auto* popup = popupNode->AddComponent<Canvas>();
    // Popup is created later, so only this lower order keeps it under the main canvas until it is
    // raised to 1 below.
    popup->orderInLayer = -1;
    s.canvas->orderInLayer = 0;
    Node* hudNode = Node::Create("Hud");
    auto* hud = hudNode->AddComponent<Canvas>();
    hud->sortingLayer = "WorldUI";  // under the UI layer
    s.AddButton("Under", {0, 0}, {200, 200}, hudNode)->onClick.AddListener([&] { ++under; });
    Button* c = s.AddButton("Front", {0, 0}, {200, 200}, popupNode);
    c->onClick.AddListener([&] { ++front; });
    s.Step();
    // Front, Under, Above and Below all cover the centre, so the counter that moves tells which
    // canvas won.
    s.Tap({0, 0});
    EXPECT_EQ(front + under, 0) << "the main canvas has the higher order";
    EXPECT_EQ(above, 2);
    popup->orderInLayer = 1;
    s.Tap({0, 0});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(under, 0);
    // Above was hit twice and Below once; the tap that Front took reached neither.
    EXPECT_EQ(above + below, 3);
}

TEST(UiRouting, LabelsAndIconsOnAButtonLetTheButtonTakeTheTouch) {
    ButtonScene s;
    // A label takes no touches of its own; an icon hands its touch on to the button above it.
    Node* label = s.AddRect("Label", {0, 0}, {400, 160}, s.button->node)->node;
    label->AddComponent<Text>()->text = "PLAY";
    Image* icon = s.AddImage("Icon", {0, 0}, {80, 80}, s.button->node);
    s.Tap({200, 100});
    // The icon covers x 160 to 240, so this tap misses it and lands on the label alone, while the
    // first one hit the icon.
    s.Tap({130, 100});
    EXPECT_EQ(s.clicks, 2);
    // Raycast names the topmost element hit, which need not be the one that handles the click.
    EXPECT_EQ(UiSystem::Get().Raycast(s.Screen({200, 100})), icon);
    EXPECT_EQ(UiSystem::Get().Raycast(s.Screen({130, 100})), s.button->GetComponent<Image>());
}

TEST(UiRouting, ImagesThatTakeNoTouchesAndFadedGroupsLetTouchesThrough) {
    ButtonScene s;
    // The cover is a later sibling and spans the whole button, so it is hit first wherever it
    // takes touches.
    Image* cover = s.AddImage("Cover", {200, 100}, {600, 600});
    cover->raycastTarget = false;
    s.Tap({200, 100});
    EXPECT_EQ(s.clicks, 1);

    cover->raycastTarget = true;
    s.Tap({200, 100});
    EXPECT_EQ(s.clicks, 1) << "a backdrop that takes touches shields what lies below";

    auto* group = cover->node->AddComponent<CanvasGroup>();
    // raycastTarget is still true here, so the group alone lets the touch through.
    group->blocksRaycasts = false;
    s.Tap({200, 100});
    EXPECT_EQ(s.clicks, 2);

    // A group that is not interactable keeps its buttons from responding.
    auto* buttonGroup = s.button->node->AddComponent<CanvasGroup>();
    // The button's own interactable flag stays true; the group on its node is enough to disable
    // it.
    buttonGroup->interactable = false;
    s.Tap({200, 100});
    EXPECT_EQ(s.clicks, 2);
    EXPECT_FALSE(s.button->IsInteractable());
}

TEST(UiRouting, EveryFingerHasItsOwnPress) {
    UiTestScene s;
    int left = 0, right = 0;
    s.AddButton("Left", {-500, 0}, {300, 300})->onClick.AddListener([&] { ++left; });
    s.AddButton("Right", {500, 0}, {300, 300})->onClick.AddListener([&] { ++right; });
    s.Step();
    s.Down({-500, 0}, 1);
    s.Down({500, 0}, 2);
    s.Step();
    EXPECT_TRUE(UiSystem::IsPointerOverUI(1));
    EXPECT_TRUE(UiSystem::IsPointerOverUI(2));
    s.Up({-500, 0}, 1);
    // Finger 2 pressed Right, so lifting over Left clicks neither; the one click on Left comes
    // from finger 1.
    s.Up({-500, 0}, 2);  // the second finger lifts over the other button: no click for either
    s.Step();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
}

TEST(UiRouting, EventTriggerHearsDownAndUpWithThePointerPosition) {
    UiTestScene s;
    Image* area = s.AddImage("HiddenTap", {0, 0}, {400, 400});
    auto* trigger = area->node->AddComponent<EventTrigger>();
    std::vector<Vec2> downs, ups;
    trigger->onPointerDown.AddListener(
        [&](const PointerEventData& e) { downs.push_back(e.position); });
    trigger->onPointerUp.AddListener([&](const PointerEventData& e) { ups.push_back(e.position); });
    s.Step();
    s.Down({10, 20});
    s.Step();
    s.Up({30, 40});
    s.Step();
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    // Handlers get screen pixels, not canvas units: in this 1920 x 1080 window {10, 20} arrives as
    // {970, 560}.
    EXPECT_NEAR(downs[0].x, s.Screen({10, 20}).x, 1e-3f);
    EXPECT_NEAR(ups[0].y, s.Screen({30, 40}).y, 1e-3f);
}

TEST(UiToggle, ClickFlipsTheValueShowsTheCheckAndTellsTheHandler) {
    UiTestScene s;
    Image* box = s.AddImage("Sound", {0, 0}, {120, 120});
    auto* toggle = box->node->AddComponent<Toggle>();
    Image* check = s.AddImage("Check", {0, 0}, {80, 80}, box->node);
    toggle->graphic = check;
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    s.Step();
    // The toggle starts off, so the first frame has to hide its check.
    EXPECT_FALSE(check->Enabled());

    s.Tap({0, 0});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->Enabled());
    s.Tap({0, 0});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->Enabled());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    toggle->SetIsOn(false);  // no change, no news
    // The second argument silences the handler: the value turns on, yet the count stays at 2.
    toggle->SetIsOn(true, false);
    EXPECT_EQ(told.size(), 2u);
    toggle->interactable = false;
    s.Tap({0, 0});
    // Still on from the silent call above; the tap on the disabled toggle did not flip it.
    EXPECT_TRUE(toggle->isOn);
}
