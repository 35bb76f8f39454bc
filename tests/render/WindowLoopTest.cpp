// The desktop run around a booted game, and what a machine without a display is told.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

namespace fs = std::filesystem;

// Boots the real game, lets the window loop run it for six frames with a screenshot every third,
// then checks the frame count, the saved files and the renderer left in the world. A second test
// opens a window with no display in a child process and looks for the hint in its error text.
// TempDir() puts the process id into the folder name, so runs going on at the same time do not
// share files.
fs::path TempDir(const char* what) {
    return fs::temp_directory_path() / (std::string("lt_render_") + what + "_" + std::to_string(getpid()));
}

TEST(WindowLoopTest, RunsTheGameAndSavesScreenshots) {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        // Only a probe: this window is gone once the condition is evaluated, before RunWindowed()
        // is called.
        std::string error;
        if (!engine::Window::Open({}, &error)) GTEST_SKIP() << "no GL context: " << error;
    }
    engine::Log::SetQuiet(true);
    app::Options options;
    options.dataDir = TempDir("data").string();
    options.assetsDir = LT_SOURCE_DIR "/assets";
    options.seed = 3;
    app::GameApp game(options);
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;

    app::WindowOptions wo;
    wo.width = 270;
    wo.height = 480;
    wo.maxFrames = 6;
    wo.screenshotEvery = 3;
    wo.screenshotDir = TempDir("shots").string();
    EXPECT_EQ(app::RunWindowed(game, wo), 0);
    ASSERT_TRUE(game.running());
    EXPECT_EQ(game.world().time.frameCount, 6);
    EXPECT_STREQ(game.world().renderer().name(), "null");  // handed back before the window closed
    for (const char* name : {"frame_000003.png", "frame_000006.png"}) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load((fs::path(wo.screenshotDir) / name).c_str(), &w, &h, &n, 3);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(w, 270);
        EXPECT_EQ(h, 480);
        stbi_image_free(data);
    }
    // Frame 4 is no multiple of 3, so it must leave no file.
    EXPECT_FALSE(fs::exists(fs::path(wo.screenshotDir) / "frame_000004.png"));
    game.Shutdown();
    fs::remove_all(options.dataDir);
    fs::remove_all(wo.screenshotDir);
}

TEST(WindowLoopDeathTest, WithoutADisplayItSaysHowToRunOffscreen) {
    // This style runs the test binary anew for the child, so nothing the earlier test started is
    // carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::string error;
            auto window = engine::Window::Open({}, &error);
            std::cerr << error << std::endl;
            std::_Exit(window ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "SDL_VIDEODRIVER=offscreen");
}

}  // namespace
