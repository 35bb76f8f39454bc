#pragma once
// The one seam to the operating system (a desktop build's or a phone's): the window and its
// event pump, the application's life (to the background and back, quit), and the system's
// queries (memory, sound device, haptics, URL opener). Everything platform-specific sits behind
// it — the desktop's is `desktop/SdlHost` — so no other code includes SDL.
//
// The game reaches haptics and the URL opener through `CurrentVibration()` and `OpenUrl()`;
// a host installs its own for as long as it lives, and tests get recording stand-ins.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/ViewParams.h"
#include "platform/GraphicsMemory.h"

namespace engine {
class AudioSystem;
class GlRenderer;
class World;
}  // namespace engine

namespace platform {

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

// A window with its GL context and its event pump.
class HostWindow {
  public:
    virtual ~HostWindow() = default;
    // The renderer for this window's context (the context stays current on this thread).
    virtual std::unique_ptr<engine::GlRenderer> CreateRenderer(std::string* error = nullptr) = 0;
    // Drains the system's events into the world: pointer and keys into its input, a new size
    // into its screen, minimise and restore as application pause and resume, a close request as
    // quit. Call before World::Step so the events reach the same frame.
    virtual void PollEvents(engine::World& world) = 0;
    virtual void SwapBuffers() = 0;
    // Changes the window size (as a user drag would); the next PollEvents reports it.
    virtual void Resize(int width, int height) = 0;
    // Size of the drawable area in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // The GL version and renderer strings, for the log.
    virtual std::string description() const = 0;
    // What the context's driver tells of its graphics memory (see PickGraphicsMemory).
    virtual GraphicsMemoryAnswers QueryGraphicsMemory() const = 0;
};

class Vibration;
class UrlOpener;

class Host {
  public:
    virtual ~Host() = default;

    // The window; null for a host without one (headless, or the sound-only demo).
    virtual HostWindow* window() = 0;
    // Installed memory in MiB; 0 when not asked (headless runs keep the engine's default, so
    // the quality pick repeats on any machine).
    virtual int systemMemoryMB() const = 0;
    // The sound device; null when the host has none (with the reason in `why`, empty when none
    // was wanted).
    virtual std::unique_ptr<engine::AudioSystem> OpenAudio(std::string* why) = 0;
    // The services the game reaches through CurrentVibration() and OpenUrl().
    virtual Vibration& haptics() = 0;
    virtual UrlOpener& urlOpener() = 0;

    // Gives a new world what this host has: with a window a GL renderer drawing `view`, the
    // event pump run at the start of each frame and the graphics memory its driver tells (logged
    // with where it came from); the system's memory; the sound device. A
    // renderer or sound device that cannot be had is logged and the world goes on without it.
    using ViewSource = std::function<engine::ViewParams(engine::World&)>;
    void Attach(engine::World& world, const ViewSource& view);
    // Takes back what Attach gave (the GL objects go while the context is alive).
    void Detach(engine::World& world);
};

}  // namespace platform
