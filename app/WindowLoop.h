#pragma once
// The desktop run: a booted game drawn into its host's window, frames of real time (capped)
// paced to the target frame rate, until the window closes or the game quits.
#include <cstdint>
#include <string>

namespace engine {
class Renderer;
}
namespace platform {
class Host;
}

namespace app {

class GameApp;

struct WindowOptions {
    // Saves every Nth frame as DIR/frame_000120.png (0: never).
    int screenshotEvery = 0;
    std::string screenshotDir;
    // Stops after this many frames (0: run until quit); handy for smoke runs.
    int maxFrames = 0;
    // A frame never advances the game by more than this, however long it took.
    float maxFrameTime = 0.1f;
};

// Saves the renderer's last frame as DIR/frame_000120.png (the frame number, six digits);
// false, with a warning in the log, when it cannot.
[[nodiscard]] bool SaveNumberedScreenshot(engine::Renderer& renderer, const std::string& dir, int64_t frame);

// Runs the booted game (which uses `host`) in the host's window. Returns 0 after a normal quit,
// 3 with a message on standard error when the host has no window or the window no renderer.
[[nodiscard]] int RunWindowed(GameApp& game, platform::Host& host, const WindowOptions& options);

}  // namespace app
