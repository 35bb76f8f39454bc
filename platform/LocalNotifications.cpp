#include "platform/LocalNotifications.h"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#ifdef LT_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace platform {

namespace {

struct State {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> delivered;
    std::function<bool(const ScheduledNotification&)> presenter;
    int displayed = 0;
#ifdef LT_HAVE_LIBNOTIFY
    std::vector<NotifyNotification*> shown;
#endif
};

State& S() {
    static State s;
    return s;
}

std::vector<ScheduledNotification> Read() {
    std::vector<ScheduledNotification> out;
    const auto doc =
        nlohmann::json::parse(engine::PlayerPrefs::GetString(LocalNotifications::PREF_KEY, "[]"), nullptr,
                              /*allow_exceptions=*/false);
    if (!doc.is_array()) return out;
    for (const auto& e : doc) {
        if (!e.is_object()) continue;
        ScheduledNotification n;
        n.channel = e.value("channel", "");
        n.title = e.value("title", "");
        n.body = e.value("body", "");
        n.fireTicks = e.value("fire", int64_t{0});
        out.push_back(std::move(n));
    }
    return out;
}

void Write(const std::vector<ScheduledNotification>& list) {
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& n : list)
        doc.push_back({{"channel", n.channel}, {"title", n.title}, {"body", n.body}, {"fire", n.fireTicks}});
    // Saved with the store's next save: a set of fifteen costs one commit, not fifteen.
    engine::PlayerPrefs::SetString(LocalNotifications::PREF_KEY, doc.dump());
}

#ifdef LT_HAVE_LIBNOTIFY
// A notification service answers on the session bus (asked once per process).
bool DesktopService() {
    static int answer = -1;
    if (answer < 0) {
        answer = 0;
        if (notify_init("Long Toss")) {
            char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
            if (notify_get_server_info(&name, &vendor, &version, &spec)) answer = 1;
            g_free(name);
            g_free(vendor);
            g_free(version);
            g_free(spec);
        }
    }
    return answer == 1;
}
#endif

bool ShowOnDesktop(const ScheduledNotification& n) {
#ifdef LT_HAVE_LIBNOTIFY
    if (DesktopService()) {
        NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.body.c_str(), nullptr);
        notify_notification_set_urgency(shown, NOTIFY_URGENCY_CRITICAL);
        GError* error = nullptr;
        if (notify_notification_show(shown, &error)) {
            S().shown.push_back(shown);
            return true;
        }
        if (error) g_error_free(error);
        g_object_unref(shown);
    }
#endif
    engine::Log::Info("notification: " + n.title + " - " + n.body);
    return true;
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto& list = S().channels;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != list.end())
        *it = channel;
    else
        list.push_back(channel);
}

const std::vector<NotificationChannel>& LocalNotifications::Channels() {
    return S().channels;
}

bool LocalNotifications::Schedule(const ScheduledNotification& n) {
    const auto& list = S().channels;
    if (std::none_of(list.begin(), list.end(), [&](const auto& c) { return c.id == n.channel; })) {
        engine::Log::Warning("notifications: no channel '" + n.channel + "'; '" + n.title +
                             "' is not scheduled");
        return false;
    }
    auto all = Read();
    all.push_back(n);
    Write(all);
    return true;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return Read();
}

void LocalNotifications::CancelAll() {
    Write({});
}

void LocalNotifications::RemoveAllDisplayed() {
#ifdef LT_HAVE_LIBNOTIFY
    for (NotifyNotification* n : S().shown) {
        notify_notification_close(n, nullptr);
        g_object_unref(n);
    }
    S().shown.clear();
#endif
    S().displayed = 0;
}

int LocalNotifications::Deliver(int64_t nowTicks, bool inBackground) {
    if (!inBackground) return 0;
    auto all = Read();
    std::vector<ScheduledNotification> due, later;
    for (auto& n : all)
        (n.fireTicks <= nowTicks ? due : later).push_back(std::move(n));
    if (due.empty()) return 0;
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTicks < b.fireTicks; });
    Write(later);
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
    int shown = 0;
    for (const auto& n : due) {
        const bool ok = S().presenter ? S().presenter(n) : ShowOnDesktop(n);
        if (!ok) continue;
        S().delivered.push_back(n);
        ++S().displayed;
        ++shown;
    }
    return shown;
}

void LocalNotifications::SetPresenter(std::function<bool(const ScheduledNotification&)> presenter) {
    S().presenter = std::move(presenter);
}

const std::vector<ScheduledNotification>& LocalNotifications::Delivered() {
    return S().delivered;
}

int LocalNotifications::displayedCount() {
    return S().displayed;
}

}  // namespace platform
