#pragma once
// The whole game launched headless the way a player's first start runs it, on a data folder of
// its own: the build's assets, a fixed seed and clock. A test changes `options` (seed, clock,
// data folder) and stores a profile before `Launch`; the folder is removed with the fixture.
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"

namespace testsupport {

class BootedGame {
  public:
    // The folder is the temporary folder's "lt-<tag>-<pid>-<test>", emptied now.
    explicit BootedGame(const std::string& tag);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // Creates the game and runs its start (a fatal test failure when it fails); the boot
    // routine, which shows the panels one by one, is still to run.
    void Launch();
    // Plays frames until the boot routine has finished, 30 s of frames at the most (a fatal
    // test failure when it has not).
    void PlayBoot();
    void Frames(int n);
    static bool BootDone();

    std::filesystem::path dir;
    // Headless, the data folder `dir`, the build's assets, seed 3, the driver's clock.
    app::Options options;
    std::unique_ptr<app::GameApp> game;
};

}  // namespace testsupport
