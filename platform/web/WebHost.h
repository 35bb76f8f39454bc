#pragma once
// The browser's host: the canvas as the window (SDL's Emscripten backend: a WebGL 2 context,
// touch, mouse and keys), sound through SDL2_mixer on Web Audio, the phone's vibration through
// navigator.vibrate, links in a new tab, and the device's memory as the browser tells it.
//
// While it lives it is the game's vibration service and URL opener, as the desktop host is.
#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/UrlOpener.h"
#include "platform/Vibration.h"

namespace platform {

class SdlWindow;

class WebHost : public Host {
  public:
    // Null with a readable message when the canvas has no WebGL 2.
    [[nodiscard]] static std::unique_ptr<WebHost> Open(const WindowConfig& canvas,
                                                       std::string* error = nullptr);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    HostWindow* window() override;
    int systemMemoryMB() const override;
    std::unique_ptr<engine::AudioSystem> OpenAudio(std::string* why) override;
    Vibration& haptics() override;
    UrlOpener& urlOpener() override;

  private:
    WebHost() = default;
    class Buzzer : public Vibration {
      public:
        void Vibrate(int64_t milliseconds) override;
    };
    class Opener : public UrlOpener {
      public:
        bool Open(const std::string& url) override;
    };
    std::unique_ptr<SdlWindow> window_;
    Buzzer buzzer_;
    Opener opener_;
};

}  // namespace platform
