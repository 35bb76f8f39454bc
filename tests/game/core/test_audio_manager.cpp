// The effect catalogue: loading order, one-shots through the silent device, mute and timing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/AudioSystem.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SilentAudioSystem;
using lt::AudioManager;
namespace fs = std::filesystem;

const char* const kNames[18] = {
    "00_bounce",  "01_bounce_upgrade", "02_negative", "03_positive", "04_upgrade", "05_charge",
    "06_cheer",   "07_unused",         "08_coin",     "09_explode",  "10_levelup", "11_money_upgrade",
    "12_perfect", "13_power_upgrade",  "14_result",   "15_throw",    "16_wohoo",   "17_notification"};

// Writes a mono 16-bit PCM file at 8000 samples a second. 800 samples make 1600 bytes of sound, or
// 0.1 s, and the size in the RIFF header is then 36 + 1600 = 1636.
void WriteWav(const fs::path& file, int samples) {
    // WAV numbers are stored low byte first: 8000 is 0x1F40, so it goes out as 40 1F 00 00. The
    // stated byte count also cuts larger values down, which the sample loop relies on once i * 100
    // passes 65535.
    auto le = [](std::ofstream& o, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    le(o, 36 + samples * 2, 4);
    o.write("WAVEfmt ", 8);
    le(o, 16, 4);
    le(o, 1, 2);
    le(o, 1, 2);
    le(o, 8000, 4);
    le(o, 16000, 4);
    le(o, 2, 2);
    le(o, 16, 2);
    o.write("data", 4);
    le(o, samples * 2, 4);
    for (int i = 0; i < samples; ++i)
        le(o, static_cast<uint32_t>(i * 100), 2);
}

class AudioManagerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        // The singletons key their state by the world's address; a fresh fixture may reuse the
        // last one's and inherit its "quitting" flag. Passing through another world resets them.
        {
            engine::World other;
            // Asked while the other world is current, so that each singleton notices the change of
            // world and drops its old state.
            AudioManager::applicationIsQuitting();
            lt::GameManager::applicationIsQuitting();
        }
        // The inner world is gone by now, so the fixture's own must be current again before
        // Instance() is called below.
        world.MakeCurrent();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal. Each test gets a folder of its own.
        char tmpl[] = "/tmp/lt-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        fs::create_directories(root / "Sounds" / "SFX");
        std::ofstream(root / "settings.json") << "{}";
        // Written out of order: the catalogue order must come from the names.
        for (int i = 17; i >= 0; i -= 2)
            WriteWav(root / "Sounds" / "SFX" / (std::string(kNames[i]) + ".wav"), 800);
        // The loop above writes the odd entries from 17 down and this one the even entries from 0
        // up, so each of the 18 files is written once.
        for (int i = 0; i < 18; i += 2)
            WriteWav(root / "Sounds" / "SFX" / (std::string(kNames[i]) + ".wav"), 800);
        auto silent = std::make_unique<SilentAudioSystem>();
        // The raw pointer is taken before the move, since the world owns the device from then on.
        // It stays good only as long as the world keeps that device.
        device = silent.get();
        world.SetAudio(std::move(silent));
        world.resources().SetAssetsRoot(root);
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        // With an error code, remove_all reports trouble instead of throwing out of the tear-down.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Loads the catalogue and waits until it is filled. The record is cleared at the end so that
    // tests count only the sounds they ask for.
    void Load() {
        audio->AudioLoad();
        Frames(3);
        ASSERT_EQ(audio->sfx.size(), 18u);
        device->ClearRecord();
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& p : device->played())
            out.push_back(p.clip);
        return out;
    }

    fs::path root;
    SilentAudioSystem* device = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, CatalogueFillsInIndexOrderTwoPhysicsStepsAfterLoading) {
    EXPECT_FALSE(audio->sfxSource->playOnAwake);
    EXPECT_FALSE(audio->sfxSource->loop);
    audio->AudioLoad();
    // Loading is spread over frames, so the list is still empty when the call returns.
    EXPECT_TRUE(audio->sfx.empty());
    Frames(1);  // one physics step in: the list is filled after the step
    Frames(2);
    ASSERT_EQ(audio->sfx.size(), 18u);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(audio->sfx[i]->name(), kNames[i]) << i;
}

TEST_F(AudioManagerTest, SynthesisedFolderGivesTheCatalogue) {
    const fs::path built = fs::path(LT_BINARY_DIR) / "assets";
    // The synthesised sounds come from a separate build target, so without them the test is
    // skipped, not failed.
    if (!fs::exists(built / "Sounds" / "SFX" / "17_notification.wav")) GTEST_SKIP() << "lt_assets not built";
    world.resources().SetAssetsRoot(built);
    Load();
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(audio->sfx[i]->name(), kNames[i]);
        EXPECT_EQ(audio->sfx[i]->channels(), 1);
        EXPECT_GT(audio->sfx[i]->length(), 0.05f);
    }
}

TEST_F(AudioManagerTest, OneShotPlaysAtFourTenthsAndPlainPlayReplacesTheClip) {
    Load();
    audio->PlaySFX(8, true);
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_EQ(device->played()[0].clip, "08_coin");
    EXPECT_FLOAT_EQ(device->played()[0].volume, 0.4f);

    audio->PlaySFX(3);
    EXPECT_EQ(audio->sfxSource->clip, audio->sfx[3]);
    // A copy, because the next play adds to the device's record and could invalidate a reference
    // into it.
    const auto first = device->played().back();
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    audio->PlaySFX(5, false);
    EXPECT_EQ(audio->sfxSource->clip, audio->sfx[5]);
    // Plain plays share the one source, so starting entry 5 must end the voice of entry 3.
    // One-shots don't cut each other off in this way.
    EXPECT_FALSE(device->IsPlaying(first.voice));
    EXPECT_TRUE(audio->sfxSource->isPlaying());
}

