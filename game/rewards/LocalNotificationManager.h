#pragma once
// Reminder notifications: every trip to the background schedules a week of daily reminders and
// eight coin reminders over the first day; coming back cancels and removes them all.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/core/SingletonComponent.h"

namespace lt {

// The texts asset: titles and bodies; entries 0-6 the daily reminders, 7 the coin reminder.
struct PushNotificationProperty {
    std::vector<std::string> Title;  // stored as "t"
    std::vector<std::string> Body;   // stored as "b"
};
struct PushNotificationMessages {
    PushNotificationProperty property;
    static constexpr const char* PATH = "Notifications/PushNotificationMessages";
    // Empty arrays (with a warning) when the asset is missing or not of that form.
    static PushNotificationMessages Load();
};

class LocalNotificationManager : public SingletonComponent<LocalNotificationManager> {
  public:
    static constexpr int32_t notificationId = 10019;
    static constexpr const char* channelIdAndroid = "com.kolt.vessa.sdk.ANDROID";
    static constexpr const char* channelIdiOS = "com.kolt.vessa.sdk.IOS";
    std::string title;
    std::string body;
    PushNotificationMessages messages;
    int authorizationRequests = 0;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    void SetOneDayNotificaiton();
    void CreateTimedNotification(int hour, const std::string& title, const std::string& body);
    void RequestAuthorization() { ++authorizationRequests; }  // nothing to ask on Android or desktop
    void SetNotification(const std::string& t, const std::string& b) {
        title = t;
        body = b;
    }
    std::string GetitleMessage(size_t i) const;
    std::string GetBodyMessage(size_t i) const;
    void ClearNotification();

  private:
    bool inBackground_ = false;
    std::mt19937_64 shuffle_{0};
};

}  // namespace lt
