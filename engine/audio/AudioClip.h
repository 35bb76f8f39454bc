#pragma once
// A sound loaded from a WAV file: 16-bit PCM frames, interleaved by channel.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Resource.h"

namespace engine {

class AudioClip : public Resource {
  public:
    static constexpr Kind kKind = Kind::AudioClip;

    // pcm holds frames × channels samples, interleaved.
    AudioClip(std::string path, int frequency, int channels, std::vector<int16_t> pcm);
    // The device's data goes first: it may play straight from the samples.
    ~AudioClip() override { deviceData.reset(); }

    // Reads a RIFF/WAVE file (PCM 8/16/24/32-bit or 32-bit float, converted to 16-bit).
    // Returns null and a reason in error when the bytes are not a usable WAV file.
    static std::shared_ptr<AudioClip> FromWav(std::string path, std::span<const uint8_t> bytes,
                                              std::string& error);

    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames (samples per channel).
    int samples() const { return static_cast<int>(pcm_.size() / static_cast<size_t>(channels_)); }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<int16_t>& pcm() const { return pcm_; }

    // Whatever the audio device keeps for this clip (a mixer chunk, say, which may point into
    // pcm()); main thread only.
    mutable std::shared_ptr<void> deviceData;

  private:
    int frequency_;
    int channels_;
    std::vector<int16_t> pcm_;
};

}  // namespace engine
