#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/desktop/SdlAudioSystem.h"

namespace {

engine::AudioClip Tone(float seconds, int rate, int channels) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * static_cast<float>(rate)) *
                             static_cast<size_t>(channels));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
    return engine::AudioClip("Sounds/SFX/tone", rate, channels, std::move(pcm));
}

// SDL's dummy driver: the mixer runs without a sound card, as on CI machines.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = platform::SdlAudioSystem::Open(&error);
        ASSERT_TRUE(audio) << error;
    }
    std::unique_ptr<platform::SdlAudioSystem> audio;
};

TEST_F(SdlAudioTest, VoicesStartStopAndOverlap) {
    const auto clip = Tone(2.0f, 22050, 1);
    const auto a = audio->Start(clip, 0.4f, false);
    const auto b = audio->Start(clip, 0.4f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Stop(b);
    // A stopped voice's channel may be reused; the old id stays dead.
    const auto c = audio->Start(clip, 1.0f, true);
    EXPECT_TRUE(audio->IsPlaying(c));
    EXPECT_FALSE(audio->IsPlaying(a));
}

TEST_F(SdlAudioTest, PauseHoldsEverythingAndRefusesNewSounds) {
    const auto clip = Tone(1.0f, 44100, 2);  // converted to the device's format
    const auto a = audio->Start(clip, 0.5f, true);
    ASSERT_NE(a, 0u);
    audio->SetPaused(true);
    EXPECT_TRUE(audio->paused());
    EXPECT_EQ(audio->Start(clip, 0.5f, false), 0u);
    audio->SetPaused(false);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_NE(audio->Start(clip, 0.5f, false), 0u);
}

// A clip in the device's own format is played from its samples where they are: one that goes
// while it plays takes its voice with it before the samples are freed.
TEST_F(SdlAudioTest, AClipThatGoesWhilePlayingStopsItsVoiceFirst) {
    for (const int rate : {22050, 44100}) {
        auto clip = std::make_unique<engine::AudioClip>("Sounds/SFX/tone", rate, 1,
                                                        std::vector<int16_t>(size_t(rate) * 2, 1000));
        const auto voice = audio->Start(*clip, 1.0f, true);
        ASSERT_NE(voice, 0u) << rate;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the mixer reads it meanwhile
        EXPECT_TRUE(audio->IsPlaying(voice)) << rate;
        clip.reset();
        EXPECT_FALSE(audio->IsPlaying(voice)) << rate;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The device goes on with other sounds.
        const auto other = Tone(0.5f, 22050, 1);
        EXPECT_NE(audio->Start(other, 0.5f, false), 0u) << rate;
    }
}

}  // namespace
