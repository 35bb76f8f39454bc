#include "platform/desktop/SdlHost.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/desktop/SdlAudioSystem.h"
#include "platform/desktop/SdlVibration.h"
#include "platform/desktop/SdlWindow.h"

namespace platform {

SdlHost::SdlHost(const HostConfig& config) : config_(config) {}

std::unique_ptr<SdlHost> SdlHost::Open(const HostConfig& config, std::string* error) {
    std::unique_ptr<SdlHost> host(new SdlHost(config));
    if (config.window && !config.headless) {
        host->window_ = SdlWindow::Open(*config.window, error);
        // Nothing is installed yet, so a failed window leaves the current services as they were.
        if (!host->window_) return nullptr;
    }
    if (!config.headless) {
        host->rumble_ = std::make_unique<SdlVibration>();
        SetVibration(host->rumble_.get());
    }
    // Headless runs open links too: SDL's opener needs no initialised subsystem.
    SetUrlOpener(&host->opener_);
    return host;
}

void SdlHost::ShowErrorBox(const std::string& title, const std::string& message) {
    // With the video subsystem up SDL draws the box on the display it found; without a display
    // there is none, quietly: the message went to standard error as well.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
        engine::Log::Info(std::string("no message box: ") + SDL_GetError());
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlHost::~SdlHost() {
    // Withdrawn only if still ours, so an opener installed later stays.
    if (&CurrentUrlOpener() == &opener_) SetUrlOpener(nullptr);
    // The rumble hands the vibration service back as it goes.
}

HostWindow* SdlHost::window() {
    return window_.get();
}

int SdlHost::systemMemoryMB() const {
    return config_.headless ? 0 : SDL_GetSystemRAM();
}

std::unique_ptr<engine::AudioSystem> SdlHost::OpenAudio(std::string* why) {
    if (config_.headless) return nullptr;
    return SdlAudioSystem::Open(why);
}

Vibration& SdlHost::haptics() {
    if (rumble_) return *rumble_;
    return still_;
}

UrlOpener& SdlHost::urlOpener() {
    return opener_;
}

bool SdlHost::Opener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warning(std::string("cannot open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
