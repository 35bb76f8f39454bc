#pragma once
// Starts the outside services and forwards the game's analytics events.
#include <atomic>
#include <future>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/core/Analytics.h"
#include "game/services/B_Apps.h"
#include "platform/WebRequest.h"

namespace lt {

class AdsManager;
class CPVideo;

class SDKController : public engine::Behaviour {
  public:
    // The one in the scene; makes an object "SDKController" with the component when there is none.
    static SDKController* Instance();
    engine::Ref<AdsManager> adsManager;
    // Settings of the build, read from the "services" object of assets/settings.json when the
    // scene left them empty.
    std::string ATTRIBUTION_SDK_KEY;
    std::string ATTRIBUTION_PACKAGE_ANDROID;
    std::string ATTRIBUTION_ID_IOS;
    std::string SOCIAL_APP_ID;
    std::string packageApp;
    // Cross-promotion: the panel, the endpoint (the "CP_SERVER" setting, or the environment's
    // LONGTOSS_CP_SERVER, + ENDPOINT_PATH), the list (absent until cached or fetched), the app
    // shown last, whether a fetch succeeded in this run, and the shows counted.
    static constexpr const char* ENDPOINT_PATH = "/crosspromotion/serve_ads_video.php";
    static constexpr const char* CP_PREF = "cpvideo";
    engine::Ref<CPVideo> cpVideo;
    std::string urlAds;
    std::optional<B_Apps> cpApps;
    std::optional<B_App> currentCpApp;
    int platform = 1;
    bool isLoaded = false;
    int roll = 0;
    platform::WebRequestOptions cpRequest{10.0, B_Apps::MAX_ANSWER_BYTES};
    std::atomic<bool> IsAnalyticsReady{false};

    using Value = analytics::Value;
    void SendSocialAnalytic(const std::string& eventName, const std::string& parameterName,
                            const Value& value);
    void SendAppEventAnalytics(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue);
    // The direct app events with a whole-number parameter ("Level Up").
    void SendAppEventAnalytics(const std::string& eventName, const std::string& parameterName,
                               int64_t parameterValue);
    // The progression and design-event service: the analytics front's senders (game/core/Analytics.h),
    // kept here for the screens and the app that call them on the controller.
    static void ProgressionStart(int playerLevel);
    static void ProgressionComplete(int playerLevel);
    static void ProgressionComplete(int playerLevel, int score);
    static void DesignEvent(const std::string& name);
    static void DesignEvent(const std::string& name, float value);

    void Init();
    void LoadCPVideo();
    void ShowCPVideo();
    void HideCPVideo();
    // A random app of the list that is not this game; none when the list has no other game.
    std::optional<B_App> GetApp();
    bool fetching() const { return fetch_ != nullptr; }
    int fetchesFailed() const { return fetchesFailed_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Blocks until the app-event dependency check has reported (boot, tests).
    void WaitForAnalyticsCheck();

    // Text of a social parameter as the app-event service gets it: "12", "True", "False".
    static std::string ToText(const Value& value);

  private:
    void ReadSettings();
    engine::Routine Fetch();
    std::unique_ptr<platform::WebRequest> fetch_;
    // The picks' own chance (from the world's seed), so when a list arrives never shifts the
    // game's draws.
    engine::Random cpRandom_;
    int fetchesFailed_ = 0;
    std::future<void> dependencyCheck_;
};

}  // namespace lt
