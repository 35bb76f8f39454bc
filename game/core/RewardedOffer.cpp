/*
 * Reports an offer's click and success through one shared helper, so the two differ only in event
 * name and send the same value twice.
 */
#include "game/core/RewardedOffer.h"

#include "game/core/Analytics.h"

namespace lt {

namespace {
void Report(const char* event, const char* parameter, int value) {
    analytics::DesignEvent(event, static_cast<float>(value));
    analytics::SocialEvent(event, parameter, value);
}
}  // namespace

void RewardedOffer::ReportClick(int value) const {
    Report(click, parameter, value);
}

void RewardedOffer::ReportSuccess(int value) const {
    Report(success, parameter, value);
}

}  // namespace lt
