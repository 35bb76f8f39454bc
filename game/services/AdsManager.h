#pragma once
// Banner, interstitial and rewarded ads over the ad network layer.
#include <functional>

#include "engine/core/Component.h"

namespace lt {

class AdsManager : public engine::Behaviour {
public:
    bool IsRewardedVideoReady();
    void ShowRewardedVideo(std::function<void()> earned, std::function<void()> cancelled);
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void AddInterstitialCountTrigger();
    bool bannerShown = false;
    int intCount = 0;
    int interstitialCount = 0;
};

}  // namespace lt
