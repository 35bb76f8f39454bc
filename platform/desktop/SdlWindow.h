#pragma once
// The desktop window and its GL context (SDL2), and the event pump that turns SDL events into
// the engine's input: mouse and touch become PointerEvents in screen pixels (origin
// bottom-left), Escape and Backspace the Back key, Space the Throw key; a resize reaches
// Screen, minimising and restoring pause and resume the application, and a close request asks
// the world to quit. Without a display, set SDL_VIDEODRIVER=offscreen to render offscreen
// through EGL.
#include <memory>
#include <string>

#include "engine/render/GlApi.h"
#include "platform/Host.h"

union SDL_Event;

namespace platform {

class SdlWindow : public HostWindow {
  public:
    // Null with a readable message when there is no display or no usable GL context.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const WindowConfig& config,
                                                         std::string* error = nullptr);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    std::unique_ptr<engine::GlRenderer> CreateRenderer(std::string* error = nullptr) override;
    void PollEvents(engine::World& world) override;
    void SwapBuffers() override;
    void Resize(int width, int height) override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    // "OpenGL 4.5 (Core Profile) Mesa ..." or the GLES equivalent, and the renderer string.
    std::string description() const override;
    // GLX_MESA_query_renderer where the context is GLX's, then GL_NVX_gpu_memory_info and
    // GL_ATI_meminfo where the driver lists them.
    GraphicsMemoryAnswers QueryGraphicsMemory() const override;
    const engine::gl::Api& api() const { return api_; }

  private:
    SdlWindow() = default;
    struct Impl;
    struct Pump;
    std::unique_ptr<Impl> impl_;
    engine::gl::Api api_;
};

}  // namespace platform
