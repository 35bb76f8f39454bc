/*
 * Brings up the social SDK, app-event analytics, progression and attribution services, and passes
 * the game's events on to them. Awake reads the settings, runs the cross-promotion's Init and
 * launches a background check of the analytics dependencies; Start then hands the keys to
 * attribution. The check's worker sets IsAnalyticsReady, which the app-event senders read before
 * they forward anything. OnDestroy waits for that worker, so the order of shutdown matters as much
 * as that of start-up.
 */
#include "game/services/SDKController.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/Vessa.h"
#include "game/services/AdsManager.h"
#include "platform/Analytics.h"

namespace lt {

namespace {
// Pairs the remembered controller with the world it belongs to, so a change of world can be
// noticed.
struct InstanceState {
    const engine::World* world = nullptr;
    engine::Ref<SDKController> instance;
};
InstanceState& State() {
    static InstanceState s;
    // A new world (a relaunch, a test) starts without one.
    const engine::World* w = engine::World::CurrentOrNull();
    if (s.world != w) {
        s.instance.reset();
        s.world = w;
    }
    return s;
}
}  // namespace

// Tries the remembered controller, then one already in the world, and creates one last. The result
// is null when there is no current world, so callers at start-up or shutdown have to test it.
SDKController* SDKController::Instance() {
    InstanceState& s = State();
    if (SDKController* c = s.instance.get()) return c;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    if (SDKController* found = world->FindObjectOfType<SDKController>(true)) {
        s.instance = found;
        return found;
    }
    engine::GameObject* go = world->CreateGameObject("SDKController");
    // Stored before Awake runs, so start-up code that asks for the instance finds this one.
    world->BeginBuild();
    SDKController* c = go->AddComponent<SDKController>();
    s.instance = c;
    world->EndBuild();
    return c;
}

// Each early return leaves the fields as the scene set them: no asset, text that is not JSON, or
// no "services" object.
void SDKController::ReadSettings() {
    auto text = gameObject().world().resources().Load<engine::TextAsset>("settings");
    if (!text) return;
    // The false turns exceptions off: bad text comes back as a discarded value, which the next
    // line tests.
    auto json = nlohmann::json::parse(text->text(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("services")) return;
    const auto& services = json["services"];
    if (!services.is_object()) return;
    // A value set in the scene wins over the file, and an entry that is not a string is passed
    // over.
    auto fill = [&](const char* key, std::string& field) {
        if (field.empty() && services.contains(key) && services[key].is_string())
            field = services[key].get<std::string>();
    };
    fill("ATTRIBUTION_SDK_KEY", ATTRIBUTION_SDK_KEY);
    fill("ATTRIBUTION_PACKAGE_ANDROID", ATTRIBUTION_PACKAGE_ANDROID);
    fill("ATTRIBUTION_ID_IOS", ATTRIBUTION_ID_IOS);
    fill("SOCIAL_APP_ID", SOCIAL_APP_ID);
    fill("packageApp", packageApp);
    std::string server;
    fill("CP_SERVER", server);
    // A demo or a test points the game at a local server without another build.
    if (const char* env = std::getenv("LONGTOSS_CP_SERVER"); env && *env) server = env;
    // An address set in the scene wins over both the setting and the environment. Slashes at the
    // server's end are dropped because ENDPOINT_PATH begins with one.
    if (urlAds.empty() && !server.empty()) {
        while (!server.empty() && server.back() == '/')
            server.pop_back();
        urlAds = server + ENDPOINT_PATH;
    }
}

// ReadSettings has to come before Init: Init ends in LoadCPVideo, which builds its request from
// urlAds and packageApp.
void SDKController::Awake() {
    // The first controller to wake takes the slot; a later one does not push it out.
    if (State().instance.get() == nullptr) State().instance = this;
    ReadSettings();
    Init();
    gameObject().dontDestroyOnLoad = true;
    // The ad manager lives on this object; the game-state singleton is handed it once it has a slot.
    if (!adsManager) adsManager = gameObject().GetComponent<AdsManager>();
    engine::Time::SetTargetFrameRate(30);

    platform::SocialSdk& social = platform::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Init(
            SOCIAL_APP_ID,
            [] {
                if (platform::Social().IsInitialized())
                    platform::Social().ActivateApp();
                else
                    Vessa::Log("Failed to initialise the social SDK");
            },
            // Hidden, the game stands still; shown, it gets back the time scale it had, so a
            // flight paused under its panel stays paused instead of running on at 1.
            [hidden = std::make_shared<std::optional<float>>()](bool isGameShown) {
                if (!isGameShown) {
                    // Only the first of several hide calls stores the scale. Hidden at 0.5 and
                    // then hidden again, the second call would read 0, and showing the game would
                    // leave it frozen; this way it returns to 0.5.
                    if (!*hidden) *hidden = engine::Time::timeScale();
                    engine::Time::SetTimeScale(0);
                } else {
                    engine::Time::SetTimeScale(hidden->value_or(1.0f));
                    hidden->reset();
                }
            });
    }

    // The continuation runs on the check's worker: it only writes the flag and logs.
    dependencyCheck_ = platform::AppEvents().CheckAndFixDependenciesAsync(
        [this](platform::AppEventAnalytics::DependencyStatus status) {
            // The flag is atomic because this worker writes it while the senders read it.
            if (status == platform::AppEventAnalytics::DependencyStatus::Available) {
                IsAnalyticsReady = true;
            } else {
                IsAnalyticsReady = false;
                Vessa::LogError(std::string("Could not resolve all app-event analytics dependencies: ") +
                                platform::AppEventAnalytics::ToString(status));
            }
        });
}

// Relies on Awake having read the settings. The key, the debug flag and the app id are all handed
// over before attribution starts.
void SDKController::Start() {
    platform::Progression().Initialize();
    platform::Attribution& attribution = platform::AttributionService();
    attribution.SetKey(ATTRIBUTION_SDK_KEY);
#ifdef NDEBUG
    const bool debugBuild = false;
#else
    const bool debugBuild = true;
#endif
    Vessa::isDebugBuild = debugBuild;
    attribution.SetDebug(debugBuild);
    attribution.SetAppId(ATTRIBUTION_PACKAGE_ANDROID);
    attribution.Start(ATTRIBUTION_SDK_KEY, gameObject().name());
}

void SDKController::WaitForAnalyticsCheck() {
    // The future is invalid until Awake has stored the check, and waiting on an invalid one is
    // undefined. Waiting does not use it up, so a second call is fine.
    if (dependencyCheck_.valid()) dependencyCheck_.wait();
}

void SDKController::OnDestroy() {
    fetch_.reset();  // aborts a fetch under way
    // The worker's continuation points at this component: it must be done before we go.
    WaitForAnalyticsCheck();
}

// Whatever is neither an int nor a bool has to be a string, since std::get throws on another type.
std::string SDKController::ToText(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return std::get<std::string>(value);
}

// Reports to two services: the social SDK gets the value with its JSON type, the app events get it
// as text. A true goes out as true to the first and as "True" to the second.
void SDKController::SendSocialAnalytic(const std::string& eventName, const std::string& parameterName,
                                       const Value& value) {
    nlohmann::ordered_json parameters;
    std::visit([&](const auto& v) { parameters[parameterName] = v; }, value);
    platform::Social().LogAppEvent(eventName, std::nullopt, parameters);
    SendAppEventAnalytics(eventName, parameterName, ToText(value));
}

void SDKController::SendAppEventAnalytics(const std::string& eventName, const std::string& parameterName,
                                          const std::string& parameterValue) {
    // Events sent before the check has succeeded are dropped, not kept for later.
    if (!IsAnalyticsReady) return;
    platform::AppEvents().LogEvent(eventName, parameterName, parameterValue);
}

void SDKController::SendAppEventAnalytics(const std::string& eventName, const std::string& parameterName,
                                          int64_t parameterValue) {
    if (!IsAnalyticsReady) return;
    platform::AppEvents().LogEvent(eventName, parameterName, parameterValue);
}

void SDKController::ProgressionStart(int playerLevel) {
    analytics::ProgressionStart(playerLevel);
}
void SDKController::ProgressionComplete(int playerLevel) {
    analytics::ProgressionComplete(playerLevel);
}
void SDKController::ProgressionComplete(int playerLevel, int score) {
    analytics::ProgressionComplete(playerLevel, score);
}
void SDKController::DesignEvent(const std::string& name) {
    analytics::DesignEvent(name);
}
void SDKController::DesignEvent(const std::string& name, float value) {
    analytics::DesignEvent(name, value);
}

}  // namespace lt
