#pragma once
// Every sound effect by index through one source; the profile's sound switch mutes it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"

namespace lt {

class AudioManager : public SingletonComponent<AudioManager> {
  public:
    std::vector<std::shared_ptr<const engine::AudioClip>> sfx;
    std::vector<std::shared_ptr<const engine::AudioClip>> bgm;
    // Made on this object at start-up when the scene gave none.
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> bgmSource;  // never used

    static constexpr const char* SFX_PATH = "Sounds/SFX";
    static constexpr float ONE_SHOT_VOLUME = 0.4f;
    static constexpr float POWER_UPGRADE_DELAY = 0.3f;

    void Awake() override;
    // True once the loading routine has filled sfx.
    bool isLoaded() const { return loaded_; }

    void AudioLoad();
    // Told of every effect that plays (the flight recorder listens while a throw flies).
    std::function<void(int)> onEffect;
    void PlaySFX(int index);
    void PlaySFX(int index, bool isOnce);
    void PlayBounceSound();
    void PlayBounceUpgradeSound();
    void PlayNegativeSound();
    void PlayPositiveSound();
    void PlayUpgradeSound();
    void PlayChargeSound();
    void PlayCheerSound();
    void PlayGetCoinSound();
    void PlayDingSound();
    void PlayExplodeSound();
    void PlayLevelupSound();
    void PlayMoneyMultiplyUpgradeSound();
    void PlayPerfectSound();
    void PlayPowerUpgradeSound();  // after 0.3 s of game time
    void PlayResultSound();
    void PlayThrowSound(bool isPerfect);
    void PlayThrowSound();
    void PlayWohooSound();
    void PlayNotificationSound();
    void SetAudio(int prefsInt);
    void PlayBGM(int) {}
    void PlayMainSound() {}

  private:
    engine::Routine _audioLoad();
    engine::Routine DelayedPowerUpgrade();
    engine::AudioSource* Source();
    bool loaded_ = false;
};

}  // namespace lt
