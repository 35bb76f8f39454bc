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
    // Fails quietly without a display: the message went to standard error as well.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
        engine::Log::Info(std::string("no message box: ") + SDL_GetError());
}

SdlHost::~SdlHost() {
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
