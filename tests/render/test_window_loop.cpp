// The desktop run around a booted game, and what a machine without a display is told.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "platform/desktop/SdlHost.h"
#include "platform/desktop/SdlWindow.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Only builds the path and creates nothing. The process id keeps test processes that run at the
// same time apart; within one process the same name gives the same path, so each use needs its
// own.
fs::path TempDir(const char* what) {
    return fs::temp_directory_path() / (std::string("lt_render_") + what + "_" + std::to_string(getpid()));
}

TEST(WindowLoopTest, RunsTheGameAndSavesScreenshots) {
    // The last argument 0 keeps a driver already set in the environment, so a run can still choose
    // another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        std::string error;
        // A trial open with the default settings, its result dropped: a machine that can't give a
        // GL context skips the test instead of failing it.
        if (!platform::SdlWindow::Open({}, &error)) GTEST_SKIP() << "no GL context: " << error;
    }
    engine::Log::SetQuiet(true);
    app::Options options;
    options.dataDir = TempDir("data").string();
    options.assetsDir = LT_SOURCE_DIR "/assets";
    options.seed = 3;
    platform::HostConfig config;
    config.window = platform::WindowConfig{};
    config.window->width = 270;
    config.window->height = 480;
    std::string error;
    auto host = platform::SdlHost::Open(config, &error);
    ASSERT_TRUE(host) << error;
    app::GameApp game(options);
    // The host is passed by reference and declared before the game, so it is destroyed after it.
    game.UseHost(*host, nullptr);
    ASSERT_TRUE(game.Boot(&error)) << error;

    app::WindowOptions wo;
    // The frame limit ends the loop without a quit event. With 6 frames and a shot every 3, frames
    // 3 and 6 are saved and frame 4 is not.
    wo.maxFrames = 6;
    wo.screenshotEvery = 3;
    wo.screenshotDir = TempDir("shots").string();
    EXPECT_EQ(app::RunWindowed(game, *host, wo), 0);
    ASSERT_TRUE(game.running());
    EXPECT_EQ(game.world().time.frameCount, 6);
    EXPECT_STREQ(game.world().renderer().name(), "null");  // handed back before the window closed
    for (const char* name : {"frame_000003.png", "frame_000006.png"}) {
        int w = 0, h = 0, n = 0;
        // The final 3 makes the decoder return three channels whatever the file holds; n receives
        // the file's own count and isn't checked.
        unsigned char* data = stbi_load((fs::path(wo.screenshotDir) / name).c_str(), &w, &h, &n, 3);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(w, 270);
        EXPECT_EQ(h, 480);
        stbi_image_free(data);
    }
    EXPECT_FALSE(fs::exists(fs::path(wo.screenshotDir) / "frame_000004.png"));
    game.Shutdown();
    fs::remove_all(options.dataDir);
    fs::remove_all(wo.screenshotDir);
}

// The real program: a script drawn into a window saves its numbered frames too, and a
// screenshot asked for before any frame draws one first.
TEST(WindowLoopTest, AScriptWithAWindowSavesEveryNthFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        std::string error;
        if (!platform::SdlWindow::Open({}, &error)) GTEST_SKIP() << "no GL context: " << error;
    }
    const fs::path data = TempDir("script_data"), shots = TempDir("script_shots");
    // The += appends to the file name itself, where / would start a new path component.
    const fs::path script = TempDir("script") += ".txt";
    // The folder's whole listing is compared below, so a file left by an earlier run with the same
    // process id would fail the test.
    fs::remove_all(shots);
    {
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // the program reads the script.
        std::ofstream(script) << "screenshot " << (shots / "first.png").string()
                              << "\nframes 9\nrestart\nframes 6\n";
    }
    const std::string command = std::string(LT_BINARY_DIR "/longtoss --window 270x480 --seed 3 --data-dir ") +
                                data.string() + " --screenshot-every 5 " + shots.string() + " --script " +
                                script.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // 1 + 9 frames, then 6 more after the restart: the numbering runs on.
    std::vector<std::string> saved;
    for (const auto& e : fs::directory_iterator(shots))
        saved.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before the comparison.
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"first.png", "frame_000005.png", "frame_000010.png",
                                               "frame_000015.png"}));
    for (const auto& name : saved) {
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load((shots / name).c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr) << name;
        EXPECT_EQ(w, 270) << name;
        EXPECT_EQ(h, 480) << name;
        stbi_image_free(pixels);
    }
    fs::remove_all(data);
    fs::remove_all(shots);
    fs::remove(script);
}

