// The UI's unchanged draws come from a cached layer: the frame must look as when every draw is
// drawn live, a change must show at once, and a draw over a changing one must stay on top.
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

class UiLayerTest : public RenderFixture {
  protected:
    RenderList list;
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        list.windowWidth = list.renderWidth = kWidth;
        list.windowHeight = list.renderHeight = kHeight;
        list.view.background = Color(0.1f, 0.2f, 0.4f);
    }
    // One draw of a soft-edged rounded square between two corners in device coordinates.
    void Square(Vector2 lo, Vector2 hi, Color c) {
        UiQuad q;
        q.kind = UiQuad::Kind::Shape;
        q.position[0] = lo;
        q.position[1] = {hi.x, lo.y};
        q.position[2] = hi;
        q.position[3] = {lo.x, hi.y};
        const float hw = (hi.x - lo.x) * kWidth / 4, hh = (hi.y - lo.y) * kHeight / 4;
        q.localMin = {-hw, -hh};
        q.localMax = {hw, hh};
        q.shape[0] = hw;
        q.shape[1] = hh;
        q.shape[2] = 6;
        q.bottom = q.top = c;
        UiDraw d;
        d.firstQuad = uint32_t(list.uiQuads.size());
        d.quadCount = 1;
        list.uiQuads.push_back(q);
        list.ui.push_back(d);
    }
    PixelImage Draw() {
        renderer->Draw(list);
        return renderer->ReadPixels();
    }
    // Frames enough for what stays the same to go into the layer.
    PixelImage Settle() {
        for (int i = 1; i < GlRenderer::kUiSettleFrames; ++i)
            Draw();
        return Draw();
    }
    // Pixels whose channels differ by more than `tolerance`.
    static int Differ(const PixelImage& a, const PixelImage& b, int tolerance = 3) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
            n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > tolerance;
        return n;
    }
};

TEST_F(UiLayerTest, AnUnchangedUiLooksAsWhenDrawnLive) {
    // A grid of see-through and solid cards, enough for the layer to pay.
    for (int i = 0; i < 24; ++i) {
        const float x = -0.9f + 0.3f * float(i % 6), y = -0.9f + 0.45f * float(i / 6);
        Square({x, y}, {x + 0.35f, y + 0.5f}, Color(0.2f + 0.03f * i, 0.8f, 0.5f, i % 2 ? 0.5f : 1.0f));
    }
    const PixelImage live = Draw();  // nothing was there before: all drawn live
    const PixelImage cached = Settle();
    EXPECT_GT(renderer->lastUiLayerPixels(), 0);
    const PixelImage again = Draw();
    ASSERT_EQ(live.rgba.size(), cached.rgba.size());
    EXPECT_EQ(Differ(live, cached), 0);
    EXPECT_EQ(Differ(live, again), 0);
}

TEST_F(UiLayerTest, AChangeShowsAtOnceAndWhatLiesOverItStaysOnTop) {
    for (int i = 0; i < 20; ++i)  // a still background of cards along the top
        Square({-0.95f + 0.09f * i, 0.6f}, {-0.88f + 0.09f * i, 0.9f}, Color(0.9f, 0.9f, 0.9f));
    Square({-0.5f, -0.5f}, {0.5f, 0.3f}, Color(1, 0, 0));  // a panel that changes colour
    Square({-0.2f, -0.2f}, {0.2f, 0.0f}, Color(0, 1, 0));  // a badge over it that does not
    const int cx = kWidth / 2, cy = int(0.45f * kHeight);  // inside the badge
    const int px = kWidth / 2, py = int(0.32f * kHeight);  // on the panel, below the badge
    Settle();
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const Color panel = frame % 2 ? Color(0, 0, 1) : Color(1, 0, 0);
        list.uiQuads[20].bottom = list.uiQuads[20].top = panel;
        const PixelImage img = Draw();
        EXPECT_TRUE(Near(img.At(px, py), panel, 3));
        EXPECT_TRUE(Near(img.At(cx, cy), Color(0, 1, 0), 3)) << "the badge stays over the panel";
        EXPECT_TRUE(Near(img.At(kWidth / 2, int(0.85f * kHeight)), Color(0.9f, 0.9f, 0.9f), 3));
    }
    list.ui.pop_back();  // the badge goes
    const PixelImage img = Draw();
    EXPECT_TRUE(Near(img.At(cx, cy), Color(0, 0, 1), 3)) << "the panel, last blue, shows where it was";
}

