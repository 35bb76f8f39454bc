#pragma once
// What the game-level benchmarks share: a launch in a fresh data folder, a thrower's profile, an offscreen
// window whose GL renderer draws the scene's own view, running frames until a condition, the quality switch
// the settings panel uses, and percentiles of frame times.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/SceneView.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/GlRenderer.h"
#include "game/ball/CameraBullet.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/ui/UIManager.h"
#include "platform/desktop/SdlWindow.h"

namespace bench {

inline std::string TempDataDir(const std::string& tag) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("lt-bench-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// The launch day's login reward already claimed, so the boot ends on a free main screen.
inline lt::UserData LoggedInToday() {
    lt::UserData u;
    u.lastDayLogin = 1;
    u.loginCount = 1;
    u.lastDateLogin = engine::DateTime::Parse("2026-12-22")->ticks;
    u.unlockedDailyLogins = {"login_day1"};
    return u;
}

// A new player's profile on that day, written into the data folder before the launch.
inline void WriteNewPlayer(const std::string& dataDir) {
    auto store = engine::PrefStore::OpenDataDir(dataDir);
    store.store->SetString("_data", LoggedInToday().ToJson());
    if (!store.store->Save())
        std::fprintf(stderr, "cannot seed the profile: %s\n", store.store->lastError().c_str());
}

// Headless options (fixed 1/30 s frames, no sound) on a fresh data folder; the window, when
// there is one, only adds the renderer.
inline app::Options LaunchOptions(const std::string& tag, uint64_t seed = 1) {
    app::Options o;
    o.headless = true;
    o.dataDir = TempDataDir(tag);
    o.assetsDir = std::string(LT_SOURCE_DIR) + "/assets";
    o.seed = seed;
    o.clock = "2026-12-22T10:00:00";
    o.quiet = true;
    WriteNewPlayer(o.dataDir);
    return o;
}

// A strong thrower's profile, written into the data folder before the launch.
inline void WriteThrower(const std::string& dataDir, int powerLevel, int levelPlayer = 20) {
    auto store = engine::PrefStore::OpenDataDir(dataDir);
    lt::UserData u = LoggedInToday();
    u.powerLevel = powerLevel;
    u.levelPlayer = levelPlayer;
    store.store->SetString("_data", u.ToJson());
    if (!store.store->Save())
        std::fprintf(stderr, "cannot seed the profile: %s\n", store.store->lastError().c_str());
}

// An offscreen window (SDL's EGL driver unless the caller chose a video driver); null with the
// reason in `error`.
inline std::unique_ptr<platform::SdlWindow> OpenWindow(int width, int height, std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowConfig config;
    config.width = width;
    config.height = height;
    return platform::SdlWindow::Open(config, error);
}

// Gives the booted game's world a GL renderer drawing the scene's camera, light and fog, as the
// desktop program does.
inline engine::GlRenderer* InstallRenderer(platform::SdlWindow& window, app::GameApp& game,
                                           std::string* error) {
    auto renderer = window.CreateRenderer(error);
    if (!renderer) return nullptr;
    renderer->viewSource = app::SceneView;
    engine::GlRenderer* r = renderer.get();
    game.world().SetRenderer(std::move(renderer));
    window.PollEvents(game.world());  // the screen takes the window's size
    return r;
}

// Runs frames until `done` holds; false when `maxSeconds` of game time pass first.
inline bool RunUntil(app::GameApp& game, const std::function<bool()>& done, double maxSeconds,
                     const std::function<void()>& afterFrame = {}) {
    const double end = game.world().time.unscaledTime + maxSeconds;
    while (!done()) {
        if (game.world().time.unscaledTime > end) return false;
        game.Frame();
        if (afterFrame) afterFrame();
    }
    return true;
}

// The boot routine has run to its end: the first throw is possible.
inline bool Booted() {
    auto* ui = lt::UIManager::Instance();
    return ui && ui->bootDone;
}

// The game's quality switch, as the boot applies a stored choice: the follow camera's profile
// (post-processing, fog, the stored "SetGraphics").
inline bool SetQuality(int q) {
    lt::GameManager* gm = lt::GameManager::Instance();
    lt::CameraBullet* cam = gm ? gm->cam.get() : nullptr;
    if (!cam) return false;
    cam->ChangeQuality(q);
    return true;
}

// p in [0, 1] of sorted values (nearest rank below).
inline double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
}

}  // namespace bench
