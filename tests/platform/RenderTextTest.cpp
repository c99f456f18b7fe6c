// Texts: glyphs for every language the game speaks, colour tags, the texture cache, missing fonts
// and measuring.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/Log.h"
#include "platform/render/Fonts.h"
#include "platform/render/RichText.h"
#include "platform/render/TextRenderer.h"
#include "CaseNames.h"

namespace kelvo::test {
namespace {

// One world unit is ten pixels here, so a font size of 3.2 is rasterised at exactly 32 pixels.
constexpr float kFontSize = 3.2f;
// This is kFontSize times the ten pixels per world unit, 3.2 * 10 = 32. FromTtf opens the font at
// this size, so the two constants have to change together; otherwise the cropped masks differ in
// size and Difference answers 255.
constexpr int kFontPixels = 32;

// Tests here compare two pictures of the same text: the frame the renderer draws and what SDL_ttf
// draws by itself. Both go through Crop, which cuts them to their lit bounds, so the place of the
// text in the frame has no effect on the comparison. Tests usually change the TextRenderer they
// got from AddText and render again.
class TextTest : public RenderFixture {
protected:
    // Wide enough for a sentence at 32 pixels; still ten pixels per world unit.
    static constexpr int kTextWidth = 480;
    // The base set-up runs first, so that the wider renderer assigned after it is the one the
    // tests draw with.
    void SetUp() override {
        RenderFixture::SetUp();
        renderer = std::make_unique<Renderer>(kTextWidth, kHeight);
    }

    // Size and weight are the ones FromTtf uses, which is what makes the two pictures comparable.
    // The component belongs to the node; the returned pointer is only for changing its fields
    // between frames.
    TextRenderer* AddText(const std::string& text, Vec2 at = {0, 0}) {
        Node* n = Node::Create("text");
        n->transform.localPosition = {at.x, at.y, 0};
        auto* t = n->AddComponent<TextRenderer>();
        t->text = text;
        t->fontSize = kFontSize;
        t->weight = FontWeight::Regular;
        return t;
    }

    // Alpha coverage of the lit part of a frame (white text on black), cropped to its bounds.
    struct Mask {
        // The values lie row by row, w * h of them. A picture with nothing lit leaves w and h at 0
        // and the list empty.
        int w = 0, h = 0;
        std::vector<int> a;
    };
    // Works in two passes: the first finds the smallest box around the lit pixels, the second
    // copies that box. With lit pixels from column 3 to column 7 the width is 7 - 3 + 1 = 5.
    static Mask Crop(const std::function<int(int, int)>& value, int width, int height) {
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        // Only values above 40 widen the box, so a faint smoothed edge cannot shift it by a pixel.
        // Fainter values inside the box are still copied by the second pass.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (value(x, y) > 40) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        Mask m;
        // x1 is still -1 when no pixel passed the threshold. Without this return the box would
        // have a negative width.
        if (x1 < 0) return m;
        m.w = x1 - x0 + 1;
        m.h = y1 - y0 + 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) m.a.push_back(value(x, y));
        return m;
    }
    // Green stands for coverage. White and yellow text both have full green, so a yellow word
    // gives the same mask as a white one; the colour tag test relies on this.
    static Mask FromFrame(const Renderer::Image& img) {
        return Crop([&](int x, int y) { return ToRgb(img.At(x, y)).g; }, img.width, img.height);
    }
    // The same text straight from SDL_ttf with the same font at the same size.
    static Mask FromTtf(const char* utf8) {
        // The library must be initialised before a font can be opened. The check keeps repeated
        // calls from adding further initialisations, which SDL_ttf counts.
        if (!TTF_WasInit()) TTF_Init();
        TTF_Font* font = TTF_OpenFont(Fonts::FontFile(FontWeight::Regular).c_str(), kFontPixels);
        EXPECT_NE(font, nullptr);
        // EXPECT_NE does not leave the function, so the null font has to be caught here. The empty
        // mask then makes Difference return 255, and the caller's comparison fails too.
        if (!font) return {};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8, {255, 255, 255, 255});
        // Converting to ARGB8888 fixes where the alpha sits, in the top eight bits, whatever
        // format SDL_ttf returned. A failed rendering stays null and is reported below.
        SDL_Surface* s =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        TTF_CloseFont(font);
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        Mask m = Crop(
            [&](int x, int y) {
                // The pitch counts bytes and may include padding at the end of a row, so the step
                // to row y is made on a byte pointer before the cast to whole pixels.
                auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                return int(row[x] >> 24);
            },
            s->w, s->h);
        SDL_FreeSurface(s);
        return m;
    }
    // Mean absolute difference per pixel, or 255 when the shapes differ in size.
    static double Difference(const Mask& a, const Mask& b) {
        // Equal sizes keep the index valid for both lists. Refusing empty masks avoids a division
        // by zero and stops two blank pictures from passing as a match.
        if (a.w != b.w || a.h != b.h || a.a.empty()) return 255;
        double sum = 0;
        // For example, 100 pixels whose differences add up to 150 give 1.5, which is under the
        // limit of 2.0 the tests use.
        for (size_t i = 0; i < a.a.size(); ++i) sum += std::abs(a.a[i] - b.a[i]);
        return sum / double(a.a.size());
    }
};

