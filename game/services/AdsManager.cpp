/*
 * Loads, shows and replaces the three kinds of ad, and turns the network's events into actions on
 * the main thread. Each request builds a new ad, attaches its handlers, swaps it into its field
 * under handlesMutex_ and then starts loading. Closing a full-screen ad requests the next one and
 * raises flags, which Update consumes to run the reward callbacks and resume the audio. Awake must
 * come before Start, because it picks the network and fills in the ids that the first requests
 * use.
 */
#include "game/services/AdsManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/Vessa.h"
#include "game/services/SDKController.h"
#include "platform/AdNetworkLocal.h"

namespace lt {

namespace {
const char* const kLoaded = "HandleAdLoaded event received";
const char* const kFailed = "HandleFailedToReceiveAd event received with message: ";
const char* const kOpened = "HandleAdOpened event received";
const char* const kClosed = "HandleAdClosed event received";
const char* const kLeaving = "HandleAdLeavingApplication event received";
}  // namespace

// Fills ids from the "settings" asset. A missing asset, malformed JSON or an "ads" member that is
// not an object leaves every field as it was; parsing is told not to throw and returns a discarded
// value instead.
void AdsManager::ReadSettings() {
    auto text = gameObject().world().resources().Load<engine::TextAsset>("settings");
    if (!text) return;
    auto json = nlohmann::json::parse(text->text(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("ads") || !json["ads"].is_object()) return;
    const auto& ads = json["ads"];
    // A value already set on the component wins: the asset is consulted only for an empty field,
    // and only a string is accepted.
    auto fill = [&](const char* key, std::string& field) {
        if (field.empty() && ads.contains(key) && ads[key].is_string()) field = ads[key].get<std::string>();
    };
    fill("APP_ID_ANDROID", APP_ID_ANDROID);
    fill("BANNER_ANDROID", BANNER_ANDROID);
    fill("INTERSTITIAL_ANDROID", INTERSTITIAL_ANDROID);
    fill("REWARDED_VIDEO_ANDROID", REWARDED_VIDEO_ANDROID);
    fill("APP_ID_IOS", APP_ID_IOS);
    fill("BANNER_IOS", BANNER_IOS);
    fill("INTERSTITIAL_IOS", INTERSTITIAL_IOS);
    fill("REWARDED_VIDEO_IOS", REWARDED_VIDEO_IOS);
}

void AdsManager::Awake() {
    // Chosen here, before any handler can run, so the network's thread only ever reads it.
    if (!network) network = platform::LocalAds();
    ReadSettings();
}

platform::AdNetwork* AdsManager::Network() {
    return network.get();
}

// The parameter is a reference so that the field is read here, under the lock, and not at the call
// site. The returned copy keeps the ad alive while the caller uses it, even if a handler swaps or
// drops the field meanwhile. The lock is released on return, so callers never hold it while
// calling into the ad.
std::shared_ptr<platform::Ad> AdsManager::Current(const std::shared_ptr<platform::Ad>& field) const {
    std::lock_guard lock(handlesMutex_);
    return field;
}

void AdsManager::Start() {
    platform::AdNetwork* n = Network();
    if (!n) return;
    n->Initialize(APP_ID_ANDROID);
    n->SetAppMuted(true);
    RequestBanner();
    RequestInterstitial();
    RequestRewardedVideo();
}

void AdsManager::Update() {
    // A reward is settled only after the video has closed. Earned then closed runs the earn
    // callback; closed alone runs the cancel callback. If only claimRewarded is set, nothing
    // happens until the close arrives.
    if (closeRewarded) {
        if (claimRewarded) {
            // A copy: the callback may well start the next video.
            if (auto earn = actionEarnReward) earn();
            claimRewarded = false;
        } else {
            if (auto cancel = actionCancelReward) cancel();
        }
        closeRewarded = false;
    }
    if (adsClosed) {
        // Cleared before the audio resumes, so a close that arrives in between raises the flag
        // again and is handled in the next frame.
        adsClosed = false;
        DisableSoundForAds(false);
    }
    // Whatever falls due now reaches the handlers on the network's thread; it is dispatched above
    // in the next frame.
    if (platform::AdNetwork* n = Network()) n->Advance(gameObject().world().time.unscaledDeltaTime);
}

void AdsManager::OnDestroy() {
    // The handlers point at this component: none may run once it is gone.
    for (auto* field : {&bannerView, &interstitial, &rewardedVideo})
        if (auto ad = Current(*field)) ad->ClearEvents();
}

void AdsManager::RequestBanner() {
    platform::AdNetwork* n = Network();
    if (!n) return;
    auto banner = n->CreateBanner(BANNER_ANDROID);
    platform::AdEvents e;
    e.loaded = [] {};
    e.failedToLoad = [](const std::string& message) { Vessa::Log(kFailed + message); };
    e.opening = [] { Vessa::Log(kOpened); };
    e.closed = [] { Vessa::Log(kClosed); };
    e.leavingApplication = [] { Vessa::Log(kLeaving); };
    // Handlers are attached before Load so that no event of this ad can be missed.
    banner->SetEvents(std::move(e));
    std::shared_ptr<platform::Ad> old;
    {
        std::lock_guard lock(handlesMutex_);
        old = std::exchange(bannerView, banner);
    }
    // The replaced ad is silenced after the swap and outside the lock, so its late events no
    // longer reach these handlers and no call into the ad is made with the mutex held.
    if (old) old->ClearEvents();
    banner->Load();
    // A freshly requested banner stays hidden until ShowBanner is called, even if the one it
    // replaced was visible.
    banner->Hide();
    bannerShown = false;
}

void AdsManager::ShowBanner() {
    auto banner = Current(bannerView);
    if (!banner) return;
    banner->Show();
    bannerShown = true;
}

void AdsManager::HideBanner() {
    auto banner = Current(bannerView);
    if (!banner) return;
    banner->Hide();
    bannerShown = false;
}

void AdsManager::RequestInterstitial() {
    platform::AdNetwork* n = Network();
    if (!n) return;
    ++interstitialRequests;
    auto ad = n->CreateInterstitial(INTERSTITIAL_ANDROID);
    platform::AdEvents e;
    e.loaded = [] { Vessa::Log(kLoaded); };
    e.failedToLoad = [](const std::string& message) { Vessa::Log(kFailed + message); };
    e.opening = [] { Vessa::Log(kOpened); };
    e.leavingApplication = [] { Vessa::Log(kLeaving); };
    // Runs when the player closes the ad, possibly on the network's thread. It therefore does not
    // touch the audio itself but leaves that to Update through adsClosed.
    e.closed = [this] {
        Vessa::Log(kClosed);
        RequestInterstitial();
        adsClosed = true;
    };
    ad->SetEvents(std::move(e));
    std::shared_ptr<platform::Ad> old;
    {
        std::lock_guard lock(handlesMutex_);
        old = std::exchange(interstitial, ad);
    }
    if (old) old->ClearEvents();
    ad->Load();
}

void AdsManager::ShowInterstitial() {
    auto ad = Current(interstitial);
    if (!ad) return;
    // An ad that failed to load stays in its field, so this branch is also what asks for a new one
    // after a failure. The pacing count does not advance here.
    if (!ad->IsLoaded()) {
        RequestInterstitial();
        DisableSoundForAds(false);
        return;
    }
    // From 0, three calls with a loaded ad give 1, 2 and 3, and the third shows it. The count then
    // stays at 3, so later calls show an ad each time one is loaded. AddInterstitialCountTrigger
    // advances the same count: after two triggers, the first call here already shows.
    intCount = std::min(intCount + 1, 3);
    if (intCount % 3 != 0) return;
    ad->Show();
    DisableSoundForAds(true);
    ++interstitialCount;
    SDKController::DesignEvent("ShowInterstitial", static_cast<float>(interstitialCount));
    if (SDKController* sdk = SDKController::Instance())
        sdk->SendSocialAnalytic("ShowInterstitial", "InterstitialCount", interstitialCount);
}

void AdsManager::AddInterstitialCountTrigger() {
    intCount = std::min(intCount + 1, 3);
}

bool AdsManager::IsLoadedInterstitial() {
    auto ad = Current(interstitial);
    if (!ad) {
        RequestInterstitial();
        return false;
    }
    return ad->IsLoaded();
}

void AdsManager::RequestRewardedVideo() {
    platform::AdNetwork* n = Network();
    if (!n) return;
    ++rewardedRequests;
    auto ad = n->CreateRewarded(REWARDED_VIDEO_ANDROID);
    // Used only to compare identity in failedToLoad. Capturing the shared_ptr instead would make
    // the ad own itself through its own handlers.
    const platform::Ad* self = ad.get();
    platform::AdEvents e;
    e.loaded = [] { Vessa::Log(kLoaded); };
    e.opening = [] { Vessa::Log(kOpened); };
    e.earned = [this](const std::string&, double) { claimRewarded = true; };
    e.closed = [this] {
        closeRewarded = true;
        RequestRewardedVideo();
        adsClosed = true;
    };
    e.failedToLoad = [this, self](const std::string&) {
        // Declared before the lock so that it is destroyed after the unlock; if this was the last
        // reference, the ad is destroyed without the mutex held.
        std::shared_ptr<platform::Ad> dropped;
        std::lock_guard lock(handlesMutex_);
        // Only this one: a newer request may already have taken its place.
        if (rewardedVideo.get() == self) dropped = std::move(rewardedVideo);
    };
    e.failedToShow = [this](const std::string&) {
        RequestRewardedVideo();
        adsClosed = true;
    };
    ad->SetEvents(std::move(e));
    std::shared_ptr<platform::Ad> old;
    {
        std::lock_guard lock(handlesMutex_);
        old = std::exchange(rewardedVideo, ad);
    }
    if (old) old->ClearEvents();
    ad->Load();
}

// This is more than a query: a false answer has also started a new request, replacing an ad that
// was still loading. Use RewardedVideoLoaded to poll without that effect.
bool AdsManager::IsRewardedVideoReady() {
    if (auto ad = Current(rewardedVideo); ad && ad->IsLoaded()) return true;
    RequestRewardedVideo();
    return false;
}

void AdsManager::ShowRewardedVideo(std::function<void()> earned, std::function<void()> cancelled) {
    if (!Current(rewardedVideo)) {
        RequestRewardedVideo();
        DisableSoundForAds(false);
        return;
    }
    if (!IsRewardedVideoReady()) return;
    // Stored before Show, so the callbacks are in place by the time Update sees the video closed.
    // They replace those of the previous video.
    actionEarnReward = std::move(earned);
    actionCancelReward = std::move(cancelled);
    if (auto ad = Current(rewardedVideo)) ad->Show();
    DisableSoundForAds(true);
}

bool AdsManager::ShowRewardedOffer(const RewardedOffer& offer, int value, std::function<void()> earned,
                                   std::function<void()> cancelled) {
    // Tested before the click is reported, so an offer without a ready video leaves no click in
    // the reports.
    if (!IsRewardedVideoReady()) return false;
    offer.ReportClick(value);
    ShowRewardedVideo(std::move(earned), std::move(cancelled));
    return true;
}

void AdsManager::DisableSoundForAds(bool isDisable) {
    gameObject().world().audio().SetPaused(isDisable);
}

bool AdsManager::RewardedVideoLoaded() const {
    auto ad = Current(rewardedVideo);
    return ad && ad->IsLoaded();
}

bool AdsManager::InterstitialLoaded() const {
    auto ad = Current(interstitial);
    return ad && ad->IsLoaded();
}

}  // namespace lt
