// longtoss for the browser: the game in the page's canvas, one frame per animation frame.
//
// The page (platform/web/page/index.html) mounts the profile folder on the browser's storage
// and takes the profile's lock before this runs. Query parameters for tests and demos:
//   seed=N          fix chance
//   clock=ISO       start the local clock there (2026-12-24T09:00)
//   fresh           start on an empty profile (the stored one is deleted first)
//   test            expose the driver's dump to the page (longtoss.dump("PATH ..."))
//   cpserver=URL    the cross-promotion server, on the loopback only (http://127.0.0.1:8642)
#include <emscripten.h>
#include <emscripten/html5.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Dump.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/SceneView.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/GlRenderer.h"
#include "game/ball/CameraBullet.h"
#include "game/core/SceneLinks.h"
#include "game/ui/UIManager.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPage.h"

namespace {

namespace web = platform::web;

struct WebRun {
    std::unique_ptr<platform::WebHost> host;
    std::unique_ptr<app::GameApp> game;
    double lastMs = 0;
    uint64_t savedCommits = 0;
    engine::PrefStore* savedStore = nullptr;
    bool firstFrame = true;
    std::string storageFault;
    double storageRetryMs = 0;  // when a copy the browser refused is tried again
};
WebRun* gRun = nullptr;

// A frame never advances the game by more than this (a tab that was away, a long stall).
constexpr double kMaxFrameSeconds = 0.1;
// While the browser refuses the profile, it is offered again this often (as the save notice
// retries a full disk), so space that comes back is used without waiting for the next change.
constexpr double kStorageRetryMs = 5000;

app::Options OptionsFromAddress() {
    app::Options options;
    options.dataDir = std::string(web::SAVE_ROOT) + "/profile";
    options.assetsDir = "/assets";
    const std::string seed = web::QueryParameter("seed");
    uint64_t value = 0;
    if (!seed.empty() && std::from_chars(seed.data(), seed.data() + seed.size(), value).ec == std::errc())
        options.seed = value;
    options.clock = web::QueryParameter("clock");
    return options;
}

// A test or a demo points the game at a local cross-promotion server, as LONGTOSS_CP_SERVER does
// on the desktop. Only one on this machine: an address someone else sent cannot bring a stranger's
// list, videos and store links into the game.
void UseLocalCrossPromotionServer() {
    const std::string server = web::QueryParameter("cpserver");
    if (server.empty()) return;
    bool local = false;
    for (const char* host : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"})
        local = local || server.rfind(host, 0) == 0;
    if (!local || server.find_first_of("@?#") != std::string::npos) {
        engine::Log::Warning("cpserver=" + server +
                             " ignored: only a server on this machine (http://127.0.0.1:PORT)");
        return;
    }
    ::setenv("LONGTOSS_CP_SERVER", server.c_str(), 1);
}

// The browser's storage as the store's own fault, so the game's notice tells it once, as it
// tells a full disk on the desktop; the profile keeps being written in memory meanwhile.
void WatchStorage(WebRun& run, engine::World& world) {
    engine::PrefStore& store = world.prefs();
    std::string why;
    if (!web::StorageKept(&why)) {
        // Said from the first frame on: nothing of this session will outlive the tab.
    } else {
        const double now = emscripten_get_now();
        if (&store != run.savedStore || store.commits() != run.savedCommits ||
            (!run.storageFault.empty() && now >= run.storageRetryMs)) {
            run.savedStore = &store;
            run.savedCommits = store.commits();
            run.storageRetryMs = now + kStorageRetryMs;
            web::SaveToBrowser();
        }
        why = web::StorageFault();
    }
    if (why != run.storageFault) {
        run.storageFault = why;
        using Fault = engine::PrefStore::Fault;
        // The page's words (page.js): full, denied, none at all, or another failure.
        const auto says = [&why](const char* word) { return why.find(word) != std::string::npos; };
        const Fault fault = why.empty()                            ? Fault::None
                            : says("full")                         ? Fault::DiskFull
                            : says("denies") || says("no storage") ? Fault::Permission
                                                                   : Fault::IoError;
        store.SetOuterFault(fault, why);
    }
}

void Frame() {
    WebRun& run = *gRun;
    app::GameApp& game = *run.game;
    if (!game.running()) {
        emscripten_cancel_main_loop();
        return;
    }
    engine::World& world = game.world();
    const double now = emscripten_get_now();
    const double dt = run.lastMs == 0 ? 1.0 / 60.0 : std::min((now - run.lastMs) / 1000.0, kMaxFrameSeconds);
    run.lastMs = now;
    for (int n = web::TakeBackPresses(); n > 0; --n)
        world.input().QueueKey(engine::Key::Back);
    world.Step(static_cast<float>(dt));
    if (game.running()) WatchStorage(run, game.world());
    if (run.firstFrame) {
        run.firstFrame = false;
        web::FirstFrameShown();
    }
}

}  // namespace

extern "C" {
// One frame now, outside the animation frames: a tab going hidden gets none, yet the game must
// hear of it (the event is in SDL's queue) before the browser stops the page.
EMSCRIPTEN_KEEPALIVE void lt_step_now() {
    if (gRun && gRun->game && gRun->game->running()) Frame();
}
// The driver's dump as JSON text, for the page's test hook, with the objects named in `paths`
// (separated by spaces) as the driver's `dump PATH ...` has them. Owned by the caller: free() it.
EMSCRIPTEN_KEEPALIVE char* lt_dump(const char* paths) {
    if (!gRun || !gRun->game || !gRun->game->running()) return nullptr;
    std::vector<std::string> named;
    std::istringstream words(paths ? paths : "");
    for (std::string w; words >> w;)
        named.push_back(w);
    const std::string text = app::Dump(gRun->game->world(), named).dump();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// For the benchmarks: whether the boot has run to its end (the first throw is possible), and
// the game's quality switch as the boot applies a stored choice (0 LOW .. 2 HIGH).
EMSCRIPTEN_KEEPALIVE int lt_boot_done() {
    const lt::UIManager* ui = lt::UIManager::Instance();
    return ui && ui->bootDone ? 1 : 0;
}
// What the last frame drew, for the benchmarks to compare like with like: the window, the render
// target the resolution optimiser chose, the 3D pass and its triangles, as JSON text (free() it).
EMSCRIPTEN_KEEPALIVE char* lt_render_info() {
    if (!gRun || !gRun->game || !gRun->game->running()) return nullptr;
    const engine::Screen& screen = gRun->game->world().screen();
    nlohmann::json info = {{"window", {screen.width, screen.height}},
                           {"render", {screen.renderWidth, screen.renderHeight}}};
    if (const auto* gl = dynamic_cast<const engine::GlRenderer*>(&gRun->game->world().renderer())) {
        info["scene"] = {gl->lastSceneWidth(), gl->lastSceneHeight()};
        info["triangles"] = gl->lastTriangleCount();
        info["postInPlace"] = gl->lastPostInPlace();
    }
    const std::string text = info.dump();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
// The render target at the window's size again, as a benchmark on a fixed-step desktop has it
// (the resolution optimiser shrinks it after a slow start).
EMSCRIPTEN_KEEPALIVE void lt_full_resolution() {
    if (!gRun || !gRun->game || !gRun->game->running()) return;
    engine::Screen& screen = gRun->game->world().screen();
    screen.SetResolution(screen.width, screen.height, screen.fullScreen);
}
EMSCRIPTEN_KEEPALIVE int lt_set_quality(int profile) {
    lt::CameraBullet* cam = lt::links::FollowCamera();
    if (!cam) return 0;
    cam->ChangeQuality(profile);
    return 1;
}
}

int main() {
    app::Options options = OptionsFromAddress();
    UseLocalCrossPromotionServer();
    if (web::HasQueryParameter("fresh")) {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }

    static WebRun run;
    gRun = &run;
    platform::WindowConfig canvas;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    canvas.width = cssW > 0 ? static_cast<int>(cssW) : canvas.width;
    canvas.height = cssH > 0 ? static_cast<int>(cssH) : canvas.height;
    std::string error;
    run.host = platform::WebHost::Open(canvas, &error);
    if (!run.host) {
        web::ShowStopMessage("This browser cannot show the game: " + error);
        return 3;
    }
    run.game = std::make_unique<app::GameApp>(options);
    run.game->UseHost(*run.host, app::SceneView);
    if (!run.game->Boot(&error)) {
        web::ShowStopMessage("The game cannot start: " + error);
        return 2;
    }
    engine::Log::Info("canvas " + std::to_string(run.host->window()->pixelWidth()) + "x" +
                      std::to_string(run.host->window()->pixelHeight()) + ", " +
                      run.host->window()->description());
    // The browser's animation frames pace the loop; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