// Matching SDL_ttf alone would not prove much, as both sides could draw missing-glyph boxes. So
// the test first asks the font for the letters, and then checks that the drawn text is unlike a
// row of real boxes.
TEST_F(TextTest, CyrillicTextIsDrawnWithItsGlyphsNotMissingGlyphBoxes) {
    const char* russian = "Привет, мир";
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(Fonts::FontFile(FontWeight::Regular).c_str(), kFontPixels);
    ASSERT_NE(font, nullptr);
    // These are the code points of the seven different letters in the Russian text.
    for (Uint32 ch : {0x41Fu, 0x440u, 0x438u, 0x432u, 0x435u, 0x442u, 0x43Cu})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch));
    // U+4E2D is the first character of the box sample below. If the font had it, that sample would
    // show a real glyph instead of a box.
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0x4E2Du))
        << "the box sample needs a glyph the font lacks";
    TTF_CloseFont(font);

    TextRenderer* t = AddText(russian);
    const Mask drawn = FromFrame(Render());
    EXPECT_LT(Difference(drawn, FromTtf(russian)), 2.0)
        << "the game draws what SDL_ttf draws for this text";
    t->text = "中文中文中, 中文中";
    const Mask boxes = FromFrame(Render());
    // A different size also counts as different here, because Difference then returns 255.
    EXPECT_GT(Difference(drawn, boxes), 20) << "glyphs, not missing-glyph boxes";
    EXPECT_LT(Difference(boxes, FromTtf("中文中文中, 中文中")), 2.0);
}

TEST_F(TextTest, GermanUmlautsAndLatinMatchTheFont) {
    // The umlauts and the sharp s take two bytes each in UTF-8, so the text matches only if it is
    // decoded by character and not by byte.
    AddText("Größe: Übung");
    EXPECT_LT(Difference(FromFrame(Render()), FromTtf("Größe: Übung")), 2.0);
}

TEST_F(TextTest, ColourTagsColourTheirSpanAndAreNotDrawn) {
    TextRenderer* t = AddText("Gold <color=yellow>+25</color> now", {0, 2});
    Renderer::Image tagged = Render();
    // High red and green with low blue tells yellow from white. Smoothed edge pixels are darker
    // and mostly fall outside both counts, hence the modest minimum of 40.
    int yellow = Count(tagged, [](uint32_t c) {
        Rgb k = ToRgb(c);
        return k.r > 200 && k.g > 200 && k.b < 60;
    });
    int white = Count(tagged, [](uint32_t c) {
        Rgb k = ToRgb(c);
        return k.r > 200 && k.g > 200 && k.b > 200;
    });
    EXPECT_GT(yellow, 40);
    EXPECT_GT(white, 40);
    // The yellow pixels are where "+25" is: right of "Gold " and left of " now".
    const Mask taggedMask = FromFrame(tagged);

    // The same words without tags are the reference. The comparison reads green only, so the
    // yellow part should match its white twin.
    t->text = "Gold +25 now";
    const Mask plainMask = FromFrame(Render());
    EXPECT_EQ(taggedMask.w, plainMask.w) << "the tags take no room";
    EXPECT_EQ(taggedMask.h, plainMask.h);
    EXPECT_LT(Difference(taggedMask, plainMask), 2.0) << "same glyphs in the same places";
}

