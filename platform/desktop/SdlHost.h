#pragma once
// The desktop host on SDL2: an optional window (SdlWindow), sound through SDL2_mixer
// (SdlAudioSystem, SDL's dummy driver without a sound device), a game pad's rumble as the
// haptics (SdlVibration), SDL's URL opener and its count of installed memory.
//
// While it lives it is the game's vibration service and URL opener; it hands both back to the
// stand-ins when it goes.
#include <memory>
#include <optional>
#include <string>

#include "platform/Host.h"
#include "platform/UrlOpener.h"
#include "platform/Vibration.h"

namespace platform {

class SdlVibration;
class SdlWindow;

struct HostConfig {
    // No sound, no rumble, no memory query: the run repeats on any machine.
    bool headless = false;
    // A window with its GL context (not for headless hosts).
    std::optional<WindowConfig> window;
};

class SdlHost : public Host {
  public:
    // Null with a readable message when a window was asked for and none can be had.
    [[nodiscard]] static std::unique_ptr<SdlHost> Open(const HostConfig& config,
                                                       std::string* error = nullptr);
    ~SdlHost() override;
    // A message box over the desktop (no window of ours needed) that waits for its OK.
    static void ShowErrorBox(const std::string& title, const std::string& message);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    HostWindow* window() override;
    int systemMemoryMB() const override;
    std::unique_ptr<engine::AudioSystem> OpenAudio(std::string* why) override;
    Vibration& haptics() override;
    UrlOpener& urlOpener() override;

  private:
    explicit SdlHost(const HostConfig& config);
    class Opener : public UrlOpener {
      public:
        bool Open(const std::string& url) override;
    };
    HostConfig config_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlVibration> rumble_;
    RecordingVibration still_;  // a headless host's haptics: kept, felt by no one
    Opener opener_;
};

}  // namespace platform
