#pragma once
// The phone's local-notification service with channels, fire times, cancel-all and remove-all.
// Here a local scheduler: what is scheduled is kept in the preference store (key
// "_notifications"), and while the game is in the background a notification that falls due is
// shown on the desktop's notification service over D-Bus (libnotify) when one answers, else
// written as one log line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    enum class Importance { Low, Default, High };
    std::string id, name, description;
    Importance importance = Importance::Default;
};

struct ScheduledNotification {
    std::string channel;
    std::string title;
    std::string body;
    int64_t fireTicks = 0;  // local date-time ticks
    bool operator==(const ScheduledNotification&) const = default;
};

class LocalNotifications {
  public:
    static constexpr const char* PREF_KEY = "_notifications";

    // Channels live for the process (the phone keeps them; registering again replaces).
    static void RegisterChannel(const NotificationChannel& channel);
    static const std::vector<NotificationChannel>& Channels();
    // Schedule and CancelAll change the stored schedule; the preference store's next Save
    // commits them (Deliver saves at once).
    // Adds one to the stored schedule. A channel that was never registered is refused (false).
    static bool Schedule(const ScheduledNotification& n);
    static std::vector<ScheduledNotification> Scheduled();
    static void CancelAll();
    // Takes down what this app has on screen.
    static void RemoveAllDisplayed();
    // Shows (and drops from the schedule) every notification due at nowTicks; only while the
    // app is in the background, as a phone would. Returns how many were shown.
    static int Deliver(int64_t nowTicks, bool inBackground);
    // How a notification reaches the user; the default tries the desktop service, then the log.
    // Tests install their own. Returns true when shown.
    static void SetPresenter(std::function<bool(const ScheduledNotification&)> presenter);
    // The notifications shown since the process started (oldest first), for dumps and tests.
    static const std::vector<ScheduledNotification>& Delivered();
    static int displayedCount();
};

}  // namespace platform