TEST_F(TextTest, HexColourTagsWithAndWithoutAlpha) {
    AddText("<color=#FF0000>A</color><color=#00FF0080>B</color>");
    Renderer::Image img = Render();
    int red = Count(img, [](uint32_t c) { return ToRgb(c).r > 200 && ToRgb(c).g < 40; });
    // An alpha of 0x80 is 128 of 255, so full green over black comes out near 128. The window from
    // 101 to 139 excludes both an ignored alpha and an invisible letter.
    int halfGreen = Count(img, [](uint32_t c) {
        Rgb k = ToRgb(c);
        return k.g > 100 && k.g < 140 && k.r < 20;
    });
    EXPECT_GT(red, 30);
    EXPECT_GT(halfGreen, 20) << "#RRGGBBAA blends its alpha";
}

struct RichCase {
    const char* source;
    const char* plain;
    int spans;
};

// GoogleTest finds this function through the namespace of RichCase, so it has to stay beside that
// type. It makes a case show up as its source text.
void PrintTo(const RichCase& c, std::ostream* os) {
    *os << c.source;
}

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, StripsMatchedColourTagsAndKeepsEverythingElseLiterally) {
    std::string plain;
    std::vector<ColorSpan> spans;
    ParseRichText(GetParam().source, plain, spans);
    EXPECT_EQ(plain, GetParam().plain);
    EXPECT_EQ(int(spans.size()), GetParam().spans);
    // Spans are positions in the stripped text, not in the source. An empty span is allowed:
    // "<color=red></color>" leaves no text and still gives one span, from 0 to 0.
    for (const ColorSpan& s : spans) {
        EXPECT_LE(0, s.begin);
        EXPECT_LE(s.begin, s.end);
        EXPECT_LE(s.end, int(plain.size()));
    }
}

// A tag pair is removed only when it is complete and its colour is known; otherwise the source
// stays as written, as with five hex digits or a missing end tag. Letter case and quotes round the
// colour make no difference, and a lone "<" is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(RichCase{"no tags", "no tags", 0},
                      RichCase{"<color=red>red</color>", "red", 1},
                      RichCase{"a<COLOR=Grey>b</Color>c", "abc", 1},
                      RichCase{"<color=\"orange\">x</color>", "x", 1},
                      RichCase{"<color=red>a<color=#00FF00>b</color>c</color>", "abc", 2},
                      RichCase{"<color=red>never closed", "<color=red>never closed", 0},
                      RichCase{"closed </color> never opened", "closed </color> never opened", 0},
                      RichCase{"<color=notacolour>x</color>", "<color=notacolour>x</color>", 0},
                      RichCase{"<b>bold</b> stays", "<b>bold</b> stays", 0},
                      RichCase{"<color=#12345>x</color>", "<color=#12345>x</color>", 0},
                      RichCase{"2 < 3 <color=red>ok</color>", "2 < 3 ok", 1},
                      RichCase{"<color=red></color>", "", 1},
                      RichCase{"<<color=red>x</color>", "<x", 1}),
                         kelvo::test::ByPrintedCase());

TEST(NamedColorTest, CommonNamesAndHexForms) {
    Color c;
    ASSERT_TRUE(ParseNamedColor("yellow", c));
    EXPECT_EQ(c, Color::Hex(0xFFFF00));
    ASSERT_TRUE(ParseNamedColor("Orange", c));
    EXPECT_EQ(c, Color::Hex(0xFFA500));
    ASSERT_TRUE(ParseNamedColor("#1e2A44", c));
    EXPECT_EQ(c, Color::Hex(0x1E2A44));
    // With eight digits the last two are the alpha, so this is white with an alpha of 0.
    ASSERT_TRUE(ParseNamedColor("#FFFFFF00", c));
    EXPECT_EQ(c.a, 0);
    EXPECT_FALSE(ParseNamedColor("#GG0000", c));
    EXPECT_FALSE(ParseNamedColor("ultraviolet", c));
}

