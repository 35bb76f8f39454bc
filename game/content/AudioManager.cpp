/*
 * Defines the sound calls with empty bodies: each one returns at once and reads neither its
 * argument nor the clip lists, so the order of calls and the index passed make no difference.
 */
#include "game/content/AudioManager.h"

namespace lt {

void AudioManager::AudioLoad() {}
void AudioManager::PlaySFX(int) {}
void AudioManager::PlaySFX(int, bool) {}
void AudioManager::PlayBounceSound() {}
void AudioManager::PlayBounceUpgradeSound() {}
void AudioManager::PlayNegativeSound() {}
void AudioManager::PlayPositiveSound() {}
void AudioManager::PlayUpgradeSound() {}
void AudioManager::PlayChargeSound() {}
void AudioManager::PlayCheerSound() {}
void AudioManager::PlayGetCoinSound() {}
void AudioManager::PlayDingSound() {}
void AudioManager::PlayExplodeSound() {}
void AudioManager::PlayLevelupSound() {}
void AudioManager::PlayMoneyMultiplyUpgradeSound() {}
void AudioManager::PlayPerfectSound() {}
void AudioManager::PlayPowerUpgradeSound() {}
void AudioManager::PlayResultSound() {}
// This overload and the one without an argument have separate bodies; neither forwards to the
// other.
void AudioManager::PlayThrowSound(bool) {}
void AudioManager::PlayThrowSound() {}
void AudioManager::PlayWohooSound() {}
void AudioManager::PlayNotificationSound() {}
void AudioManager::SetAudio(int) {}

}  // namespace lt
