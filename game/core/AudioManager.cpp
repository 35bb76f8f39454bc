/*
 * Plays sound effects by their position in a list of clips loaded from the resource catalogue.
 * Awake makes sure there is a source, and AudioLoad starts the routine that fills the list; a
 * request made before that ends without a sound. The named methods pick an index and go through
 * the one-shot form of PlaySFX, so they share one source, and the mute set by SetAudio covers them
 * together.
 */
#include "game/core/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/GameManager.h"

namespace lt {

namespace {
// Indices of the effect catalogue; the files are named so that their sorted order gives these.
enum Sfx {
    BOUNCE = 0,
    BOUNCE_UPGRADE = 1,
    NEGATIVE = 2,
    POSITIVE = 3,
    UPGRADE = 4,
    CHARGE = 5,
    CHEER = 6,
    // 7 has no name here, but the position still counts: if the list lost the entry there, COIN
    // and the effects after it would play their neighbour's sound.
    COIN = 8,
    EXPLODE = 9,
    LEVELUP = 10,
    MONEY_UPGRADE = 11,
    PERFECT = 12,
    POWER_UPGRADE = 13,
    RESULT = 14,
    THROW = 15,
    WOHOO = 16,
    NOTIFICATION = 17,
};
}  // namespace

void AudioManager::Awake() {
    if (!sfxSource) sfxSource = gameObject().AddComponent<engine::AudioSource>();
    // Effects only play when asked, never on their own and never in a loop.
    sfxSource->playOnAwake = false;
    sfxSource->loop = false;
}

engine::AudioSource* AudioManager::Source() {
    return sfxSource.get();
}

void AudioManager::AudioLoad() {
    StartCoroutine(_audioLoad());
}

engine::Routine AudioManager::_audioLoad() {
    auto clips = gameObject().world().resources().LoadAll<engine::AudioClip>(SFX_PATH);
    co_await engine::WaitForFixedUpdate();
    // Filled once; a second load leaves the catalogue as it is.
    if (!loaded_) {
        sfx.assign(clips.begin(), clips.end());
        loaded_ = true;
    }
    co_await engine::WaitForFixedUpdate();
}

void AudioManager::PlaySFX(int index) {
    // Told before the checks below, so the listener also hears of an index that cannot sound: list
    // not loaded, out of range, or an empty slot.
    if (onEffect) onEffect(index);
    engine::AudioSource* source = Source();
    if (!source || index < 0 || index >= static_cast<int>(sfx.size()) || !sfx[index]) return;
    source->clip = sfx[index];
    source->Play();
}

void AudioManager::PlaySFX(int index, bool isOnce) {
    // Handed over before the listener is told, otherwise it would hear of the same effect twice.
    if (!isOnce) return PlaySFX(index);
    if (onEffect) onEffect(index);
    engine::AudioSource* source = Source();
    if (!source || index < 0 || index >= static_cast<int>(sfx.size()) || !sfx[index]) return;
    source->PlayOneShot(sfx[index], ONE_SHOT_VOLUME);
}

void AudioManager::PlayBounceSound() {
    PlaySFX(BOUNCE, true);
}
void AudioManager::PlayBounceUpgradeSound() {
    PlaySFX(BOUNCE_UPGRADE, true);
}
void AudioManager::PlayNegativeSound() {
    PlaySFX(NEGATIVE, true);
}
void AudioManager::PlayPositiveSound() {
    PlaySFX(POSITIVE, true);
}
void AudioManager::PlayUpgradeSound() {
    PlaySFX(UPGRADE, true);
}
void AudioManager::PlayChargeSound() {
    PlaySFX(CHARGE, true);
}
void AudioManager::PlayCheerSound() {
    PlaySFX(CHEER, true);
}
void AudioManager::PlayGetCoinSound() {
    PlaySFX(COIN, true);
}
void AudioManager::PlayDingSound() {
    PlaySFX(COIN, true);
}
void AudioManager::PlayExplodeSound() {
    PlaySFX(EXPLODE, true);
}
void AudioManager::PlayLevelupSound() {
    PlaySFX(LEVELUP, true);
}
void AudioManager::PlayMoneyMultiplyUpgradeSound() {
    PlaySFX(MONEY_UPGRADE, true);
}
void AudioManager::PlayPerfectSound() {
    PlaySFX(PERFECT, true);
}

void AudioManager::PlayPowerUpgradeSound() {
    // Each call waits on its own, so two calls close together both sound.
    StartCoroutine(DelayedPowerUpgrade());
}

engine::Routine AudioManager::DelayedPowerUpgrade() {
    co_await engine::WaitForSeconds(POWER_UPGRADE_DELAY);
    PlaySFX(POWER_UPGRADE, true);
}

void AudioManager::PlayResultSound() {
    PlaySFX(RESULT, true);
}

void AudioManager::PlayThrowSound(bool isPerfect) {
    // A perfect throw sounds two effects in place of THROW, so the listener gets two calls, 6 and
    // then 12.
    if (isPerfect) {
        PlaySFX(CHEER, true);
        PlaySFX(PERFECT, true);
    } else {
        PlaySFX(THROW, true);
    }
}

void AudioManager::PlayThrowSound() {
    PlaySFX(THROW, true);
}
void AudioManager::PlayWohooSound() {
    PlaySFX(WOHOO, true);
}
void AudioManager::PlayNotificationSound() {
    PlaySFX(NOTIFICATION, true);
}

// The argument is ignored: the mute follows the game state's sound switch, so a new setting must
// be stored before this is called. With no game state the source keeps its present mute.
void AudioManager::SetAudio(int) {
    engine::AudioSource* source = Source();
    GameManager* gm = GameManager::Instance();
    if (!source || !gm) return;
    source->SetMute(!gm->SoundOn());
}

}  // namespace lt