TEST_F(TextTest, AnUnknownTagIsDrawnAsWritten) {
    TextRenderer* t = AddText("<b>Bold</b>");
    const Mask literal = FromFrame(Render());
    EXPECT_LT(Difference(literal, FromTtf("<b>Bold</b>")), 2.0);
    // A colour tag that is never closed is treated like an unknown tag: it stays visible.
    t->text = "<color=red>open";
    EXPECT_LT(Difference(FromFrame(Render()), FromTtf("<color=red>open")), 2.0);
}

// Follows the cache's rasterisation counter: 1 after the first frame, still 1 after thirty more
// frames and after a colour change, 2 after the new text, 3 with the outline and 4 with the
// outline's new colour.
TEST_F(TextTest, AnUnchangedTextIsRasterisedOnce) {
    TextRenderer* t = AddText("Score 120");
    TextCache& cache = renderer->Texts();
    Render();
    const int first = cache.RasterizationCount();
    EXPECT_EQ(first, 1);
    harness.Step(30, Harness::kFrame, true);
    EXPECT_EQ(cache.RasterizationCount(), first);
    // Fades and colour tweens of plain text reuse the texture.
    t->SetColor(Color(1, 0, 0, 0.5f));
    harness.Step(3, Harness::kFrame, true);
    EXPECT_EQ(cache.RasterizationCount(), first);
    t->text = "Score 130";
    harness.Step(3, Harness::kFrame, true);
    EXPECT_EQ(cache.RasterizationCount(), first + 1);
    // A colour baked in by an outline does count as a change.
    t->effect = TextEffect::Outline;
    // This frame is needed between the two changes. Without it the outline and its colour would
    // reach the cache together and count as one rasterisation, not two.
    Render();
    t->effectColor = Color::Hex(0x400000);
    Render();
    EXPECT_EQ(cache.RasterizationCount(), first + 3);
}

TEST_F(TextTest, TheCacheDropsTheLeastRecentlyUsedBeyondItsCap) {
    TextCache& cache = renderer->Texts();
    // Room for two textures is just enough for the two texts on screen, so any third text has to
    // push one out.
    cache.SetCapacity(2, 1u << 20);
    TextRenderer* a = AddText("alpha", {0, 3});
    TextRenderer* b = AddText("beta", {0, 0});
    Render();
    EXPECT_EQ(cache.Count(), 2u);
    b->text = "gamma";  // "beta" is now the least recently used
    Render();
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.EvictionCount(), 1);
    // The count is taken after "gamma" was drawn, so that only the return of "beta" can raise it.
    const int before = cache.RasterizationCount();
    b->text = "beta";
    Render();
    EXPECT_EQ(cache.RasterizationCount(), before + 1) << "an evicted text is rasterised again";
    a->text = "alpha";
    Render();
    EXPECT_EQ(cache.RasterizationCount(), before + 1) << "alpha stayed: it was drawn every frame";
}

TEST_F(TextTest, AMissingFontLogsOneErrorAndDrawsNothing) {
    // The font file is a shared setting that outlives this test, so the real path is kept and put
    // back below.
    const std::string real = Fonts::FontFile(FontWeight::Regular);
    Fonts::SetFontFile(FontWeight::Regular, "/nonexistent/NoSuchFont.ttf");
    AddText("Hello");
    Log::StartCapture();
    Renderer::Image img = Render();
    harness.Step(5, Harness::kFrame, true);
    // Measuring happens inside the capture on purpose: it needs the same font, and must neither
    // log a second line nor return a size.
    EXPECT_EQ(MeasureText("Hello", TextStyle{}), Vec2{});
    std::vector<std::string> lines = Log::StopCapture();
    Fonts::SetFontFile(FontWeight::Regular, real);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("NoSuchFont.ttf") != std::string::npos;
                            }),
              1);
    // The mask drops the alpha byte, so an opaque black background does not count as drawn.
    EXPECT_EQ(Count(img, [](uint32_t c) { return (c & 0xFFFFFF) != 0; }), 0);
    EXPECT_GT(Count(Render(), [](uint32_t c) { return (c & 0xFFFFFF) != 0; }), 50)
        << "draws again once fixed";
}

