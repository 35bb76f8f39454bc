#pragma once
// Banner, interstitial and rewarded ads over the ad network layer. No ad network is wired yet:
// nothing ever loads, so rewarded videos are never ready and interstitials never show; the
// pacing counters and the banner flag already behave as the screens expect.
#include <functional>

#include "engine/core/Component.h"

namespace lt {

class AdsManager : public engine::Behaviour {
  public:
    // True when a rewarded video is loaded; otherwise requests one and answers false.
    bool IsRewardedVideoReady();
    // No callback runs when no video is ready (there is none yet).
    void ShowRewardedVideo(std::function<void()> earned, std::function<void()> cancelled);
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    // intCount = min(intCount + 1, 3).
    void AddInterstitialCountTrigger();
    void RequestInterstitial();
    void RequestRewardedVideo();
    bool IsLoadedInterstitial();
    // The global pause of the game's audio while an ad covers the screen.
    void DisableSoundForAds(bool isDisable);

    bool bannerShown = false;
    int intCount = 0;
    int interstitialCount = 0;
    // Loads asked of the ad network so far.
    int interstitialRequests = 0;
    int rewardedRequests = 0;
};

}  // namespace lt
