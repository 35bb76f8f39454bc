// The sprite rasteriser: shapes land where their distances say, with soft one-pixel edges,
// paints blend as asked, and the library refuses what it does not know.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"

namespace engine::test {
namespace {

// A recipe of a size in design units and a function that paints it; the pixel count is only
// settled when it is rasterised at a scale.
SpriteDef Def(Vector2 size, std::function<void(SpritePainter&)> paint) {
    SpriteDef d;
    d.size = size;
    d.paint = std::move(paint);
    return d;
}

// The fourth byte of a pixel, which tells how far it is covered.
int Alpha(const SpriteImage& img, int x, int y) {
    return img.At(x, y)[3];
}

// A shape is a function from a point to a distance: below zero inside, above zero outside and zero
// on the edge. Each row probes one point of each sort.
TEST(SdfTest, DistancesAreSignedByInside) {
    struct Case {
        const char* name;
        Shape shape;
        Vector2 inside, outside;
        Vector2 edge;  // a point on the edge
    };
    // Widths are full widths, half to either side: the ring of radius 10 and width 2 ends at 11,
    // and the segment of width 4 reaches 2 past its end at 10, to 12. The clockwise square shows
    // that a polygon's winding does not change which side is inside, and the subtracted circle
    // makes a new edge at 5.
    const Case cases[] = {
        {"circle", sdf::Circle({0, 0}, 10), {3, 3}, {9, 9}, {10, 0}},
        {"round box", sdf::RoundBox({-10, -5}, {10, 5}, 2), {9, 0}, {0, 6}, {0, 5}},
        {"triangle", sdf::Polygon({{0, 0}, {10, 0}, {0, 10}}), {2, 2}, {6, 6}, {5, 0}},
        {"clockwise square", sdf::Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), {5, 5}, {11, 5}, {10, 5}},
        {"star", sdf::Star({0, 0}, 10, 4, 5), {0, 8}, {5, 5}, {0, 10}},
        {"ring", sdf::Ring({0, 0}, 10, 2), {10, 0}, {0, 0}, {11, 0}},
        {"segment", sdf::Segment({0, 0}, {10, 0}, 4), {5, 1}, {5, 3}, {12, 0}},
        {"upper half arc", sdf::Arc({0, 0}, 10, 2, 0, 180), {0, 10}, {0, -10}, {0, 11}},
        {"circle minus circle",
         sdf::Subtract(sdf::Circle({0, 0}, 10), sdf::Circle({0, 0}, 5)),
         {7, 0},
         {0, 0},
         {5, 0}},
        {"moved", sdf::Move(sdf::Circle({0, 0}, 2), {20, 0}), {20, 1}, {0, 0}, {22, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.shape(c.inside), 0);
        EXPECT_GT(c.shape(c.outside), 0);
        EXPECT_NEAR(c.shape(c.edge), 0, 1e-3f);
    }
    // The point asked about is a corner of the polygon, yet it must count as outside because there
    // is no area.
    EXPECT_GT(sdf::Polygon({{0, 0}, {1, 1}})({0, 0}), 0) << "two points enclose nothing";
}

TEST(SpritePainterTest, FilledCircleIsOpaqueInsideClearOutsideAndSoftOnItsEdge) {
    // 64 units at 1 px a unit; a circle of radius 24.5 about the centre.
    const SpriteImage img =
        SpriteLibrary::Rasterise(Def({64, 64},
                                     [](SpritePainter& p) {
                                         p.Fill(sdf::Circle({32, 32}, 24.5f), Paint::Solid({1, 0, 0}));
                                     }),
                                 1);
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 64);
    EXPECT_EQ(Alpha(img, 32, 32), 255);
    EXPECT_EQ(img.At(32, 32)[0], 255);
    EXPECT_EQ(img.At(32, 32)[1], 0);
    EXPECT_EQ(Alpha(img, 1, 1), 0);
    // Pixel 56's centre (56.5) lies on the edge: half covered.
    const int edge = Alpha(img, 56, 32);
    // Half covered would be about 128; the wide bounds leave the exact softness of the edge open
    // but rule out a hard one.
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 215);
    // Area: pi r^2 within a pixel row's worth.
    int covered = 0;
    // Adding up alpha and dividing by 255 gives the area in pixels, with edge pixels counted by
    // their share. That is about 1886 here, with some 154 allowed either way, one pixel's width
    // along the whole circumference.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            covered += Alpha(img, x, y);
    EXPECT_NEAR(covered / 255.0, 3.14159 * 24.5 * 24.5, 2 * 3.14159 * 24.5);
}