TEST_F(TextTest, MeasureMatchesTheDrawnTextAndWrapsAtTheWidth) {
    TextRenderer* t = AddText("Daily bonus");
    TextStyle style = t->Style();
    // The last argument is the drawing scale in pixels per world unit. The size comes back in
    // world units, hence the factor of 10 when it is compared with the mask.
    const Vec2 size = MeasureText(t->text, style, 10);
    const Mask drawn = FromFrame(Render());
    EXPECT_NEAR(size.x * 10, drawn.w, 5) << "the measure includes the side bearings the ink lacks";
    EXPECT_GT(size.y * 10, drawn.h) << "the line height includes the descent";

    // Without the drawing scale the measure is within a couple of percent.
    const Vec2 rough = MeasureText(t->text, style);
    EXPECT_NEAR(rough.x, size.x, size.x * 0.03f);

    // At 70 percent of the one-line width the two words no longer fit side by side, so the text
    // has to break at the space.
    style.wrapWidth = size.x * 0.7f;
    const Vec2 wrapped = MeasureText(t->text, style, 10);
    EXPECT_LE(wrapped.x, style.wrapWidth);
    EXPECT_NEAR(wrapped.y, 2 * size.y, size.y * 0.4f) << "two lines";
}

TEST_F(TextTest, AlignmentPlacesTheEdgeOnTheNode) {
    TextRenderer* t = AddText("Left");
    t->alignment = TextAlignment::Left;
    Renderer::Image img = Render();
    // Starting at the far side makes an empty frame fail: leftmost would stay at 480, nowhere near
    // the expected 240.
    int leftmost = kTextWidth;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kTextWidth; ++x)
            if (ToRgb(img.At(x, y)).g > 60) leftmost = std::min(leftmost, x);
    // The node at x = 0 lies in the middle column. Four pixels of tolerance cover the gap a font
    // leaves beside a letter.
    EXPECT_NEAR(leftmost, kTextWidth / 2, 4);
    t->alignment = TextAlignment::Right;
    img = Render();
    int rightmost = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kTextWidth; ++x)
            if (ToRgb(img.At(x, y)).g > 60) rightmost = std::max(rightmost, x);
    EXPECT_NEAR(rightmost, kTextWidth / 2, 4);
}

TEST_F(TextTest, AnOutlineSurroundsTheLettersInItsColour) {
    TextRenderer* t = AddText("HUD 40");
    t->effect = TextEffect::Outline;
    t->effectColor = Color::Hex(0xFF0000);
    Renderer::Image img = Render();
    EXPECT_GT(Count(img, [](uint32_t c) { return Near(c, {255, 0, 0}, 30); }), 60);
    // The white letters must still show, or a plain red text would pass the check above.
    EXPECT_GT(Count(img, [](uint32_t c) { return Near(c, {255, 255, 255}, 30); }), 60);
    t->effect = TextEffect::Shadow;
    img = Render();
    EXPECT_GT(Count(img, [](uint32_t c) { return Near(c, {255, 0, 0}, 30); }), 30);
}

TEST_F(TextTest, ATurnedTextIsDrawnTurned) {
    TextRenderer* t = AddText("Turn");
    const Mask flat = FromFrame(Render());
    // The text has to be wider than tall to begin with, or the swapped proportions below would
    // prove nothing.
    ASSERT_GT(flat.w, flat.h);
    t->node->transform.localRotation = 90;
    const Mask turned = FromFrame(Render());
    EXPECT_GT(turned.h, turned.w);
    EXPECT_NEAR(turned.h, flat.w, 3);
}

TEST_F(TextTest, MultipleLinesStackDownwards) {
    TextRenderer* t = AddText("one");
    const Mask single = FromFrame(Render());
    t->text = "one\none";
    const Mask twice = FromFrame(Render());
    EXPECT_EQ(twice.w, single.w);
    // Lines are spaced by the line height, which is more than the ink of "one", so two lines cover
    // more than twice the ink height of a single one.
    EXPECT_GT(twice.h, single.h * 2);
}

}  // namespace
}  // namespace kelvo::test
