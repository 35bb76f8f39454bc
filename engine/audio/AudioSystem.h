#pragma once
// The sound device behind AudioSource. Sounds play on voices: a voice id names one playing
// clip so a source can stop it or change its volume. The silent system plays into nothing but
// keeps a record of every request, which is what headless runs and tests listen to.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioSystem {
  public:
    using Voice = uint64_t;  // 0: nothing is playing
    virtual ~AudioSystem() = default;

    // Starts clip on a voice of its own; 0 when nothing was played (paused device, no voice left).
    virtual Voice Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // False once the voice was stopped or its clip ran out.
    virtual bool IsPlaying(Voice voice) const = 0;
    // The global pause of every game sound (ads on screen).
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    virtual const char* name() const = 0;

    // A one-shot on its own voice; false when nothing was played.
    bool Play(const AudioClip& clip, float volume) { return Start(clip, volume, false) != 0; }
};

class SilentAudioSystem : public AudioSystem {
  public:
    struct Played {
        std::string clip;  // the clip's name ("08_coin")
        float volume = 0;  // as asked, 0 for a muted source
        double time = 0;   // scaled game time of the request
        bool loop = false;
        bool played = false;  // false when the device was paused
        Voice voice = 0;
    };

    Voice Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool p) override { paused_ = p; }
    bool paused() const override { return paused_; }
    const char* name() const override { return "silent"; }

    // Every request, oldest first (capped: the oldest are dropped past kMaxRecord).
    std::vector<Played> played() const;
    void ClearRecord();
    // The current volume of a playing voice; negative once it stopped or ran out.
    float VoiceVolume(Voice voice) const;
    static constexpr size_t kMaxRecord = 1000;

  private:
    struct Live {
        Voice voice;
        double endsAt;  // unscaled time; ignored when looping
        bool loop;
        float volume;
    };
    double Now(bool scaled) const;
    mutable std::mutex mutex_;  // the record is read by the driver, maybe from a test thread
    std::vector<Played> record_;
    std::vector<Live> live_;
    Voice next_ = 1;
    bool paused_ = false;
};

}  // namespace engine
