#pragma once
// A component that plays clips through the world's audio device: one main voice that Play
// restarts, plus overlapping one-shots. Mute and volume reach the voices already playing.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;

    bool mute() const { return mute_; }
    void SetMute(bool m);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float v);

    // Restarts the main voice with clip (cutting what it played); nothing without a clip.
    void Play();
    // Plays c over whatever is playing, at volumeScale × volume; Stop does not cut it.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale = 1.0f);
    // Stops the main voice.
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioSystem* Device() const;
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void StopAll();
    void Prune();

    struct OneShot {
        AudioSystem::Voice voice;
        float scale;
    };
    AudioSystem::Voice main_ = 0;
    std::vector<OneShot> oneShots_;
    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
