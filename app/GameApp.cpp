#include "app/GameApp.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "game/scene/GameScene.h"

namespace app {

GameApp::GameApp(Options options) : options_(std::move(options)) {}

void GameApp::UseHost(platform::Host& host, platform::Host::ViewSource view) {
    host_ = &host;
    view_ = std::move(view);
}

// The world goes first and the lock last, so another copy cannot get the folder while this one
// still has its store open.
GameApp::~GameApp() {
    Shutdown();
    if (lockFd_ >= 0) close(lockFd_);
}

bool GameApp::LockDataDir(std::string* error) {
    if (lockFd_ >= 0) return true;  // a restart keeps the lock it has
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
    // after this process has ended.
    const int fd = open(options_.dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open the data folder " + options_.dataDir + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK; without it the launch would hang
    // until the other copy quits.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may overwrite errno.
        const int why = errno;
        close(fd);
        if (error)
            *error = why == EWOULDBLOCK
                         ? "already running on " + options_.dataDir
                         : "cannot lock the data folder " + options_.dataDir + ": " + std::strerror(why);
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool GameApp::ClaimDataDir(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        if (error) *error = "cannot create the data folder " + options_.dataDir + ": " + ec.message();
        return false;
    }
    return LockDataDir(error);
}

bool GameApp::Boot(std::string* error) {
    if (!ClaimDataDir(error)) return false;
    // The analytics log's own folder; without it the log stays in memory, and says so once.
    std::error_code ec;
    if (!options_.stateDir.empty()) std::filesystem::create_directories(options_.stateDir, ec);
    const std::filesystem::path file = std::filesystem::path(options_.dataDir) / engine::PrefStore::FILE_NAME;
    auto opened = engine::PrefStore::Open(file);
    std::unique_ptr<engine::PrefStore> store = std::move(opened.store);
    if (!store) {
        // Headless there is nobody to tell: stop. With a window the player plays on and is told.
        if (options_.headless) {
            if (error) *error = opened.error;
            return false;
        }
        store = engine::PrefStore::ReadOnlyCopy(file, opened.fault, opened.error);
    }
    // A spoilt database was moved aside and a fresh one opened: say so, keep going.
    if (!opened.movedAside.empty()) engine::Log::Warning(opened.error);
    world_ = std::make_unique<engine::World>();
    world_->SetPrefs(std::move(store));
    if (options_.seed) world_->random().Seed(*options_.seed);
    if (!options_.clock.empty())
        if (auto t = engine::DateTime::Parse(options_.clock)) world_->clock().SetNow(*t);
    lt::GameScene::Build(*world_, options_.assetsDir, options_.dataDir, options_.stateDir);
    if (host_) host_->Attach(*world_, view_);
    if (onWorldCreated) onWorldCreated(*world_);
    return true;
}

void GameApp::Shutdown() {
    // Makes a second call harmless, as when the destructor runs after an explicit Shutdown().
    if (!world_) return;
    world_->SendApplicationQuit();
    // The renderer's GL objects go while the host's window is alive.
    if (host_) host_->Detach(*world_);
    world_.reset();
}

bool GameApp::Restart(std::string* error) {
    std::optional<engine::DateTime> now;
    // The time has to be read before Shutdown() destroys the world. A clock that follows the
    // system needs no carrying over.
    if (world_ && !world_->clock().followsSystem()) now = world_->clock().Now();
    Shutdown();
    if (now) options_.clock = now->ToIso();
    return Boot(error);
}

void GameApp::Frame() {
    if (!world_) return;
    // The step is fixed whatever the real time taken, so 30 calls make one second of game time.
    world_->Step(kHeadlessFrame);
    if (onFrameDone) onFrameDone(*world_);
}

}  // namespace app
