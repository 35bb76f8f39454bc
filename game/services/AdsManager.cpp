#include "game/services/AdsManager.h"

namespace lt {

bool AdsManager::IsRewardedVideoReady() { return false; }
void AdsManager::ShowRewardedVideo(std::function<void()>, std::function<void()>) {}
void AdsManager::ShowInterstitial() {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::AddInterstitialCountTrigger() {}

}  // namespace lt
