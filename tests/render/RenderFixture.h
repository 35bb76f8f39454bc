#pragma once
// One offscreen window for the suite and a fresh world per test with the GL renderer installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "platform/desktop/SdlWindow.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 270, kHeight = 480;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        window_ = platform::SdlWindow::Open(config, &openError_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context: " << openError_;
        window_->Resize(kWidth, kHeight);
        NewWorld();
    }
    void TearDown() override { world.reset(); }

    // A fresh world sized to the window, drawing with a new renderer through `view`.
    void NewWorld() {
        world.reset();
        world = std::make_unique<World>();
        window_->PollEvents(*world);
        std::string error;
        auto r = window_->CreateRenderer(&error);
        ASSERT_TRUE(r) << error;
        renderer = r.get();
        renderer->viewSource = [this](World&) { return view; };
        world->SetRenderer(std::move(r));
    }

    // One frame, then the frame's pixels.
    PixelImage Frame() {
        world->Step(1.0f / 30.0f);
        return renderer->ReadPixels();
    }
    static bool Near(const uint8_t* px, const Color& c, int tolerance = 2) {
        auto close = [&](uint8_t v, float f) {
            return std::abs(int(v) - int(std::lround(f * 255))) <= tolerance;
        };
        return close(px[0], c.r) && close(px[1], c.g) && close(px[2], c.b);
    }
    // Pixels in [x0, x1) x [y0, y1) that differ from the background.
    int Drawn(const PixelImage& img, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
                n += !Near(img.At(x, y), view.background);
        return n;
    }

    static inline platform::SdlWindow* window_ = nullptr;
    static inline std::string openError_;
    std::unique_ptr<World> world;
    GlRenderer* renderer = nullptr;
    ViewParams view;
};

}  // namespace engine::test
