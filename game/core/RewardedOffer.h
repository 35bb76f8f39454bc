#pragma once
// Something the player gets for watching a rewarded video: the analytics events of taking the
// offer and of having watched it, each sent as a design event with a value and as a social event
// with `parameter` = that value. Plain data, so the screens below the ad manager can name their
// offers; the ad manager shows them (`AdsManager::ShowRewardedOffer`, or
// `links::ShowRewardedOffer` from below the services).
namespace lt {

struct RewardedOffer {
    const char* click;
    const char* success;
    const char* parameter;

    void ReportClick(int value) const;
    void ReportSuccess(int value) const;
};

}  // namespace lt
