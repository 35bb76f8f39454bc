/*
 * Passes game events on to two back ends: level progression and design events go straight to the
 * platform's progression service, while social events go through the SDK controller.
 */
#include "game/core/Analytics.h"

#include "game/services/SDKController.h"
#include "platform/Analytics.h"

namespace lt::analytics {

void ProgressionStart(int playerLevel) {
    // The level travels as decimal text, so level 12 is sent as "12".
    platform::Progression().Progression(platform::ProgressionAnalytics::Status::Start,
                                        std::to_string(playerLevel));
}
void ProgressionComplete(int playerLevel) {
    platform::Progression().Progression(platform::ProgressionAnalytics::Status::Complete,
                                        std::to_string(playerLevel));
}
void ProgressionComplete(int playerLevel, int score) {
    platform::Progression().Progression(platform::ProgressionAnalytics::Status::Complete,
                                        std::to_string(playerLevel), score);
}
void DesignEvent(const std::string& name) {
    platform::Progression().Design(name);
}
void DesignEvent(const std::string& name, float value) {
    platform::Progression().Design(name, value);
}

void SocialEvent(const std::string& eventName, const std::string& parameterName, const Value& value) {
    // With no SDK controller instance the event is dropped here; nothing is queued for later.
    if (SDKController* sdk = SDKController::Instance())
        sdk->SendSocialAnalytic(eventName, parameterName, value);
}

}  // namespace lt::analytics
