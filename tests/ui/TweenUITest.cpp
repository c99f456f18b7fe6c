// The tweens of floating labels, pulsing buttons and blinking highlights.
#include <nlohmann/json.hpp>

#include "UiRig.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/TweenUI.h"

namespace kelvo::test {
namespace {

// Builds a node with a TweenUI from a small JSON template, starts a tween and samples scale,
// position or colour at chosen moments. Steps add up within a test, so an expected value depends
// on all the time stepped since the start. Make takes the node from the pool or instantiates it
// plainly, and the label tests use the pool because they check whether the node goes back to it.
class TweenUITest : public UiTest {
protected:
    // A copy from the pool (at world point (1, 2)), or a plain copy at the template's place.
    TweenUI* Make(const char* json, bool pooled = false) {
        // ASSERT macros need a void function, so a bad template only records a failure here and
        // callers assert on the returned pointer themselves.
        TemplatePtr t = Template::FromJson(nlohmann::json::parse(json));
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
        Node* n = pooled ? ObjectPool::Spawn(t, ui->canvas.Get(), Vec3(1, 2, 0))
                         : t->Instantiate(ui->canvas.Get());
        return n ? n->GetComponent<TweenUI>() : nullptr;
    }
};

TEST_F(TweenUITest, AFloatingLabelPopsUpRisesAndGoesBackToThePool) {
    TweenUI* label = Make(R"({"name": "Label", "components": [
        {"type": "TweenUI", "isScale": true, "timeTweenY": 0.4}]})",
                          true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform->localScale.x, 0) << "hidden until it pops";
    // The argument is the label's lifetime and timeTweenY the length of the pop. Half of 0.4 s
    // gives scale 0.5, at 0.45 s the label is full size and has risen from y 2 to 2.5, and at 1.05
    // s it is back in the pool.
    label->OnStart(1);
    harness.StepSeconds(0.2f);
    EXPECT_NEAR(label->transform->localScale.x, 0.5f, 0.06f) << "linear growth";
    harness.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(label->transform->localScale.x, 1);
    EXPECT_NEAR(label->transform->GetPosition().y, 2.5f, 1e-4f);
    Handle<Node> node = label->node;
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(ObjectPool::IsPooled(node.Get()));
}

TEST_F(TweenUITest, OnlyPopUpLabelsPopUp) {
    TweenUI* still = Make(R"({"name": "Still", "components": [{"type": "TweenUI"}]})", true);
    ASSERT_NE(still, nullptr);
    // Without isScale the label stays at full size and out of the pool, even at five times the
    // given 0.1 s.
    still->OnStart(0.1f);
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(ObjectPool::IsPooled(still->node));
    EXPECT_FLOAT_EQ(still->transform->localScale.x, 1);
}

TEST_F(TweenUITest, ASwingingObjectSwingsLeftOrRightForEver) {
    // One leg takes 2 s, to -10 on the left or 5 on the right, and the way back another 2 s. At 5
    // s the second swing is half way out, at -5 or 2.5. No start call is needed.
    for (bool left : {true, false}) {
        TweenUI* swing = Make(left ? R"({"name": "L", "components": [
            {"type": "TweenUI", "isPingPongMove": true, "isLeft": true}]})"
                                   : R"({"name": "R", "components": [
            {"type": "TweenUI", "isPingPongMove": true}]})");
        ASSERT_NE(swing, nullptr);
        EXPECT_FLOAT_EQ(swing->transform->localPosition.x, 0) << "starts at its place";
        harness.StepSeconds(2);
        EXPECT_NEAR(swing->transform->localPosition.x, left ? -10 : 5, 0.2f);
        harness.StepSeconds(2);
        EXPECT_NEAR(swing->transform->localPosition.x, 0, 0.2f);
        harness.StepSeconds(1);
        EXPECT_NEAR(swing->transform->localPosition.x, left ? -5 : 2.5f, 0.2f);
        Destroy(swing->node);
    }
}

TEST_F(TweenUITest, AButtonPulsesUntilItIsToldToStop) {
    struct Case {
        void (TweenUI::*start)();
        void (TweenUI::*end)();
        float peak;
    };
    for (const Case& c :
         {Case{&TweenUI::OnStartScaleUpdate, &TweenUI::OnEndScaleUpdate, 1.5f},
          Case{&TweenUI::OnStartScaleUpdateWatchAds, &TweenUI::OnEndScaleUpdateWatchAds, 1.1f}}) {
        TweenUI* button = Make(R"({"name": "Button", "components": [{"type": "TweenUI"}]})");
        ASSERT_NE(button, nullptr);
        // An odd starting scale makes the reset to 1 visible when the pulse starts.
        button->transform->localScale = {0.3f, 0.3f, 1};
        (button->*c.start)();
        EXPECT_FLOAT_EQ(button->transform->localScale.x, 1) << "from full size";
        harness.StepSeconds(0.5f);
        EXPECT_NEAR(button->transform->localScale.x, c.peak, 0.02f);
        harness.StepSeconds(0.5f);
        EXPECT_NEAR(button->transform->localScale.y, 1, 0.02f);
        // A pulse lasts 1 s, so 3.25 s is a quarter into the fourth one, half way up to the peak:
        // 1.25 for a peak of 1.5, 1.05 for 1.1.
        harness.StepSeconds(2.25f);
        EXPECT_NEAR(button->transform->localScale.x, (1 + c.peak) / 2, 0.02f) << "for ever";
        (button->*c.end)();
        EXPECT_FLOAT_EQ(button->transform->localScale.x, 1);
        EXPECT_FALSE(Tweens::IsTweening(button->node));
        Destroy(button->node);
    }
}

TEST_F(TweenUITest, AHighlightBlinksSixTimesAndEndsOpaqueWhite) {
    TweenUI* prize = Make(R"({"name": "Prize", "components": [{"type": "TweenUI"},
                                                                {"type": "Image"}]})");
    ASSERT_NE(prize, nullptr);
    Image* image = prize->GetComponent<Image>();
    image->color = Color{1, 0, 0, 1};
    prize->OnStartTweenColor();
    // Each half blink lasts 0.1 s, out to white at alpha 0.3 and back to red. Twelve halves make
    // 1.2 s, so the tween still runs at 1.15 s and is over at 1.25 s, leaving white instead of the
    // original red.
    harness.StepSeconds(0.1f);
    EXPECT_NEAR(image->color.g, 1, 0.02f);
    EXPECT_NEAR(image->color.a, 0.3f, 0.02f);
    harness.StepSeconds(0.1f);
    EXPECT_NEAR(image->color.g, 0, 0.02f) << "back to its own colour";
    harness.StepSeconds(0.95f);
    EXPECT_TRUE(Tweens::IsTweening(image)) << "twelve halves of 0.1 s";
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(Tweens::IsTweening(image));
    EXPECT_EQ(image->color.r, 1);
    EXPECT_EQ(image->color.g, 1);
    EXPECT_EQ(image->color.a, 1);
}

}  // namespace
}  // namespace kelvo::test
