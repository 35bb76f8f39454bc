#pragma once
// One launch of the game: the world, its stores and the scene, on a data folder.
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/World.h"
#include "platform/Host.h"

namespace app {

class GameApp {
  public:
    explicit GameApp(Options options);
    ~GameApp();

    // Creates the world and the scene; false with a message when the data folder cannot be used:
    // another copy of the game runs on it ("already running on DIR"), or the profile cannot be
    // opened (headless only: with a window the game plays on from a read-only copy and tells
    // the player that progress cannot be saved).
    [[nodiscard]] bool Boot(std::string* error = nullptr);
    // The first step of Boot on its own: makes the data folder and takes its lock, so a second
    // copy can stop before it opens a window. Boot does it when it was not done.
    [[nodiscard]] bool ClaimDataDir(std::string* error = nullptr);
    // Quits orderly: the components hear of it, then the world is torn down.
    void Shutdown();
    // Quit and launch again on the same data folder, the local clock carrying on.
    [[nodiscard]] bool Restart(std::string* error = nullptr);

    engine::World& world() { return *world_; }
    bool running() const { return world_ != nullptr; }
    const Options& options() const { return options_; }
    // One frame of the headless pace.
    void Frame();
    static constexpr float kHeadlessFrame = 1.0f / 30.0f;
    // Every world this launch makes (a restart makes a new one) gets what the host has: a
    // renderer drawing `view` and the event pump with a window, memory, sound. Without a host
    // (tests) a world draws nothing, hears nothing and keeps the engine's defaults.
    void UseHost(platform::Host& host, platform::Host::ViewSource view);
    // Runs after every boot, once the host's part is in.
    std::function<void(engine::World&)> onWorldCreated;
    // Runs after every Frame(), e.g. to save numbered screenshots of a scripted run.
    std::function<void(engine::World&)> onFrameDone;

  private:
    // One game per data folder: an exclusive lock on the folder, held until this launch ends.
    bool LockDataDir(std::string* error);

    Options options_;
    platform::Host* host_ = nullptr;
    platform::Host::ViewSource view_;
    std::unique_ptr<engine::World> world_;
    int lockFd_ = -1;
};

}  // namespace app
