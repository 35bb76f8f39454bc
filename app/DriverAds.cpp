/*
 * Lets a script decide how the local ad network behaves and reports the ad state. RunAds finds the
 * scene's AdsManager and its network, then turns the words of the command into a forced outcome, a
 * fill for one format or the closing of the ad on screen. A `ready` fill goes further: it requests
 * a load if needed and has it delivered before the command returns. AdsDump reads the same
 * manager, which is looked up anew on each call.
 */
#include "app/DriverAds.h"

#include "engine/core/World.h"
#include "game/services/AdsManager.h"
#include "platform/AdNetworkLocal.h"

namespace app {

namespace {

// The lookup is not cached because a restart replaces the world and its components. Null means
// there is no world or no manager in it.
lt::AdsManager* FindAds() {
    engine::World* w = engine::World::CurrentOrNull();
    return w ? w->FindObjectOfType<lt::AdsManager>(true) : nullptr;
}

// The network the game's ads come from, when it is the local one.
std::shared_ptr<platform::LocalAdNetwork> LocalNetwork(lt::AdsManager* ads) {
    // A manager on some other network makes the cast give null, and RunAds then refuses the
    // command. Without a manager, or before it has a network, platform::LocalAds() is used, so a
    // script can set outcomes early.
    if (ads && ads->network) return std::dynamic_pointer_cast<platform::LocalAdNetwork>(ads->network);
    return platform::LocalAds();
}

// On an unknown word `format` stays unset, so the caller must test the result before using it.
bool FormatOf(const std::string& word, platform::AdFormat& format) {
    if (word == "rewarded")
        format = platform::AdFormat::Rewarded;
    else if (word == "interstitial")
        format = platform::AdFormat::Interstitial;
    else if (word == "banner")
        format = platform::AdFormat::Banner;
    else
        return false;
    return true;
}

// The banner has no query method like the other two; its view is asked directly, and a missing
// view counts as not loaded.
bool Loaded(lt::AdsManager& ads, platform::AdFormat format) {
    switch (format) {
        case platform::AdFormat::Rewarded:
            return ads.RewardedVideoLoaded();
        case platform::AdFormat::Interstitial:
            return ads.InterstitialLoaded();
        case platform::AdFormat::Banner:
            break;
    }
    return ads.bannerView && ads.bannerView->IsLoaded();
}

void Request(lt::AdsManager& ads, platform::AdFormat format) {
    switch (format) {
        case platform::AdFormat::Rewarded:
            return ads.RequestRewardedVideo();
        case platform::AdFormat::Interstitial:
            return ads.RequestInterstitial();
        case platform::AdFormat::Banner:
            break;
    }
    // The flag is read before the request so that nothing RequestBanner() does can change the
    // answer. A banner that was up is shown again, one that was not stays as the request leaves
    // it.
    const bool shown = ads.bannerShown;
    ads.RequestBanner();
    if (shown) ads.ShowBanner();
}

constexpr const char* kUsage =
    "usage: ads rewarded|interstitial|banner ready|none|auto, ads next earn|cancel|fail, ads close";

bool RunAds(const std::vector<std::string>& args, std::string& why) {
    lt::AdsManager* ads = FindAds();
    auto network = LocalNetwork(ads);
    if (!network) {
        why = "the ads do not come from the local ad network";
        return false;
    }
    // args[0] is the command word itself, so `ads close` has two entries and the other forms have
    // three.
    if (args.size() == 2 && args[1] == "close") {
        if (!network->CloseFullScreen()) {
            why = "no full-screen ad is up";
            return false;
        }
        return true;
    }
    if (args.size() != 3) {
        why = kUsage;
        return false;
    }
    // This has to come before FormatOf(), which does not know the word "next" and would answer
    // with the usage text.
    if (args[1] == "next") {
        platform::LocalAdNetwork::Outcome outcome;
        if (!platform::LocalAdNetwork::ParseOutcome(args[2], outcome)) {
            why = "ads next wants earn, cancel or fail, got '" + args[2] + "'";
            return false;
        }
        network->ForceNextRewarded(outcome);
        return true;
    }
    platform::AdFormat format;
    if (!FormatOf(args[1], format)) {
        why = kUsage;
        return false;
    }
    platform::LocalAdNetwork::Fill fill;
    if (!platform::LocalAdNetwork::ParseFill(args[2], fill)) {
        why = "ads " + args[1] + " wants ready, none or auto, got '" + args[2] + "'";
        return false;
    }
    // The return value tells whether loads were already under way to take the new fill; 0 means
    // one may have to be requested below.
    const int hurried = network->SetFill(format, fill);
    // `none` and `auto` are finished once the fill is set; only `ready` promises an ad straight
    // away.
    if (fill == platform::LocalAdNetwork::Fill::Ready) {
        // Nothing under way (a failed load dropped it): ask for one, as the game would next time.
        if (hurried == 0 && ads && !Loaded(*ads, format)) Request(*ads, format);
        // Delivered now, between frames, as a network thread would.
        network->Advance(0);
    }
    return true;
}

}  // namespace

void RegisterAdsCommands(ScriptDriver& driver) {
    driver.Provide(
        "ads", RunAds,
        "ads rewarded|interstitial|banner ready|none|auto | ads next earn|cancel|fail | ads close");
}

nlohmann::ordered_json AdsDump() {
    lt::AdsManager* ads = FindAds();
    // Null lets a script tell a scene without an ad manager from one whose counters are still 0.
    if (!ads) return nullptr;
    nlohmann::ordered_json d;
    d["intCount"] = ads->intCount;
    d["interstitialCount"] = ads->interstitialCount;
    d["bannerShown"] = ads->bannerShown;
    d["rewardedReady"] = ads->RewardedVideoLoaded();
    return d;
}

}  // namespace app
