#pragma once
// The sound device behind AudioSource; the silent system plays into nothing.
#include <string>

namespace engine {
class AudioClip;
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // A one-shot on its own voice; returns false when nothing was played.
    virtual bool Play(const AudioClip& clip, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    virtual const char* name() const = 0;
};
class SilentAudioSystem : public AudioSystem {
public:
    bool Play(const AudioClip&, float) override { return !paused_; }
    void SetPaused(bool p) override { paused_ = p; }
    bool paused() const override { return paused_; }
    const char* name() const override { return "silent"; }
private:
    bool paused_ = false;
};
}  // namespace engine
