// AudioSource over the silent device: what reaches the device, and when voices stop.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SilentAudioSystem;

// Builds a mono clip of zero samples, since these tests look at how long a clip lasts and not at
// its sound. At 1000 samples a second, 0.2 s becomes 200 samples.
std::shared_ptr<const AudioClip> Clip(const std::string& path, float seconds) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(path, rate, 1,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * rate), 0));
}

class AudioSourceTest : public testsupport::WorldTest {
  protected:
    AudioSourceTest() {
        auto silent = std::make_unique<SilentAudioSystem>();
        // The raw pointer is taken before the move, because the world owns the device afterwards
        // and silent is left empty.
        device = silent.get();
        world.SetAudio(std::move(silent));
        go = Object("speaker");
        source = go->AddComponent<AudioSource>();
    }
    SilentAudioSystem* device;
    engine::GameObject* go;
    AudioSource* source;
    // Five seconds outlasts the time simulated while these clips play, so a voice that stops was
    // stopped and did not run out.
    std::shared_ptr<const AudioClip> longA = Clip("Sounds/a_long", 5);
    std::shared_ptr<const AudioClip> longB = Clip("Sounds/b_long", 5);
};

TEST_F(AudioSourceTest, OneShotIsRecordedWithNameScaledVolumeAndGameTime) {
    // Moves the clock off zero, so a time that was never filled in cannot pass for the right one.
    Seconds(1.0);
    source->SetVolume(0.5f);
    source->PlayOneShot(longA, 0.4f);
    auto rec = device->played();
    ASSERT_EQ(rec.size(), 1u);
    // The record keeps the last part of the path: "Sounds/a_long" becomes "a_long".
    EXPECT_EQ(rec[0].clip, "a_long");
    // Source volume times one-shot scale: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(rec[0].volume, 0.2f);
    EXPECT_DOUBLE_EQ(rec[0].time, world.time.time);
    EXPECT_GT(rec[0].time, 0.9);
    EXPECT_TRUE(rec[0].played);
    EXPECT_FALSE(rec[0].loop);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceButOneShotsOverlap) {
    source->PlayOneShot(longA, 1.0f);
    source->PlayOneShot(longB, 1.0f);
    source->clip = longA;
    source->Play();
    source->clip = longB;
    source->Play();
    auto rec = device->played();
    // Records stand in the order of the requests: two one-shots, then the two Play calls.
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_TRUE(device->IsPlaying(rec[0].voice));  // both one-shots still sound
    EXPECT_TRUE(device->IsPlaying(rec[1].voice));
    EXPECT_FALSE(device->IsPlaying(rec[2].voice));  // the first Play was cut
    EXPECT_TRUE(device->IsPlaying(rec[3].voice));
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop ends the main voice and leaves one-shots sounding.
    EXPECT_TRUE(device->IsPlaying(rec[0].voice));
}

TEST_F(AudioSourceTest, VoicesEndWhenTheClipRunsOutUnlessLooping) {
    source->clip = Clip("Sounds/short", 0.2f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    // One second is five lengths of the 0.2 s clip, so the voice must have wrapped round.
    Seconds(1.0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesNewAndPlayingVoicesAndUnmuteRestoresThem) {
    source->PlayOneShot(longA, 0.4f);
    const auto voice = device->played()[0].voice;
    source->SetMute(true);
    EXPECT_FLOAT_EQ(device->VoiceVolume(voice), 0.0f);
    source->PlayOneShot(longB, 0.4f);
    EXPECT_FLOAT_EQ(device->played()[1].volume, 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(device->VoiceVolume(voice), 0.4f);
    // The second one-shot began under mute at volume 0 but kept its own scale, so unmuting brings
    // it up to 0.4.
    EXPECT_FLOAT_EQ(device->VoiceVolume(device->played()[1].voice), 0.4f);
}

TEST_F(AudioSourceTest, PausedDeviceRecordsTheRequestButPlaysNothing) {
    device->SetPaused(true);
    source->PlayOneShot(longA, 1.0f);
    auto rec = device->played();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].played);
    EXPECT_EQ(rec[0].voice, 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabledAndDisablingStopsEverything) {
    auto* other = Object("auto")->AddComponent<AudioSource>();
    (void)other;
    EXPECT_TRUE(device->played().empty());  // no clip: nothing to play

    auto* quiet = Object("quiet");
    // Deactivated before the component is added, so clip and playOnAwake are in place when the
    // source is first enabled. On an active object that moment would already have passed.
    quiet->SetActive(false);
    auto* q = quiet->AddComponent<AudioSource>();
    q->clip = longA;
    q->playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_TRUE(device->played().empty());

    auto* loud = Object("loud");
    loud->SetActive(false);
    auto* l = loud->AddComponent<AudioSource>();
    l->clip = longB;
    loud->SetActive(true);
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_EQ(device->played()[0].clip, "b_long");
    l->PlayOneShot(longA, 1.0f);

    loud->SetActive(false);
    for (const auto& p : device->played())
        EXPECT_FALSE(device->IsPlaying(p.voice));
    l->PlayOneShot(longA, 1.0f);  // an inactive source stays silent
    // Still the start on enabling and the first one-shot. Unlike a paused device, an inactive
    // source leaves no record of the request.
    EXPECT_EQ(device->played().size(), 2u);
}

}  // namespace
