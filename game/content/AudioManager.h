/*
 * Declares the sound component, which holds two clip lists and offers playback both by index and
 * by named effect. Callers reach it through the inherited Instance() and test the pointer first,
 * as the world's start-up does before AudioLoad.
 */
#pragma once
// Every sound effect by index through one source; the profile's sound switch mutes it.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"

namespace lt {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    // Entries share ownership of const clips: a listed clip stays alive while it is here and
    // cannot be altered through the list.
    std::vector<std::shared_ptr<const engine::AudioClip>> sfx;
    std::vector<std::shared_ptr<const engine::AudioClip>> bgm;

    void AudioLoad();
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
    // Has an empty body, so the index is ignored.
    void PlayBGM(int) {}
    void PlayMainSound() {}
};

}  // namespace lt