// The GLES 3.0 variants of the shaders build and draw the same frame as the desktop ones.
TEST(GlesRenderTest, GlesContextDrawsTheSameScene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Indexed by the gles flag: 0 holds the desktop frame, 1 the GLES one.
    engine::PixelImage frames[2];
    for (bool gles : {false, true}) {
        platform::WindowConfig config;
        config.width = 200;
        config.height = 300;
        config.gles = gles;
        std::string error;
        auto window = platform::SdlWindow::Open(config, &error);
        if (!window) GTEST_SKIP() << (gles ? "no GLES 3 context: " : "no GL context: ") << error;
        EXPECT_EQ(window->api().gles, gles);
        engine::World world;
        window->PollEvents(world);
        auto renderer = window->CreateRenderer(&error);
        ASSERT_TRUE(renderer) << error;
        // The world takes ownership on the next line, so this plain pointer is kept for reading
        // the pixels. It must not be used once the world's renderer is replaced.
        auto* r = renderer.get();
        world.SetRenderer(std::move(renderer));
        GameObject* ball = world.CreateGameObject("Ball");
        ball->transform().SetPosition({0, 1, 5});
        auto* mesh = ball->AddComponent<engine::MeshRenderer>();
        mesh->primitive = engine::MeshRenderer::Primitive::Sphere;
        mesh->size = engine::Vector3(4);
        GameObject* canvas = engine::UI::CreateCanvas(world, "Canvas");
        engine::UI::CreateText(canvas, "Label", "Hello", engine::UI::Centered({0, 600}, {800, 200}), 120);
        world.Step(1.0f / 30.0f);
        // The image is kept outside the loop because each pass has its own window and world.
        frames[gles] = r->ReadPixels();
        world.SetRenderer(nullptr);
    }
    // The comparison below indexes both images by the size of the first, so a mismatch has to stop
    // the test here.
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    // Both show the ball and the label over the sky, not an empty frame.
    const engine::PixelImage& es = frames[1];
    // The corner pixel stands for the background. A pixel counts as drawn when any of its first
    // three bytes differs from it; alpha is ignored. At 200 by 300 more than 1200 pixels must
    // differ.
    int drawn = 0;
    for (int y = 0; y < es.height; ++y)
        for (int x = 0; x < es.width; ++x)
            drawn += std::memcmp(es.At(x, y), es.At(0, 0), 3) != 0;
    EXPECT_GT(drawn, es.width * es.height / 50);
    // Counts bytes, not pixels, and tolerates a difference of up to 8 for rounding between the two
    // contexts. At four bytes a pixel, 200 by 300 gives 240000 bytes, of which fewer than 1200 may
    // differ.
    size_t differing = 0;
    for (size_t i = 0; i < frames[0].rgba.size(); ++i)
        differing += std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i])) > 8;
    EXPECT_LT(differing, frames[0].rgba.size() / 200);
}

TEST(WindowLoopDeathTest, WithoutADisplayItSaysHowToRunOffscreen) {
    // This style runs the test binary again for the child instead of continuing from a bare fork,
    // which matters if earlier tests left threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so the variables it unsets stay set for the other tests.
    // Exit code 3 means the open failed and 0 that it succeeded; the test needs 3 and the hint in
    // the error output.
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::string error;
            auto window = platform::SdlWindow::Open({}, &error);
            std::cerr << error << std::endl;
            std::_Exit(window ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "SDL_VIDEODRIVER=offscreen");
}

}  // namespace
