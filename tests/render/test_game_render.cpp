// The real game drawn offscreen: the booted main screen and a flight, checked against the
// game's live state (the camera's background, the HUD label's rect) rather than fixed looks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_set>

#include "app/GameApp.h"
#include "app/SceneView.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"
#include "platform/desktop/SdlWindow.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::PixelImage;

struct Box {
    int x0, y0, x1, y1;  // pixels, bottom-up like the frame
    int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

bool Near(const uint8_t* px, const Color& c, int tolerance) {
    auto close = [&](uint8_t v, float f) {
        return std::abs(int(v) - int(std::lround(f * 255))) <= tolerance;
    };
    return close(px[0], c.r) && close(px[1], c.g) && close(px[2], c.b);
}

int CountNear(const PixelImage& img, Box b, const Color& c, int tolerance) {
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(img.height, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(img.width, b.x1); ++x)
            n += Near(img.At(x, y), c, tolerance);
    return n;
}

class GameRenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 360, kHeight = 640;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        std::string error;
        window_ = platform::SdlWindow::Open(config, &error);
        if (!window_) GTEST_SKIP() << "no GL context: " << error;
        engine::Log::SetQuiet(true);
        app::Options options;
        options.dataDir =
            (fs::temp_directory_path() / ("lt_render_game_" + std::to_string(getpid()))).string();
        fs::remove_all(options.dataDir);
        options.assetsDir = LT_SOURCE_DIR "/assets";
        options.seed = 1;
        options.clock = "2026-12-22T10:00:00";  // daylight
        testsupport::SeedLoggedInProfile(options.dataDir, options.clock);
        game_ = std::make_unique<app::GameApp>(options);
        ASSERT_TRUE(game_->Boot(&error)) << error;
        auto r = window_->CreateRenderer(&error);
        ASSERT_TRUE(r) << error;
        r->viewSource = app::SceneView;
        renderer_ = r.get();
        world().SetRenderer(std::move(r));
        window_->PollEvents(world());
        ASSERT_TRUE(
            RunUntil([] { return lt::UIManager::Instance() && lt::UIManager::Instance()->bootDone; }, 60))
            << "the boot did not finish";
        // LOW through the game's own switch: it grades no colours, so the sky is the camera's
        // colour as it is.
        ASSERT_NE(gm()->cam.get(), nullptr);
        gm()->cam->ChangeQuality(0);
        RunUntil([] { return false; }, 0.5);
    }
    void TearDown() override {
        if (game_ && game_->running()) {
            const std::string dir = game_->options().dataDir;
            world().SetRenderer(nullptr);  // its GL objects go while the context lives
            game_->Shutdown();
            fs::remove_all(dir);
        }
        game_.reset();
        window_.reset();
    }

    engine::World& world() { return game_->world(); }
    static lt::GameManager* gm() { return lt::GameManager::Instance(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = world().time.unscaledTime + seconds;
        while (!done()) {
            if (world().time.unscaledTime > end) return false;
            game_->Frame();
        }
        return true;
    }
    PixelImage Frame() {
        game_->Frame();
        return renderer_->ReadPixels();
    }
    // A rectangle given in fractions of the frame, top-down as one looks at the screen.
    static Box Fractions(const PixelImage& img, float left, float top, float right, float bottom) {
        return {int(left * img.width), int((1 - bottom) * img.height), int(right * img.width),
                int((1 - top) * img.height)};
    }
    // A widget's rect in frame pixels, mapped from canvas units.
    static Box ScreenBox(const engine::Text& label) {
        const engine::Rect r = label.rectTransform()->canvasRect();
        const engine::Canvas* c = label.canvas();
        const engine::Vector2 a = c->CanvasToScreen(r.min()), b = c->CanvasToScreen(r.max());
        return {int(a.x), int(a.y), int(b.x), int(b.y)};
    }
    Color Background() {
        engine::Camera* cam = gm()->camC.get();
        EXPECT_TRUE(cam && cam->gameObject().activeInHierarchy());
        return cam ? cam->backgroundColor : Color();
    }

    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<app::GameApp> game_;
    engine::GlRenderer* renderer_ = nullptr;
};

