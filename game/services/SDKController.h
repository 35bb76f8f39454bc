#pragma once
// Starts the outside services and forwards the game's analytics events.
#include <atomic>
#include <string>
#include <variant>

#include "engine/core/Component.h"

namespace lt {

class AdsManager;

class SDKController : public engine::Behaviour {
public:
    static SDKController* Instance();
    engine::Ref<AdsManager> adsManager;
    std::string ATTRIBUTION_SDK_KEY;
    std::string ATTRIBUTION_PACKAGE_ANDROID;
    std::string ATTRIBUTION_ID_IOS;
    int platform = 1;
    std::atomic<bool> IsAnalyticsReady{false};

    using Value = std::variant<int, bool, std::string>;
    void SendSocialAnalytic(const std::string& eventName, const std::string& parameterName, const Value& value);
    void SendAppEventAnalytics(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue);
    // The progression and design-event service, called directly by the senders.
    static void ProgressionStart(int playerLevel);
    static void ProgressionComplete(int playerLevel);
    static void ProgressionComplete(int playerLevel, int score);
    static void DesignEvent(const std::string& name);
    static void DesignEvent(const std::string& name, float value);

    void HideCPVideo() {}
    void ShowCPVideo() {}
};

}  // namespace lt
