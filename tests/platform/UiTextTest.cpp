// UI texts: nine-way placement in their rectangle and best fit, which shrinks a long label until
// it fits but never below its minimum size.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Fonts.h"
#include "platform/ui/Text.h"

using namespace kelvo;

// Checks where a Text anchors itself in its rectangle and which font size best fit picks. The
// layout is updated before anything is asked of the text, since both results depend on the
// rectangle's size. The best fit test needs real glyph widths, so it skips itself where measuring
// gives none.
TEST(UiText, AlignmentPlacesTheTextOnTheMatchingPointOfItsRectangle) {
    UiTestScene s;
    Text* t = s.AddRect("Label", {0, 0}, {400, 100})->node->AddComponent<Text>();
    UiSystem::Get().UpdateLayout();
    struct Case {
        TextAnchor anchor;
        Vec2 point;
    };
    // Points are measured from the rectangle's centre, so 400 x 100 gives edges at 200 and 50
    // either way.
    const Case cases[] = {{TextAnchor::UpperLeft, {-200, 50}},  {TextAnchor::UpperCenter, {0, 50}},
                          {TextAnchor::UpperRight, {200, 50}},  {TextAnchor::MiddleLeft, {-200, 0}},
                          {TextAnchor::MiddleCenter, {0, 0}},   {TextAnchor::MiddleRight, {200, 0}},
                          {TextAnchor::LowerLeft, {-200, -50}}, {TextAnchor::LowerCenter, {0, -50}},
                          {TextAnchor::LowerRight, {200, -50}}};
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        EXPECT_EQ(t->AnchorPoint(), c.point) << int(c.anchor);
    }
    t->alignment = TextAnchor::LowerRight;
    EXPECT_EQ(t->Style(36).alignment, TextAlignment::Right);
    EXPECT_EQ(t->Style(36).verticalAlignment, TextVerticalAlignment::Bottom);
    EXPECT_FLOAT_EQ(t->Style(36).wrapWidth, 400);
}

TEST(UiText, BestFitShrinksALongLabelToFitButNotBelowItsMinimum) {
    UiTestScene s;
    Text* t = s.AddRect("Title", {0, 0}, {600, 120})->node->AddComponent<Text>();
    t->fontSize = 72;
    t->bold = true;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 20;
    t->text = "OK";
    UiSystem::Get().UpdateLayout();
    if (MeasureText("OK", t->Style(72)).x <= 0) GTEST_SKIP() << "no font on this machine";
    EXPECT_EQ(t->FittedFontSize(), 72) << "a short label keeps its size";

    t->text = "<color=yellow>CONGRATULATIONS</color> ON THE WIN";
    float fitted = t->FittedFontSize();
    EXPECT_LT(fitted, 72);
    EXPECT_GE(fitted, 20);
    // The two checks bracket the result: the chosen size may overrun the 600 width by 2 percent at
    // most, while one size larger must exceed it.
    EXPECT_LE(MeasureText(t->text, t->Style(fitted)).x, 600 * 1.02f);
    EXPECT_GT(MeasureText(t->text, t->Style(fitted + 1)).x, 600) << "the largest size that fits";

    t->text = "A TITLE FAR TOO LONG FOR ANY BUTTON EVER MADE, EVEN A VERY WIDE ONE";
    // The minimum wins over fitting: the size stops at 20 however long the text is.
    EXPECT_EQ(t->FittedFontSize(), 20);
}
