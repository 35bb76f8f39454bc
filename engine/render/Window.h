#pragma once
// The desktop window and its GL context (SDL2), and the event pump that turns SDL events into
// the engine's input: mouse and touch become PointerEvents in screen pixels (origin
// bottom-left), Escape and Backspace the Back key, Space the Throw key; a resize reaches
// Screen and a close request asks the world to quit. Without a display, set
// SDL_VIDEODRIVER=offscreen to render offscreen through EGL.
#include <memory>
#include <string>

#include "engine/render/GlApi.h"

namespace engine {

class World;
class GlRenderer;

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    std::string title = "Long Toss";
    // Sync buffer swaps to the display; the app paces frames itself otherwise.
    bool vsync = false;
    // Asks for GLES 3.0 only (the phone's dialect) instead of desktop GL 3.3 core first.
    bool gles = false;
};

class Window {
  public:
    // Null with a readable message when there is no display or no usable GL context.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The renderer for this window's context (the context stays current on this thread).
    std::unique_ptr<GlRenderer> CreateRenderer(std::string* error = nullptr);
    // Drains SDL's queue into the world's input and screen; call before World::Step so the
    // events reach the same frame.
    void PollEvents(World& world);
    void SwapBuffers();
    // Changes the window size (as a user drag would); the next PollEvents reports it.
    void Resize(int width, int height);

    // Size of the drawable area in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    const gl::Api& api() const { return api_; }
    // "OpenGL 4.5 (Core Profile) Mesa ..." or the GLES equivalent, and the renderer string.
    std::string description() const;

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    gl::Api api_;
};

}  // namespace engine
