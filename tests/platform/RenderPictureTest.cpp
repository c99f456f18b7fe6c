// Pictures made at run time (downloaded avatars) drawn through the painter and the UI element
// that shows them.
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "platform/Picture.h"

namespace kelvo::test {
namespace {

using PictureTest = RenderFixture;

// Left half red, right half blue, top row green: shows orientation and stretch at once.
std::shared_ptr<const Picture> Quarters() {
    auto pic = std::make_shared<Picture>();
    pic->width = 4;
    pic->height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t r = x < 2 ? 255 : 0, g = 0, b = x < 2 ? 0 : 255;
            // The top row overrides both halves, so a picture drawn upside down would show green
            // at the bottom.
            if (y == 0) r = 0, g = 255, b = 0;
            // Pixels are stored row by row from the top, four bytes each, 64 bytes in all.
            pic->rgba.insert(pic->rgba.end(), {r, g, b, 255});
        }
    return pic;
}

TEST_F(PictureTest, APictureFillsItsRectangleTopRowUpAndLeftSideLeft) {
    auto pic = Quarters();
    bool drawn = false;
    // The result is captured by reference because the call runs inside Render, after AddPaint has
    // returned.
    AddPaint([&](Painter& p) { drawn = p.DrawPicture(pic, {0, 0}, {8, 8}, Color::White()); });
    // Both ways of drawing have to agree on orientation and stretch, so the same probes run for
    // each.
    for (bool direct : {true, false}) {
        renderer->GetPainter().SetDirectRasterization(direct);
        Renderer::Image img = Render();
        EXPECT_TRUE(drawn);
        // Each source pixel becomes 2 x 2 units. The probes at x = -2 and 2 are a whole source
        // pixel away from the seam between red and blue, so smoothing there cannot tint them.
        EXPECT_TRUE(Near(At(img, -2, -2), {255, 0, 0})) << "direct " << direct;
        EXPECT_TRUE(Near(At(img, 2, -2), {0, 0, 255}));
        EXPECT_TRUE(Near(At(img, 0.5f, 3.5f), {0, 255, 0})) << "the first row is the top";
        EXPECT_TRUE(IsBackground(At(img, 4.5f, 0)));
        EXPECT_TRUE(IsBackground(At(img, 0, -4.5f)));
    }
}

TEST_F(PictureTest, ARoundPictureLeavesItsCornersAndATintDimsIt) {
    auto pic = Quarters();
    AddPaint([&](Painter& p) {
        p.DrawPicture(pic, {-5, 0}, {8, 8}, Color::White(), true);
        // The tint multiplies each channel: red 255 x 0.5 gives 128, with alpha left at 1 so the
        // background does not mix in.
        p.DrawPicture(pic, {5, 0}, {8, 8}, Color{0.5f, 0.5f, 0.5f, 1});
    });
    Renderer::Image img = Render();
    EXPECT_TRUE(Near(At(img, -7, -1), {255, 0, 0}));
    // The probe is 3.6 off the centre both ways, about 5.1 in all, beyond the circle's radius of
    // 4.
    EXPECT_TRUE(IsBackground(At(img, -8.6f, -3.6f))) << "the corner lies outside the circle";
    EXPECT_TRUE(Near(At(img, 3, -1), {128, 0, 0}, 8));
}

TEST_F(PictureTest, BrokenOrMissingPicturesDrawNothingAndTexturesGoWithTheirPictures) {
    auto holed = std::make_shared<Picture>();
    holed->width = 64;
    holed->height = 64;
    // A 64 x 64 picture needs 16384 bytes. Drawing this one by its stated size would read past the
    // end of the buffer.
    holed->rgba.resize(16);  // fewer bytes than its size says
    auto pic = Quarters();
    int drawn = 0;
    AddPaint([&](Painter& p) {
        // The callback runs again for each frame, so the count starts over here.
        drawn = 0;
        drawn += p.DrawPicture(nullptr, {0, 0}, {8, 8}, Color::White());
        drawn += p.DrawPicture(std::make_shared<Picture>(), {0, 0}, {8, 8}, Color::White());
        drawn += p.DrawPicture(holed, {0, 0}, {8, 8}, Color::White());
        if (pic) drawn += p.DrawPicture(pic, {0, 0}, {0, 8}, Color::White());
        // The one valid call covers 2 x 2 units, the 400 pixels checked below. The guard is for
        // the second frame, when the pointer has been reset.
        if (pic) drawn += p.DrawPicture(pic, {0, 0}, {2, 2}, Color::White());
    });
    Renderer::Image img = Render();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(Count(img, [](uint32_t c) { return !IsBackground(c); }), 400);
    EXPECT_EQ(renderer->GetPainter().PictureTextureCount(), 1u);
    // This drops the last owner, since the callback holds the pointer by reference; a copy in the
    // lambda would keep the picture alive. The texture count is read after another frame has been
    // rendered.
    pic.reset();
    Render();
    EXPECT_EQ(renderer->GetPainter().PictureTextureCount(), 0u)
        << "a dropped picture frees its texture";
}

}  // namespace
}  // namespace kelvo::test
