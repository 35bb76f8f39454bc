/*
 * Turns the calls of four analytics services into JSON records and hands them to AnalyticsLog,
 * each under its own channel name. Events are recorded whether or not the service was initialized
 * or started first. The services live together in one static object that the accessor functions
 * expose and ResetAnalyticsServices replaces. Only the dependency check leaves the caller's
 * thread.
 */
#include "platform/Analytics.h"

#include <filesystem>

#include "engine/core/DataFile.h"
#include "platform/AnalyticsLog.h"
#include "platform/AppVersion.h"
#include "platform/DataDir.h"

namespace platform {

void ProgressionAnalytics::Initialize() {
    initialized_ = true;
    // The build the events came from, as the progression service's dashboards group them.
    AnalyticsLog::Record("progression", "init", "Initialize", {{"appVersion", AppVersion()}});
}

void ProgressionAnalytics::Progression(Status status, const std::string& progression,
                                       std::optional<int> score) {
    nlohmann::ordered_json p;
    p["status"] = status == Status::Start ? "Start" : "Complete";
    p["progression01"] = progression;
    // The key is left out when there is no score, which keeps a missing score distinct from 0.
    if (score) p["score"] = *score;
    AnalyticsLog::Record("progression", "progression", progression, std::move(p));
}

void ProgressionAnalytics::Design(const std::string& name, std::optional<float> value) {
    // Made an object explicitly, since a default JSON value is null and would stay null without a
    // value.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    if (value) p["value"] = *value;
    AnalyticsLog::Record("progression", "design", name, std::move(p));
}

const char* AppEventAnalytics::ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

AppEventAnalytics::DependencyStatus AppEventAnalytics::DefaultProbe() {
    const std::filesystem::path dir = StateDir();
    if (dir.empty()) return DependencyStatus::Available;  // memory only
    std::error_code ec;
    // The error code form does not throw, and a failed query counts as a missing directory too.
    if (!std::filesystem::is_directory(dir, ec)) return DependencyStatus::UnavailableMissing;
    // Appending nothing opens the file as every event will, without waiting on a pipe there.
    return engine::AppendDataFile(dir / AnalyticsLog::kFileName, "", nullptr)
               ? DependencyStatus::Available
               : DependencyStatus::UnavailablePermission;
}

std::future<void> AppEventAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    // Copied on the caller's thread, so changing probe later does not affect a check under way.
    auto check = probe ? probe : std::function<DependencyStatus()>(&DefaultProbe);
    // The callback runs on the new thread, not the caller's. The future's destructor waits for the
    // task, so a caller that drops the result blocks right here until the check is done.
    return std::async(std::launch::async, [check = std::move(check), done = std::move(done)] {
        DependencyStatus s = DependencyStatus::UnavailableOther;
        try {
            // A probe that throws is reported as UnavailableOther, so the callback still runs.
            s = check();
        } catch (...) {
        }
        if (done) done(s);
    });
}

void AppEventAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                 const std::string& value) {
    nlohmann::ordered_json p;
    p[parameter] = value;
    AnalyticsLog::Record("app", "event", name, std::move(p));
}

// Keeps the value a JSON number, where the overload above would write 5 as the text "5".
void AppEventAnalytics::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    nlohmann::ordered_json p;
    p[parameter] = value;
    AnalyticsLog::Record("app", "event", name, std::move(p));
}

void SocialSdk::Init(const std::string& appId, InitDelegate onInitComplete, HideDelegate onHideUnity) {
    onHide_ = std::move(onHideUnity);
    // Nothing to reach here, so the stand-in always comes up; a missing app id is only noted.
    initialized_ = true;
    AnalyticsLog::Record("social", "init", "Init", {{"hasAppId", !appId.empty()}});
    // Called before Init returns, with the hide handler and initialized_ already set, so the
    // callback may rely on both.
    if (onInitComplete) onInitComplete();
}

void SocialSdk::NotifyGameShown(bool shown) {
    if (onHide_) onHide_(shown);
}

void SocialSdk::ActivateApp() {
    AnalyticsLog::Record("social", "activation", "ActivateApp");
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const nlohmann::ordered_json& parameters) {
    // Null or an array is replaced by an empty object, because setting a named key on an array
    // throws. The caller's parameters stay unchanged, and valueToSum wins over an entry of the
    // same name.
    nlohmann::ordered_json p = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    if (valueToSum) p["_valueToSum"] = *valueToSum;
    AnalyticsLog::Record("social", "app_event", name, std::move(p));
}

void Attribution::Start(const std::string& key, const std::string& callbackObject) {
    key_ = key;
    started_ = true;
    nlohmann::ordered_json p;
    p["appId"] = appId_;
    p["debug"] = debug_;
    // Only the presence of the key is recorded, not the key itself. The app id and debug flag are
    // taken as they stand now, so later changes do not reach this record.
    p["hasKey"] = !key_.empty();
    p["callbackObject"] = callbackObject;
    AnalyticsLog::Record("attribution", "start", "Start", std::move(p));
}

namespace {
struct Services {
    ProgressionAnalytics progression;
    AppEventAnalytics appEvents;
    SocialSdk social;
    Attribution attribution;
};
Services& Get() {
    // Built on first use, which keeps it independent of the order in which other statics are
    // initialized.
    static Services s;
    return s;
}
}  // namespace

ProgressionAnalytics& Progression() {
    return Get().progression;
}
AppEventAnalytics& AppEvents() {
    return Get().appEvents;
}
SocialSdk& Social() {
    return Get().social;
}
Attribution& AttributionService() {
    return Get().attribution;
}

void ResetAnalyticsServices() {
    // Assigned in place, so references handed out earlier stay valid and see the fresh state.
    Get() = Services{};
    AnalyticsLog::ClearRecent();
}

}  // namespace platform
