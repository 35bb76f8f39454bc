#pragma once
// Stand-ins for the four outside services the game starts: progression and design events,
// app events (behind an asynchronous dependency check), the social SDK and install attribution.
// Each records what it is given in the AnalyticsLog; none talks to a network.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Progression and design events.
class ProgressionAnalytics {
  public:
    enum class Status { Start, Complete };
    void Initialize();
    bool initialized() const { return initialized_; }
    void Progression(Status status, const std::string& progression, std::optional<int> score = {});
    void Design(const std::string& name, std::optional<float> value = {});

  private:
    bool initialized_ = false;
};

// App events; usable once its dependency check reported them available.
class AppEventAnalytics {
  public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };
    static const char* ToString(DependencyStatus s);

    // Runs the check on a worker thread and calls done there with the result. The future
    // finishes after done returned; destroying it waits for the worker.
    std::future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // What the worker checks; the default needs a writable data folder (or none: memory only).
    // Tests install their own (to hold the check back or make it fail).
    std::function<DependencyStatus()> probe;

    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void LogEvent(const std::string& name, const std::string& parameter, int64_t value);

    static DependencyStatus DefaultProbe();
};

// The social network SDK.
class SocialSdk {
  public:
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;

    bool IsInitialized() const { return initialized_; }
    // Completes at once: there is no network to wait for.
    void Init(const std::string& appId, InitDelegate onInitComplete, HideDelegate onHideUnity);
    // The host reports the game window going away or coming back.
    void NotifyGameShown(bool shown);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const nlohmann::ordered_json& parameters);

  private:
    bool initialized_ = false;
    HideDelegate onHide_;
};

// Install attribution.
class Attribution {
  public:
    void SetKey(const std::string& key) { key_ = key; }
    void SetDebug(bool debug) { debug_ = debug; }
    void SetAppId(const std::string& appId) { appId_ = appId; }
    // Records the start; the key itself never reaches a log.
    void Start(const std::string& key, const std::string& callbackObject);
    bool started() const { return started_; }
    bool debug() const { return debug_; }
    const std::string& appId() const { return appId_; }
    bool hasKey() const { return !key_.empty(); }

  private:
    std::string key_;
    std::string appId_;
    bool debug_ = false;
    bool started_ = false;
};

ProgressionAnalytics& Progression();
AppEventAnalytics& AppEvents();
SocialSdk& Social();
Attribution& AttributionService();
// Fresh services (a relaunch, tests); the event log is cleared too.
void ResetAnalyticsServices();

}  // namespace platform