TEST_F(UiLayerTest, TheLayerGoesOnlyWhereTheUiIsAndOverEachPixelOnce) {
    // Four clusters of overlapping see-through cards in the corners, the middle left to the scene:
    // a pixel the layer went over twice would show its cards twice as dense.
    const Vector2 corners[4] = {{-0.95f, -0.95f}, {0.55f, -0.95f}, {-0.95f, 0.6f}, {0.55f, 0.6f}};
    for (const Vector2& c : corners)
        for (int i = 0; i < 5; ++i)
            Square({c.x + 0.05f * i, c.y + 0.04f * i}, {c.x + 0.2f + 0.05f * i, c.y + 0.2f + 0.04f * i},
                   Color(0.9f, 0.3f + 0.1f * i, 0.2f, 0.5f));
    view.background = list.view.background;  // what Drawn compares with
    const PixelImage live = Draw();
    EXPECT_EQ(renderer->lastUiLayerPixels(), 0) << "the first frame has nothing cached";
    const PixelImage cached = Settle();
    EXPECT_EQ(Differ(live, cached), 0);
    const int64_t layered = renderer->lastUiLayerPixels();
    EXPECT_GT(layered, 0);
    EXPECT_LT(layered, int64_t(kWidth) * kHeight / 4) << "the middle of the screen is the scene's";
    // Outside the cards (and their pixel of smoothing) the frame is the scene's background.
    const int mx0 = int(0.33f * kWidth), mx1 = int(0.7f * kWidth);
    const int my0 = int(0.25f * kHeight), my1 = int(0.75f * kHeight);
    EXPECT_EQ(Drawn(cached, 0, my0, kWidth, my1), 0);
    EXPECT_EQ(Drawn(cached, mx0, 0, mx1, kHeight), 0);
    EXPECT_GT(Drawn(cached, 0, 0, mx0, my0), 0);
}

TEST_F(UiLayerTest, WhatChangesEveryFewFramesStaysLiveAndTheLayerIsNotDrawnAgain) {
    for (int i = 0; i < 20; ++i)  // a still row of cards
        Square({-0.95f + 0.09f * i, 0.6f}, {-0.88f + 0.09f * i, 0.9f}, Color(0.9f, 0.9f, 0.9f, 0.7f));
    Square({-0.3f, -0.3f}, {0.3f, 0.0f}, Color(1, 0, 0));  // a counter, new every third frame
    const int settled = 2 * GlRenderer::kUiSettleFrames;   // by then the cards are in the layer
    int builds = 0;
    for (int frame = 0; frame < 4 * GlRenderer::kUiSettleFrames; ++frame) {
        SCOPED_TRACE(frame);
        if (frame % 3 == 0) {
            const float g = 0.1f * float(frame % 10);
            list.uiQuads[20].bottom = list.uiQuads[20].top = Color(1, g, 0);
        }
        if (frame == settled) {
            builds = renderer->uiLayerBuilds();
            EXPECT_GE(builds, 1);
            Square({0.4f, -0.9f}, {0.6f, -0.7f}, Color(0, 0, 1));  // a new badge, which settles too
        }
        const PixelImage img = Draw();
        const Color counter = list.uiQuads[20].top;
        EXPECT_TRUE(Near(img.At(kWidth / 2, int(0.43f * kHeight)), counter, 3));
        EXPECT_FALSE(Near(img.At(int(0.04f * kWidth), int(0.87f * kHeight)), list.view.background, 10));
        if (frame >= settled) {
            EXPECT_TRUE(Near(img.At(int(0.75f * kWidth), int(0.1f * kHeight)), Color(0, 0, 1), 3));
        }
    }
    // The last frame as a new renderer, drawing it all live, draws it.
    std::string error;
    std::unique_ptr<GlRenderer> fresh = window_->CreateRenderer(&error);
    ASSERT_TRUE(fresh) << error;
    fresh->Draw(list);
    EXPECT_EQ(Differ(renderer->ReadPixels(), fresh->ReadPixels()), 0);
    EXPECT_EQ(renderer->uiLayerBuilds(), builds)
        << "the cards stayed the same, so the layer did; the counter and the small badge stay live";
}

}  // namespace
}  // namespace engine::test
