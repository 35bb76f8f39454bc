#include "game/services/AdsManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace lt {

// The ad network comes later; until then a request is counted and never fills.
void AdsManager::RequestInterstitial() {
    ++interstitialRequests;
}
void AdsManager::RequestRewardedVideo() {
    ++rewardedRequests;
}

bool AdsManager::IsLoadedInterstitial() {
    RequestInterstitial();
    return false;
}

bool AdsManager::IsRewardedVideoReady() {
    RequestRewardedVideo();
    return false;
}

void AdsManager::ShowRewardedVideo(std::function<void()>, std::function<void()>) {
    // Not ready: a new request, the audio pause lifted, and neither callback runs.
    RequestRewardedVideo();
    DisableSoundForAds(false);
}

void AdsManager::ShowInterstitial() {
    // Nothing loaded: ask again, lift the pause; the pacing counter does not move.
    RequestInterstitial();
    DisableSoundForAds(false);
}

void AdsManager::ShowBanner() {
    bannerShown = true;
}
void AdsManager::HideBanner() {
    bannerShown = false;
}

void AdsManager::AddInterstitialCountTrigger() {
    intCount = std::min(intCount + 1, 3);
}

void AdsManager::DisableSoundForAds(bool isDisable) {
    gameObject().world().audio().SetPaused(isDisable);
}

}  // namespace lt