TEST(SpritePainterTest, ScaleSetsResolutionNotShape) {
    const SpriteDef def = Def({40, 20}, [](SpritePainter& p) {
        p.Fill(sdf::RoundBox({0, 0}, {20, 20}, 0), Paint::Solid({0, 1, 0}));  // the left half
    });
    // Along both axes alike, and apart: a stretched sprite is painted stretched.
    for (Vector2 scale : {Vector2(0.5f), Vector2(1), Vector2(4), Vector2(4, 1), Vector2(0.5f, 3)}) {
        SCOPED_TRACE(testing::Message() << scale.x << " x " << scale.y);
        // Equal scales go through the overload that takes one number and the others through the
        // one that takes two, so both are covered.
        const SpriteImage img = scale.x == scale.y ? SpriteLibrary::Rasterise(def, scale.x)
                                                   : SpriteLibrary::Rasterise(def, scale);
        // At a scale of 0.5 by 3 the 40 x 20 design becomes 20 x 60 pixels.
        ASSERT_EQ(img.width, int(40 * scale.x));
        ASSERT_EQ(img.height, int(20 * scale.y));
        // Sampled at a quarter and three quarters of the width, well away from the boundary in the
        // middle at any of these scales.
        EXPECT_EQ(Alpha(img, img.width / 4, img.height / 2), 255);
        EXPECT_EQ(Alpha(img, img.width * 3 / 4, img.height / 2), 0);
    }
    // Rows run bottom first: a box along the bottom shows in the first rows.
    const SpriteImage bottom =
        SpriteLibrary::Rasterise(Def({10, 10},
                                     [](SpritePainter& p) {
                                         // The default colour will do, as only alpha is read; the
                                         // 255 expected below needs it to be opaque.
                                         p.Fill(sdf::RoundBox({0, 0}, {10, 3}, 0), Paint::Solid({}));
                                     }),
                                 1);
    EXPECT_EQ(Alpha(bottom, 5, 1), 255);
    EXPECT_EQ(Alpha(bottom, 5, 8), 0);
}

TEST(SpritePainterTest, PaintsBlendAndLaterShapesCoverEarlierOnes) {
    const SpriteImage img = SpriteLibrary::Rasterise(
        Def({100, 10},
            [](SpritePainter& p) {
                // Reaches one unit past the image on every side, so the soft edge falls outside
                // and the border pixels are fully covered.
                const Shape all = sdf::RoundBox({-1, -1}, {101, 11}, 0);
                p.Fill(all, Paint::Linear({0, 0}, Color(1, 0, 0), {100, 0}, Color(0, 0, 1)));
                // Half-transparent white over the right quarter.
                p.Fill(sdf::RoundBox({75, -1}, {101, 11}, 0), Paint::Solid(Color(1, 1, 1, 0.5f)));
            }),
        1);
    // Pixel 2 has its centre at 2.5 of 100, so it should be about 249 red and 6 blue; pixel 50
    // lies almost exactly halfway.
    const uint8_t* left = img.At(2, 5);
    const uint8_t* mid = img.At(50, 5);
    const uint8_t* right = img.At(90, 5);
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_NEAR(mid[0], 127, 4);
    EXPECT_NEAR(mid[2], 127, 4);
    // Blue-ish under white at half: (0.1, 0, 0.9) -> (0.55, 0.5, 0.95).
    EXPECT_NEAR(right[0], 140, 6);
    EXPECT_NEAR(right[1], 128, 4);
    EXPECT_NEAR(right[2], 242, 6);
    // Half-transparent paint over an opaque base leaves it opaque: 0.5 + 1 x (1 - 0.5) = 1.
    EXPECT_EQ(right[3], 255);

    const SpriteImage radial =
        SpriteLibrary::Rasterise(Def({64, 64},
                                     [](SpritePainter& p) {
                                         // The circle is wider than the gradient, 40 against 32,
                                         // so the pixel at the left border is still painted. Its
                                         // centre lies 31.5 out, where the colour is nearly the
                                         // black end.
                                         p.Fill(sdf::Circle({32, 32}, 40),
                                                Paint::Radial({32, 32}, 32, Color(1, 1, 1), Color(0, 0, 0)));
                                     }),
                                 1);
    EXPECT_GT(radial.At(32, 32)[0], 240);
    EXPECT_LT(radial.At(0, 32)[0], 15);
}

