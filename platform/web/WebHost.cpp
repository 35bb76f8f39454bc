/*
 * Ties the game to the browser page: Open makes the canvas window, then puts the host's own
 * vibration and link objects, and two callbacks for shared pictures and reminders, into the
 * platform's global slots; the destructor empties those slots again. What needs the page is done
 * in small JavaScript functions, which take plain pointers and numbers and answer with an int or
 * nothing. The installed vibration and link objects are members of the host, so the slots must not
 * point at them once it is gone.
 */
#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/LocalNotifications.h"
#include "platform/SharePlugin.h"
#include "platform/desktop/SdlAudioSystem.h"
#include "platform/desktop/SdlWindow.h"

extern "C" void lt_web_audio_support();

namespace platform {

namespace {
// clang-format off
EM_JS(void, lt_web_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(int, lt_web_open_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener");
    return w === null ? 0 : 1;
});
// A reminder through the browser's notifications, where the player allowed them (the page asks
// at the first tap); 0 where not, and the game logs it instead.
EM_JS(int, lt_web_notify, (const char* title, const char* body), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        new Notification(UTF8ToString(title), { body: UTF8ToString(body), icon: "icon-192.png" });
        return 1;
    } catch (e) {
        // Chrome on Android throws from this constructor even with permission granted; the 0 lets
        // the presenter log the reminder instead.
        return 0;
    }
});
// The picture through the browser's share sheet where it takes files, else as a download. The
// share needs the player's recent tap, which the game's share button just had.
EM_JS(int, lt_web_share, (const unsigned char* jpeg, int size, const char* text), {
    const bytes = HEAPU8.slice(jpeg, jpeg + size);
    const words = UTF8ToString(text);
    const file = new File([bytes], "long-toss.jpg", { type: "image/jpeg" });
    const download = () => {
        const a = document.createElement("a");
        a.href = URL.createObjectURL(file);
        a.download = file.name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    };
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
        // The sheet settles long after the C++ call has returned, which is why the bytes were
        // copied out of the heap first. AbortError means the player closed the sheet, so no
        // download is forced on them; other failures fall back to it.
        navigator.share({ files: [file], text: words }).catch((e) => {
            if (e.name !== "AbortError") download();
        });
    } else {
        download();
    }
    return 1;
});
// navigator.deviceMemory is in GiB, rounded and capped by the browser; 0 where it tells none.
EM_JS(int, lt_web_device_memory_mb, (), {
    return navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0;
});
// clang-format on
}  // namespace

std::unique_ptr<WebHost> WebHost::Open(const WindowConfig& canvas, std::string* error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<WebHost> host(new WebHost());
    WindowConfig config = canvas;
    config.gles = true;  // WebGL 2 is GLES 3.0
    host->window_ = SdlWindow::Open(config, error);
    if (!host->window_) return nullptr;
    SetVibration(&host->buzzer_);
    SetUrlOpener(&host->opener_);
    // Captures nothing, so it holds no pointer to the host.
    SetShareTarget([](const std::vector<uint8_t>& jpeg, const std::string& text) {
        engine::Log::Info("share: the picture goes to the browser's share sheet or a download");
        return lt_web_share(jpeg.data(), static_cast<int>(jpeg.size()), text.c_str()) == 1;
    });
    // Answers true even when the reminder only reaches the log, so the caller counts it as
    // handled. The explanation is logged once per run, the reminder's text each time.
    LocalNotifications::SetPresenter([](const ScheduledNotification& n) {
        if (lt_web_notify(n.title.c_str(), n.body.c_str()) == 1) return true;
        static bool told = false;
        if (!told) {
            told = true;
            engine::Log::Info(
                "reminders are not shown: the browser has not been allowed to show notifications");
        }
        engine::Log::Info("notification: " + n.title + " - " + n.body);
        return true;
    });
    return host;
}

WebHost::~WebHost() {
    LocalNotifications::SetPresenter(nullptr);
    SetShareTarget(nullptr);
    // Another opener or vibration may have been installed since; only this host's own are taken
    // out.
    if (&CurrentUrlOpener() == &opener_) SetUrlOpener(nullptr);
    if (&CurrentVibration() == &buzzer_) SetVibration(nullptr);
}

HostWindow* WebHost::window() {
    return window_.get();
}

int WebHost::systemMemoryMB() const {
    // A browser that tells 4 gives 4096, one that tells 0.5 gives 512.
    return lt_web_device_memory_mb();
}

std::unique_ptr<engine::AudioSystem> WebHost::OpenAudio(std::string* why) {
    lt_web_audio_support();
    return SdlAudioSystem::Open(why);
}

Vibration& WebHost::haptics() {
    return buzzer_;
}

UrlOpener& WebHost::urlOpener() {
    return opener_;
}

void WebHost::Buzzer::Vibrate(int64_t milliseconds) {
    // Clamped while still 64 bits wide, so a huge value becomes 10000 instead of wrapping in the
    // cast. Negative values become 0, which stops a running vibration.
    lt_web_vibrate(static_cast<int>(std::clamp<int64_t>(milliseconds, 0, 10000)));
}

bool WebHost::Opener::Open(const std::string& url) {
    if (lt_web_open_tab(url.c_str()) == 0) {
        engine::Log::Warning("the browser did not open a tab for the link");
        return false;
    }
    return true;
}

}  // namespace platform
