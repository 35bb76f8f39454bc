#pragma once
// Banner, interstitial and rewarded ads over the ad network. One ad of each kind is loaded ahead
// and reloaded after use; the game's audio pauses while a full-screen ad is up. The network's
// events may arrive on its own thread: their handlers only set the flags below, drop or request
// ads and log; the game-facing callbacks run in Update, on the main thread, a frame later.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "game/core/RewardedOffer.h"
#include "platform/AdNetwork.h"

namespace lt {

class AdsManager : public engine::Behaviour {
  public:
    std::shared_ptr<platform::Ad> bannerView;
    std::shared_ptr<platform::Ad> interstitial;
    // Absent after a failed load, until the next readiness test asks again.
    std::shared_ptr<platform::Ad> rewardedVideo;
    // Settings of the build; the "ads" object of assets/settings.json fills the empty ones.
    std::string APP_ID_ANDROID;
    std::string BANNER_ANDROID;
    std::string INTERSTITIAL_ANDROID;
    std::string REWARDED_VIDEO_ANDROID;
    std::string APP_ID_IOS;
    std::string BANNER_IOS;
    std::string INTERSTITIAL_IOS;
    std::string REWARDED_VIDEO_IOS;
    std::function<void()> actionEarnReward;
    std::function<void()> actionCancelReward;
    int interstitialCount = 0;
    // Pacing: 0 at start, never above 3; an interstitial shows when it reaches a multiple of 3.
    int intCount = 0;
    // Written by the network's handlers.
    std::atomic<bool> claimRewarded{false};
    std::atomic<bool> closeRewarded{false};
    std::atomic<bool> adsClosed{false};

    bool bannerShown = false;
    // Loads asked of the ad network so far.
    std::atomic<int> interstitialRequests{0};
    std::atomic<int> rewardedRequests{0};

    // The network the ads come from; the process's local one unless the scene set another.
    std::shared_ptr<platform::AdNetwork> network;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    // intCount = min(intCount + 1, 3).
    void AddInterstitialCountTrigger();
    // Whether the interstitial is loaded; with none, requests one and answers false.
    bool IsLoadedInterstitial();
    void RequestRewardedVideo();
    // True when a rewarded video exists and is loaded; otherwise requests a new one and answers false.
    bool IsRewardedVideoReady();
    // Later exactly one of the two runs on the main thread, unless no video was ready (then none).
    void ShowRewardedVideo(std::function<void()> earned, std::function<void()> cancelled);
    // The offer taken: with a video ready, reports the click with `value` and shows the video,
    // after which `earned` or `cancelled` runs as above. False, with nothing reported or shown,
    // when no video is ready.
    bool ShowRewardedOffer(const RewardedOffer& offer, int value, std::function<void()> earned,
                           std::function<void()> cancelled);
    // The global pause of the game's audio while an ad covers the screen.
    void DisableSoundForAds(bool isDisable);

    // Reads without requesting (dump, driver).
    bool RewardedVideoLoaded() const;
    bool InterstitialLoaded() const;

  private:
    void ReadSettings();
    platform::AdNetwork* Network();
    std::shared_ptr<platform::Ad> Current(const std::shared_ptr<platform::Ad>& field) const;
    // Guards the three handles: the network's handlers replace or drop them.
    mutable std::mutex handlesMutex_;
};

}  // namespace lt