TEST_F(AudioManagerTest, NamedOperationsPlayTheirCatalogueEntry) {
    Load();
    // Entry 8 serves both the coin and the ding, and PlayThrowSound without a perfect throw gives
    // 15. Entry 7 has no operation here, and 13 sounds only after a delay, so it has a test of its
    // own.
    const std::vector<std::pair<std::function<void()>, int>> cases = {
        {[&] { audio->PlayBounceSound(); }, 0},   {[&] { audio->PlayBounceUpgradeSound(); }, 1},
        {[&] { audio->PlayNegativeSound(); }, 2}, {[&] { audio->PlayPositiveSound(); }, 3},
        {[&] { audio->PlayUpgradeSound(); }, 4},  {[&] { audio->PlayChargeSound(); }, 5},
        {[&] { audio->PlayCheerSound(); }, 6},    {[&] { audio->PlayGetCoinSound(); }, 8},
        {[&] { audio->PlayDingSound(); }, 8},     {[&] { audio->PlayExplodeSound(); }, 9},
        {[&] { audio->PlayLevelupSound(); }, 10}, {[&] { audio->PlayMoneyMultiplyUpgradeSound(); }, 11},
        {[&] { audio->PlayPerfectSound(); }, 12}, {[&] { audio->PlayResultSound(); }, 14},
        {[&] { audio->PlayThrowSound(); }, 15},   {[&] { audio->PlayThrowSound(false); }, 15},
        {[&] { audio->PlayWohooSound(); }, 16},   {[&] { audio->PlayNotificationSound(); }, 17},
    };
    for (const auto& [play, index] : cases) {
        // Cleared for each case, so a count of 1 belongs to this operation alone.
        device->ClearRecord();
        play();
        ASSERT_EQ(device->played().size(), 1u) << index;
        EXPECT_EQ(device->played()[0].clip, kNames[index]);
        EXPECT_FLOAT_EQ(device->played()[0].volume, 0.4f);
    }
}

TEST_F(AudioManagerTest, PerfectThrowPlaysCheerThenPerfectTogether) {
    Load();
    audio->PlayThrowSound(true);
    // A perfect throw replaces the plain throw sound: 15 must not be among the two.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"06_cheer", "12_perfect"}));
    auto rec = device->played();
    EXPECT_TRUE(device->IsPlaying(rec[0].voice));
    EXPECT_TRUE(device->IsPlaying(rec[1].voice));
}

TEST_F(AudioManagerTest, PowerUpgradeSoundsThreeTenthsOfGameTimeAfterEachCall) {
    Load();
    const double t0 = world.time.time;
    audio->PlayPowerUpgradeSound();
    Frames(3);  // 0.1 s
    const double t1 = world.time.time;
    audio->PlayPowerUpgradeSound();
    Frames(4);  // 0.233 s after the first call
    EXPECT_TRUE(device->played().empty());
    // Seven frames at 30 a second have passed, 0.233 s, so both sounds are still pending. Thirty
    // more frames with time stopped must not bring them any closer.
    world.time.timeScale = 0;  // game time stands still: nothing more comes
    const size_t before = device->played().size();
    Frames(30);
    EXPECT_EQ(device->played().size(), before);
    world.time.timeScale = 1;
    // Half a second of game time, enough to pass both due times, 0.3 s and 0.4 s after the first
    // call.
    Frames(15);
    auto rec = device->played();
    ASSERT_EQ(rec.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rec[i].clip, "13_power_upgrade");
        const double due = (i == 0 ? t0 : t1) + 0.3;
        EXPECT_GE(rec[i].time, due - 1e-6);
        // A delay is noticed at a frame, so the sound may come up to one frame late but never
        // early; 1e-6 allows for rounding.
        EXPECT_LT(rec[i].time, due + testsupport::kFrame + 1e-6);
    }
}

TEST_F(AudioManagerTest, SoundsBeforeLoadingOrOutsideTheCatalogueAreNotPlayed) {
    audio->PlayPositiveSound();
    audio->PlaySFX(3);
    EXPECT_TRUE(device->played().empty());
    Load();
    // 18 is the first index past the end. Both ways of playing are tried with each index.
    for (int index : {18, -1, 1000}) {
        audio->PlaySFX(index, true);
        audio->PlaySFX(index);
    }
    EXPECT_TRUE(device->played().empty());
    // A rejected index must leave the source untouched as well as silent.
    EXPECT_EQ(audio->sfxSource->clip, nullptr);
}

TEST_F(AudioManagerTest, MuteFollowsTheProfileSoundAtSetAudio) {
    Load();
    auto* gm = lt::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->SetSound(false);
    audio->PlayPositiveSound();
    EXPECT_FLOAT_EQ(device->played().back().volume, 0.4f);  // not muted until SetAudio
    audio->SetAudio(0);
    EXPECT_TRUE(audio->sfxSource->mute());
    audio->PlayPositiveSound();
    // A muted sound is still recorded, at volume 0, so back() is the sound just asked for and not
    // an older one.
    EXPECT_FLOAT_EQ(device->played().back().volume, 0.0f);
    gm->SetSound(true);
    audio->PlayPositiveSound();
    // Turning the profile's sound back on isn't enough either: the source stays muted until the
    // next SetAudio.
    EXPECT_FLOAT_EQ(device->played().back().volume, 0.0f);
    audio->SetAudio(1);
    EXPECT_FALSE(audio->sfxSource->mute());
    audio->PlayPositiveSound();
    EXPECT_FLOAT_EQ(device->played().back().volume, 0.4f);
}

}  // namespace
