#pragma once
// The desktop sound device: SDL2_mixer plays each voice on a mixer channel. Without a sound
// device it falls back to SDL's dummy driver (sounds "play" in silence) and says so once.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace platform {

class SdlAudioSystem : public engine::AudioSystem {
  public:
    // Null with the reason only when not even the dummy driver can be opened.
    [[nodiscard]] static std::unique_ptr<SdlAudioSystem> Open(std::string* error = nullptr);
    ~SdlAudioSystem() override;

    Voice Start(const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }
    const char* name() const override { return dummy_ ? "sdl-dummy" : "sdl"; }
    bool dummy() const { return dummy_; }

    static constexpr int kChannels = 24;
    static constexpr int kRate = 22050;

  private:
    SdlAudioSystem() = default;
    int ChannelOf(Voice v) const;
    bool dummy_ = false;
    bool paused_ = false;
    std::vector<uint64_t> generation_ = std::vector<uint64_t>(kChannels, 0);
};

}  // namespace platform
