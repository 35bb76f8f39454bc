#pragma once
// The desktop run: a window with a GL renderer around a booted game, frames of real time
// (capped) paced to the target frame rate, until the window closes or the game quits.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/ViewParams.h"

namespace engine {
class Renderer;
}

namespace app {

class GameApp;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // Saves every Nth frame as DIR/frame_000120.png (0: never).
    int screenshotEvery = 0;
    std::string screenshotDir;
    // Stops after this many frames (0: run until quit); handy for smoke runs.
    int maxFrames = 0;
    // A frame never advances the game by more than this, however long it took.
    float maxFrameTime = 0.1f;
    // The camera and light of a frame; unset, ViewParams::Default.
    std::function<engine::ViewParams(engine::World&)> view;
};

// Saves the renderer's last frame as DIR/frame_000120.png (the frame number, six digits);
// false, with a warning in the log, when it cannot.
bool SaveNumberedScreenshot(engine::Renderer& renderer, const std::string& dir, int64_t frame);

// Runs the booted game in a window. Returns 0 after a normal quit, 3 with a message on
// standard error when no window or GL context can be had (e.g. no display).
int RunWindowed(GameApp& game, const WindowOptions& options);

}  // namespace app
