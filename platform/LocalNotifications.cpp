/*
 * Keeps a schedule of reminders as a JSON array in the preference store and shows those that fall
 * due. Each change reads the whole array, edits the list and writes it back, so the stored text is
 * the only copy of the schedule; channels, delivered ones and the presenter live in one
 * process-wide state. A channel must be registered before a reminder can be scheduled on it.
 * Delivery takes the due reminders out of the store first, then hands each to the installed
 * presenter or, without one, to libnotify with the log as fallback.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#ifdef LT_HAVE_LIBNOTIFY
#include <libnotify/notify.h>

#include "platform/SharedLibrary.h"
#endif

namespace platform {

namespace {

struct State {
    std::vector<NotificationChannel> channels;
    // Grows for the life of the process; taking notifications off the screen does not shorten it.
    std::vector<ScheduledNotification> delivered;
    std::function<bool(const ScheduledNotification&)> presenter;
    // Counts what was shown since the last RemoveAllDisplayed, so it can be lower than the size of
    // `delivered`.
    int displayed = 0;
#ifdef LT_HAVE_LIBNOTIFY
    // Each pointer holds one reference, released in RemoveAllDisplayed after the notification is
    // closed.
    std::vector<NotifyNotification*> shown;
#endif
};

State& S() {
    static State s;
    return s;
}

// A member of the wrong type takes its default (like the profile's members), counted in `wrong`.
std::string Text(const nlohmann::json& e, const char* key, int& wrong) {
    auto it = e.find(key);
    if (it == e.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    ++wrong;
    return "";
}

// Accepts whole numbers from 0 to DateTime::MaxTicks. -5, 1.5, "12" and an integer beyond the
// calendar each give 0 and count as wrong; an absent member gives 0 without counting.
int64_t Ticks(const nlohmann::json& e, const char* key, int& wrong) {
    auto it = e.find(key);
    if (it == e.end()) return 0;
    // Positive numbers parse as unsigned: only those within the calendar are ticks.
    if (it->is_number_integer() &&
        (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(engine::DateTime::MaxTicks)
                                  : it->get<int64_t>() >= 0))
        return it->get<int64_t>();
    ++wrong;
    return 0;
}

// Never throws on damaged text: a failed parse yields a value that is not an array, which counts
// as one wrong value and reads as an empty schedule. For [{"title":"A","fire":"x"}, 7] the result
// is one reminder with title A and fireTicks 0, and `wrong` is 2.
std::vector<ScheduledNotification> Read() {
    std::vector<ScheduledNotification> out;
    const std::string text = engine::PlayerPrefs::GetString(LocalNotifications::PREF_KEY, "[]");
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    int wrong = doc.is_array() ? 0 : 1;
    if (doc.is_array()) {
        for (const auto& e : doc) {
            if (!e.is_object()) {
                ++wrong;
                continue;
            }
            ScheduledNotification n;
            n.channel = Text(e, "channel", wrong);
            n.title = Text(e, "title", wrong);
            n.body = Text(e, "body", wrong);
            n.fireTicks = Ticks(e, "fire", wrong);
            out.push_back(std::move(n));
        }
    }
    // The schedule is read every frame: the same stored text is told about once.
    static std::string toldAbout;
    // Compares the text itself, so a different damaged text is reported again while the same one
    // stays quiet.
    if (wrong > 0 && text != toldAbout) {
        toldAbout = text;
        engine::Log::Warning("notifications: the stored reminders hold " + std::to_string(wrong) +
                             " value(s) of the wrong shape; kept what reads");
    }
    return out;
}

// Replaces the whole stored schedule; an empty list is stored as an empty array.
void Write(const std::vector<ScheduledNotification>& list) {
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& n : list)
        doc.push_back({{"channel", n.channel}, {"title", n.title}, {"body", n.body}, {"fire", n.fireTicks}});
    // Saved with the store's next save: a set of fifteen costs one commit, not fifteen.
    engine::PlayerPrefs::SetString(LocalNotifications::PREF_KEY, doc.dump());
}

#ifdef LT_HAVE_LIBNOTIFY
// libnotify, and the GIO, GdkPixbuf and image libraries behind it (about 1 MB), opened when a
// notification is first shown rather than at start: most runs never show one.
struct Notify {
    gboolean (*init)(const char*);
    gboolean (*serverInfo)(char**, char**, char**, char**);
    NotifyNotification* (*create)(const char*, const char*, const char*);
    void (*setUrgency)(NotifyNotification*, NotifyUrgency);
    gboolean (*show)(NotifyNotification*, GError**);
    gboolean (*close)(NotifyNotification*, GError**);
    void (*unref)(gpointer);
    void (*free)(gpointer);
    void (*freeError)(GError*);
};

// Null when the library is not installed.
const Notify* LoadNotify() {
    // The static initialiser runs once, so a library that could not be opened stays null until the
    // process ends and is not tried again. The table is static as well, because the returned
    // pointer must outlive this call.
    static const Notify* loaded = []() -> const Notify* {
        SharedLibrary lib("libnotify.so.4");
        static Notify n;
        // The library's own dependencies (GLib, GObject) answer for the g_ names.
        lib.Find(n.init, "notify_init");
        lib.Find(n.serverInfo, "notify_get_server_info");
        lib.Find(n.create, "notify_notification_new");
        lib.Find(n.setUrgency, "notify_notification_set_urgency");
        lib.Find(n.show, "notify_notification_show");
        lib.Find(n.close, "notify_notification_close");
        lib.Find(n.unref, "g_object_unref");
        lib.Find(n.free, "g_free");
        lib.Find(n.freeError, "g_error_free");
        return lib.Complete() ? &n : nullptr;
    }();
    return loaded;
}

// A notification service answers on the session bus (asked once per process).
bool DesktopService() {
    static int answer = -1;
    if (answer < 0) {
        // Set before the attempt, so a missing library or a failed init also counts as the answer
        // and is not retried.
        answer = 0;
        const Notify* n = LoadNotify();
        if (n && n->init("Long Toss")) {
            char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
            if (n->serverInfo(&name, &vendor, &version, &spec)) answer = 1;
            // The caller owns these strings. They start as null because g_free accepts null, which
            // covers a call that filled in none of them.
            n->free(name);
            n->free(vendor);
            n->free(version);
            n->free(spec);
        }
    }
    return answer == 1;
}
#endif

// Tries the desktop service first and falls through to the log line when there is no service or
// showing fails. Either way the notification counts as shown, so the result is always true.
bool ShowOnDesktop(const ScheduledNotification& n) {
#ifdef LT_HAVE_LIBNOTIFY
    if (DesktopService()) {
        const Notify& lib = *LoadNotify();
        NotifyNotification* shown = lib.create(n.title.c_str(), n.body.c_str(), nullptr);
        // By the notification specification, critical ones do not expire by themselves, so it
        // stays up until it is dismissed or closed.
        lib.setUrgency(shown, NOTIFY_URGENCY_CRITICAL);
        GError* error = nullptr;
        if (lib.show(shown, &error)) {
            // The reference is kept rather than dropped here, because closing the notification
            // later needs the object.
            S().shown.push_back(shown);
            return true;
        }
        if (error) lib.freeError(error);
        lib.unref(shown);
    }
#endif
    engine::Log::Info("notification: " + n.title + " - " + n.body);
    return true;
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto& list = S().channels;
    // Channels are matched by id alone; a second registration overwrites the entry in place and
    // keeps its position.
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
    // Appends without looking for duplicates: scheduling the same reminder twice stores and
    // delivers it twice.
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
    // Only shown ones are listed, so the library is loaded when there are any.
    if (const Notify* lib = S().shown.empty() ? nullptr : LoadNotify())
        for (NotifyNotification* n : S().shown) {
            // Close comes before unref, which may free the object. The null error pointer means a
            // failed close is ignored, as when the user has already dismissed it.
            lib->close(n, nullptr);
            lib->unref(n);
        }
    S().shown.clear();
#endif
    S().displayed = 0;
}

// With nowTicks 100 and stored fire times 100, 300 and 50, this shows 50 then 100, leaves 300
// stored and returns 2 if both were shown. In the foreground nothing is read or dropped, so
// overdue reminders wait for the next call in the background.
int LocalNotifications::Deliver(int64_t nowTicks, bool inBackground) {
    if (!inBackground) return 0;
    auto all = Read();
    std::vector<ScheduledNotification> due, later;
    for (auto& n : all)
        (n.fireTicks <= nowTicks ? due : later).push_back(std::move(n));
    // Leaves before any write, so a call with nothing due costs no save.
    if (due.empty()) return 0;
    // Stable, so reminders with the same fire time keep the order they were scheduled in.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTicks < b.fireTicks; });
    // Stored before anything is shown, so a presenter that reads or changes the schedule works on
    // the reduced list, and its changes are not overwritten afterwards.
    Write(later);
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
    int shown = 0;
    for (const auto& n : due) {
        const bool ok = S().presenter ? S().presenter(n) : ShowOnDesktop(n);
        // A reminder the presenter refuses is neither listed as delivered nor counted.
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