TEST_F(GameRenderTest, MainScreenShowsTheSceneTheSkyAndTheCoinLabel) {
    ASSERT_EQ(lt::UIManager::Instance()->curState, lt::UIManager::STATES::MAIN);
    PixelImage img = Frame();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);

    // Ground, thrower, props, clouds and the HUD: a picture, not a cleared frame.
    std::unordered_set<uint32_t> colours;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 300u);

    // Between the HUD's top rows and the horizon only sky shows, and passing clouds: most of that
    // band is the camera's background of this frame. Then once more with another colour on
    // the camera, so the match cannot come from a default.
    const Box sky = Fractions(img, 0.2f, 0.26f, 0.8f, 0.3f);
    const Color gameSky = Background();
    EXPECT_GT(CountNear(img, sky, gameSky, 3), sky.Area() / 2) << "the sky is not the camera's colour";
    gm()->camC->backgroundColor = Color(0.85f, 0.42f, 0.3f);
    img = Frame();
    const Color dusk = Background();
    ASSERT_GT(std::abs(dusk.r - gameSky.r) + std::abs(dusk.g - gameSky.g) + std::abs(dusk.b - gameSky.b),
              0.3f);
    EXPECT_GT(CountNear(img, sky, dusk, 3), sky.Area() / 2) << "the sky does not follow the camera";
    EXPECT_EQ(CountNear(img, sky, gameSky, 3), 0);

    // The coin label: strokes of its colour inside its rect, neither nothing nor a filled box;
    // emptied, they are gone.
    engine::Text* coins = lt::UIManager::Instance()->igui->coinText.get();
    ASSERT_NE(coins, nullptr);
    ASSERT_FALSE(coins->text.empty());
    ASSERT_GT(coins->effectiveAlpha(), 0.99f);
    const Box label = ScreenBox(*coins);
    ASSERT_GT(label.Area(), 100);
    const int ink = CountNear(img, label, coins->color, 24);
    EXPECT_GT(ink, 15) << "no text drawn in the coin label";
    EXPECT_LT(ink, label.Area() / 2);
    coins->text.clear();
    img = Frame();
    EXPECT_LT(CountNear(img, label, coins->color, 24), ink / 10);
}

TEST_F(GameRenderTest, FlightFramesMoveAndShowTheBall) {
    lt::InGameUI* hud = lt::UIManager::Instance()->igui.get();
    ASSERT_NE(hud, nullptr);
    hud->FreezeBarAt(0.95f);
    hud->Throw();
    lt::Ball* ball = gm()->ball.get();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ball->distanceTravelled > 20; }, 10)) << "the ball did not fly";
    ASSERT_TRUE(gm()->isGameStarted());

    // Consecutive frames of the flight differ: the world streams past the following camera.
    const PixelImage a = Frame(), b = Frame();
    int changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        changed += std::abs(int(a.rgba[i]) - int(b.rgba[i])) +
                       std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                       std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2])) >
                   12;
    EXPECT_GT(changed, kWidth * kHeight / 100);

    // The ball is in the picture: the same moment drawn without its meshes loses a ball-sized
    // patch, and only there.
    std::vector<engine::MeshRenderer*> meshes =
        ball->gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    if (auto* own = ball->gameObject().GetComponent<engine::MeshRenderer>())
        if (std::find(meshes.begin(), meshes.end(), own) == meshes.end()) meshes.push_back(own);
    ASSERT_FALSE(meshes.empty());
    renderer_->Render(world());
    const PixelImage with = renderer_->ReadPixels();
    for (auto* m : meshes)
        m->visible = false;
    renderer_->Render(world());
    const PixelImage without = renderer_->ReadPixels();
    for (auto* m : meshes)
        m->visible = true;
    Box patch{kWidth, kHeight, -1, -1};
    int ballPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (std::memcmp(with.At(x, y), without.At(x, y), 3) != 0) {
                ++ballPixels;
                patch = {std::min(patch.x0, x), std::min(patch.y0, y), std::max(patch.x1, x + 1),
                         std::max(patch.y1, y + 1)};
            }
    EXPECT_GT(ballPixels, 100) << "the ball is not on screen";
    EXPECT_LT(patch.x1 - patch.x0, kWidth / 2);
    EXPECT_LT(patch.y1 - patch.y0, kHeight / 2);
}

}  // namespace
