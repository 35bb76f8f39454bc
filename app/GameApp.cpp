#include "app/GameApp.h"

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/GameScene.h"

namespace app {

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    Shutdown();
}

bool GameApp::Boot(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        if (error) *error = "cannot create the data folder " + options_.dataDir + ": " + ec.message();
        return false;
    }
    auto store = engine::PrefStore::Open(options_.dataDir + "/prefs.sqlite");
    if (!store.store) {
        if (error) *error = store.error;
        return false;
    }
    // A spoilt database was moved aside and a fresh one opened: say so, keep going.
    if (!store.error.empty()) engine::Log::Warning(store.error);
    world_ = std::make_unique<engine::World>();
    world_->SetPrefs(std::move(store.store));
    if (options_.seed) world_->random().Seed(*options_.seed);
    if (!options_.clock.empty())
        if (auto t = engine::DateTime::Parse(options_.clock)) world_->clock().SetNow(*t);
    lt::GameScene::Build(*world_, options_.assetsDir, options_.dataDir);
    if (onWorldCreated) onWorldCreated(*world_);
    return true;
}

void GameApp::Shutdown() {
    if (!world_) return;
    world_->SendApplicationQuit();
    world_.reset();
}

bool GameApp::Restart(std::string* error) {
    std::optional<engine::DateTime> now;
    if (world_ && !world_->clock().followsSystem()) now = world_->clock().Now();
    Shutdown();
    if (now) options_.clock = now->ToIso();
    return Boot(error);
}

void GameApp::Frame() {
    if (!world_) return;
    world_->Step(kHeadlessFrame);
    if (onFrameDone) onFrameDone(*world_);
}

}  // namespace app
