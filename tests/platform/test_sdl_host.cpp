#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "platform/UrlOpener.h"
#include "platform/Vibration.h"
#include "platform/desktop/SdlHost.h"

namespace {

// A headless host asks the machine nothing, so a run repeats anywhere: no window, no sound, no
// rumble, the engine's default memory; but it is the game's URL opener while it lives.
TEST(SdlHost, HeadlessAsksTheMachineNothing) {
    platform::HostConfig config;
    config.headless = true;
    config.window = platform::WindowConfig{};  // ignored headless
    auto host = platform::SdlHost::Open(config);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->window(), nullptr);
    EXPECT_EQ(host->systemMemoryMB(), 0);
    std::string why;
    EXPECT_EQ(host->OpenAudio(&why), nullptr);
    EXPECT_EQ(why, "");
    EXPECT_NE(dynamic_cast<platform::RecordingVibration*>(&platform::CurrentVibration()), nullptr);
    EXPECT_EQ(&platform::CurrentUrlOpener(), &host->urlOpener());

    engine::World world;
    const int defaultMemory = world.screen().systemMemorySize;
    host->Attach(world, nullptr);
    EXPECT_EQ(world.screen().systemMemorySize, defaultMemory);
    EXPECT_STREQ(world.audio().name(), "silent");
    EXPECT_STREQ(world.renderer().name(), "null");
    EXPECT_FALSE(world.onPollEvents);

    host.reset();
    EXPECT_NE(dynamic_cast<platform::RecordingUrlOpener*>(&platform::CurrentUrlOpener()), nullptr);
}

// Without --headless (the demo's case, no window): the machine's memory reaches the screen for
// the quality pick, sound plays through the mixer (SDL's dummy driver here), and the rumble is
// the game's vibration until the host goes.
TEST(SdlHost, ADesktopHostGivesAWorldMemorySoundAndRumble) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::HostConfig config;
    auto host = platform::SdlHost::Open(config);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->window(), nullptr);
    EXPECT_EQ(&platform::CurrentVibration(), &host->haptics());
    EXPECT_GT(host->systemMemoryMB(), 0);
    {
        engine::World world;
        host->Attach(world, nullptr);
        EXPECT_EQ(world.screen().systemMemorySize, host->systemMemoryMB());
        EXPECT_EQ(std::string(world.audio().name()).rfind("sdl", 0), 0u) << world.audio().name();
        host->Detach(world);
        EXPECT_STREQ(world.renderer().name(), "null");
    }
    host.reset();
    EXPECT_NE(dynamic_cast<platform::RecordingVibration*>(&platform::CurrentVibration()), nullptr);
}

// The game's OpenUrl hands only checked addresses to the host's opener.
TEST(SdlHost, OpenUrlHandsCheckedAddressesToTheInstalledOpener) {
    platform::RecordingUrlOpener opener;
    platform::SetUrlOpener(&opener);
    EXPECT_TRUE(platform::OpenUrl("https://example.com/store"));
    EXPECT_FALSE(platform::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/store"}));
    platform::SetUrlOpener(nullptr);
}

}  // namespace
