/*
 * Keeps the reminders in step with the app's pause state. Awake loads the texts, and Update passes
 * the current time and the background flag to the platform layer. OnApplicationPause clears
 * everything scheduled or displayed and, when the app is leaving, has SetOneDayNotificaiton build
 * the whole set again, counted from that moment. One save after either branch commits the result.
 */
#include "game/rewards/LocalNotificationManager.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/core/Vessa.h"
#include "platform/LocalNotifications.h"

namespace lt {

namespace {

constexpr int64_t kTicksPerHour = 3600 * engine::DateTime::TicksPerSecond;

std::vector<std::string> Texts(const nlohmann::json& o, const char* key) {
    std::vector<std::string> out;
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return out;
    // An entry that is not a string becomes an empty text instead of being dropped. Texts are
    // picked by position, so dropping one would shift every later entry, including the coin
    // reminder at index 7.
    for (const auto& e : *it)
        out.push_back(e.is_string() ? e.get<std::string>() : "");
    return out;
}

// Each list sorted by a fresh random key per entry.
std::vector<std::string> Shuffled(std::vector<std::string> list, std::mt19937_64& rng) {
    // Each call draws new keys from the shared generator, so titles and bodies shuffled one after
    // the other get separate orders. The stable sort keeps the input order should two keys be
    // equal.
    std::vector<std::pair<uint64_t, std::string>> keyed;
    for (auto& s : list)
        keyed.emplace_back(rng(), std::move(s));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [k, s] : keyed)
        out.push_back(std::move(s));
    return out;
}

}  // namespace

PushNotificationMessages PushNotificationMessages::Load() {
    PushNotificationMessages m;
    auto asset = engine::Resources::Load<engine::TextAsset>(PATH);
    if (!asset) {
        engine::Log::Warning(std::string("notifications: no texts at ") + PATH + "; reminders go out empty");
        return m;
    }
    const auto doc = nlohmann::json::parse(asset->text(), nullptr, /*allow_exceptions=*/false);
    // Calling find on a parsed value that is not an object is avoided here; the check below tests
    // is_object() first, so the placeholder iterator is not used in that case.
    const auto prop = doc.is_object() ? doc.find("PushNotificationProperty") : doc.end();
    if (!doc.is_object() || prop == doc.end() || !prop->is_object()) {
        engine::Log::Warning(std::string("notifications: ") + PATH +
                             " is not {\"PushNotificationProperty\": {\"t\", \"b\"}}");
        return m;
    }
    m.property.Title = Texts(*prop, "t");
    m.property.Body = Texts(*prop, "b");
    return m;
}

void LocalNotificationManager::Awake() {
    messages = PushNotificationMessages::Load();
    // A generator of its own, from the launch's seed: pairing texts does not move the game's chance.
    shuffle_.seed(gameObject().world().random().seed() ^ 0x10019u);
}

void LocalNotificationManager::Update() {
    platform::LocalNotifications::Deliver(gameObject().world().clock().Now().ticks, inBackground_);
}

void LocalNotificationManager::OnApplicationPause(bool pause) {
    inBackground_ = pause;
    // Runs in both directions: on return it is the whole job, on leaving it makes room for the new
    // set.
    ClearNotification();
    if (!pause) {
        Vessa::Log("cancel All Notifications");
    } else {
        Vessa::Log("setOneDay Notification");
        SetOneDayNotificaiton();
    }
    // One commit for the whole set.
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
}

std::string LocalNotificationManager::GetitleMessage(size_t i) const {
    // An index past the end gives an empty text, so a short or missing list still yields the full
    // number of reminders.
    return i < messages.property.Title.size() ? messages.property.Title[i] : "";
}

std::string LocalNotificationManager::GetBodyMessage(size_t i) const {
    return i < messages.property.Body.size() ? messages.property.Body[i] : "";
}

void LocalNotificationManager::SetOneDayNotificaiton() {
    // Repeated here so that a direct call also replaces the old set instead of adding to it.
    ClearNotification();
    std::vector<std::string> titles, bodies;
    // Only entries 0 to 6 are shuffled; entry 7 must stay out, as it belongs to the coin reminders
    // below.
    for (size_t i = 0; i < 7; ++i) {
        titles.push_back(GetitleMessage(i));
        bodies.push_back(GetBodyMessage(i));
    }
    titles = Shuffled(std::move(titles), shuffle_);
    bodies = Shuffled(std::move(bodies), shuffle_);
    // One reminder a day: k = 0 is due after 24 hours, k = 6 after 168.
    for (int k = 0; k < 7; ++k)
        CreateTimedNotification(24 * (k + 1), titles[static_cast<size_t>(k)], bodies[static_cast<size_t>(k)]);
    // Every three hours with a growing amount: step 1 is due after 3 hours and names 1500 coins,
    // step 8 after 24 hours and names 12000.
    for (int step = 1; step <= 8; ++step)
        CreateTimedNotification(3 * step, GetitleMessage(7),
                                GetBodyMessage(7) + std::to_string(1500 * step) + " Coin!");
}

void LocalNotificationManager::CreateTimedNotification(int hour, const std::string& t, const std::string& b) {
    // title and body hold the texts of the latest call, so after a full set they are those of the
    // last coin reminder.
    SetNotification(t, b);
    platform::LocalNotifications::RegisterChannel({channelIdAndroid, "Vessa Channel",
                                                   "This channel for Vessa Games",
                                                   platform::NotificationChannel::Importance::High});
    const int64_t now = gameObject().world().clock().Now().ticks;
    platform::LocalNotifications::Schedule({channelIdAndroid, t, b, now + int64_t{hour} * kTicksPerHour});
}

void LocalNotificationManager::ClearNotification() {
    platform::LocalNotifications::CancelAll();
    platform::LocalNotifications::RemoveAllDisplayed();
}

}  // namespace lt