TEST(SpritePainterTest, ShadowIsSoftAndOffsetStrokeIsABand) {
    const SpriteImage img =
        SpriteLibrary::Rasterise(Def({100, 100},
                                     [](SpritePainter& p) {
                                         // The offset moves the centre from 50 to 60, which puts
                                         // the shadow's edges at 40 and 80 along the middle row.
                                         p.Shadow(sdf::Circle({50, 50}, 20), {10, 0}, 16, Color(0, 0, 0, 1));
                                     }),
                                 1);
    // Centred on 60: dense there, fading across the blurred edge, nothing far out.
    EXPECT_EQ(Alpha(img, 60, 50), 255);
    // Right on the shadow's edge the blur should be partway, neither dense nor gone. Fifteen units
    // further out, at 95, and ten units beyond the left edge, at 30, nothing may remain.
    EXPECT_GT(Alpha(img, 80, 50), 60);
    EXPECT_LT(Alpha(img, 80, 50), 200);
    EXPECT_EQ(Alpha(img, 95, 50), 0);
    EXPECT_EQ(Alpha(img, 30, 50), 0);

    const SpriteImage ring =
        SpriteLibrary::Rasterise(Def({100, 100},
                                     [](SpritePainter& p) {
                                         p.Stroke(sdf::Circle({50, 50}, 30), 6, Paint::Solid(Color(1, 1, 1)));
                                     }),
                                 1);
    EXPECT_EQ(Alpha(ring, 50, 50), 0);
    // Pixel 80 lies about 30.5 from the centre, within the band around radius 30. The clear centre
    // shows that a stroke does not fill the shape.
    EXPECT_EQ(Alpha(ring, 80, 50), 255);
    EXPECT_EQ(Alpha(ring, 90, 50), 0);
}

TEST(SpriteLibraryTest, RegistersReplacesAndRefusesUnknownOrBadInput) {
    // A library of its own instead of the shared one, so it starts empty and the list of names
    // below can be compared exactly.
    SpriteLibrary lib;
    EXPECT_FALSE(lib.Has("Dot"));
    EXPECT_TRUE(lib.Rasterise("Dot", 1).empty());
    // Only growth is asked of the revision after a registration, not by how much.
    const uint64_t before = lib.revision();
    lib.Register("Dot", Def({8, 8}, [](SpritePainter& p) {
                     p.Fill(sdf::Circle({4, 4}, 3), Paint::Solid({1, 0, 0}));
                 }));
    ASSERT_TRUE(lib.Has("Dot"));
    EXPECT_GT(lib.revision(), before);
    // The first recipe is red and the second blue, so the red byte alone tells which one was
    // painted.
    EXPECT_EQ(lib.Rasterise("Dot", 1).At(4, 4)[0], 255);
    lib.Register("Dot", Def({8, 8}, [](SpritePainter& p) {
                     p.Fill(sdf::Circle({4, 4}, 3), Paint::Solid({0, 0, 1}));
                 }));
    EXPECT_EQ(lib.Rasterise("Dot", 1).At(4, 4)[0], 0) << "the new recipe replaces the old";
    // Registering a name again replaces its entry, so the name is listed once.
    EXPECT_EQ(lib.Names(), std::vector<std::string>{"Dot"});

    // Nonsense scales and recipes without paint give nothing, huge ones are capped.
    const SpriteDef dot = *lib.Find("Dot");
    // These calls take the recipe itself instead of a name, so what comes back empty is due to the
    // scale or the recipe, not to a failed lookup.
    EXPECT_TRUE(SpriteLibrary::Rasterise(dot, 0).empty());
    EXPECT_TRUE(SpriteLibrary::Rasterise(dot, -3).empty());
    EXPECT_TRUE(SpriteLibrary::Rasterise(dot, std::numeric_limits<float>::infinity()).empty());
    // One bad axis is enough to refuse the whole image, even when the other is usable.
    EXPECT_TRUE(SpriteLibrary::Rasterise(dot, Vector2(1, 0)).empty());
    EXPECT_TRUE(SpriteLibrary::Rasterise(dot, Vector2(std::numeric_limits<float>::quiet_NaN(), 1)).empty());
    EXPECT_TRUE(SpriteLibrary::Rasterise(SpriteDef{}, 1).empty());
    // 8 x 0.01 is less than a tenth of a pixel. A positive scale still gives an image, at least
    // one pixel wide, where zero gives none.
    const SpriteImage tiny = SpriteLibrary::Rasterise(dot, 0.01f);
    EXPECT_EQ(tiny.width, 1);
    // The paint function is there but draws nothing, as only the size matters: 100000 pixels
    // across are cut to 4096 instead of being refused.
    const SpriteImage big = SpriteLibrary::Rasterise(Def({100000, 1}, [](SpritePainter&) {}), 1);
    EXPECT_EQ(big.width, 4096);
}

}  // namespace
}  // namespace engine::test
