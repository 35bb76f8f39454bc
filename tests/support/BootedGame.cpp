/*
 * Gives a test its own game on an empty temporary folder: the constructor clears the folder and
 * fills the options, Launch boots the game from them, and PlayBoot steps frames until the UI
 * manager reports the boot done.
 */
#include "tests/support/BootedGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/ui/UIManager.h"
#include "tests/support/DriverRun.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string("-") + info->name() : std::string();
}
}  // namespace

BootedGame::BootedGame(const std::string& tag)
    : dir(fs::temp_directory_path() / ("lt-" + tag + "-" + std::to_string(::getpid()) + TestName())) {
    fs::remove_all(dir);
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = std::string(LT_BINARY_DIR) + "/assets";
    options.seed = 3;
    options.clock = kDriverClock;
}

BootedGame::~BootedGame() {
    // The game is destroyed before its data folder goes, so the folder never vanishes under a live
    // game.
    game.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void BootedGame::Launch() {
    game = std::make_unique<app::GameApp>(options);
    std::string error;
    ASSERT_TRUE(game->Boot(&error)) << error;
}

void BootedGame::PlayBoot() {
    // 900 frames at most: 30 s at 30 a second.
    for (int i = 0; i < 30 * 30 && !BootDone(); ++i)
        game->Frame();
    ASSERT_TRUE(BootDone()) << "the boot routine did not finish in 30 s of frames";
}

void BootedGame::Frames(int n) {
    for (int i = 0; i < n; ++i)
        game->Frame();
}

bool BootedGame::BootDone() {
    // While no UI manager exists, the boot counts as not done.
    const lt::UIManager* ui = lt::UIManager::Instance();
    return ui && ui->bootDone;
}

}  // namespace testsupport
