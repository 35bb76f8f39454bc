// The cross-promotion list and the choice of the video on the main screen.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/Vessa.h"
#include "game/services/CPVideo.h"
#include "game/services/SDKController.h"

namespace lt {

void SDKController::Init() {
    platform = 1;
    cpRandom_.Seed(gameObject().world().random().seed());
    auto& prefs = gameObject().world().prefs();
    const std::string cached = prefs.GetString(CP_PREF, "");
    if (!cached.empty()) {
        cpApps = B_Apps::FromJson(cached);
        if (!cpApps)
            Vessa::LogWarning("Cross-promotion: the cached list does not read; waiting for the server");
    }
    LoadCPVideo();
}

void SDKController::LoadCPVideo() {
    // One request at a time: a show while one is under way waits for its answer.
    if (fetch_) return;
    if (urlAds.empty()) return;  // a build without a cross-promotion server
    fetch_ = std::make_unique<platform::WebRequest>(
        urlAds + "?pkg=" + packageApp + "&plt=" + std::to_string(platform), cpRequest);
    StartCoroutine(Fetch());
}

engine::Routine SDKController::Fetch() {
    co_await engine::WaitUntil([this] { return !fetch_ || fetch_->done(); });
    if (!fetch_) co_return;
    const platform::WebResult result = fetch_->result();
    fetch_.reset();
    std::string wrapped;
    std::optional<B_Apps> apps = result.ok ? B_Apps::FromAnswer(result.body, &wrapped) : std::nullopt;
    if (!apps) {
        // Nothing changes: the cached list (if any) stays in use.
        ++fetchesFailed_;
        if (result.ok)
            // The server answered, wrongly: worth a line in every build (the network's own
            // failures are the web request's to tell).
            engine::Log::Warning("Cross-promotion: the server's answer is not a list (" +
                                 std::to_string(result.body.size()) + " bytes); the list stays as it was");
        else
            Vessa::Log("Cross-promotion fetch failed: " + result.error);
        co_return;
    }
    cpApps = std::move(apps);
    isLoaded = true;
    auto& prefs = gameObject().world().prefs();
    prefs.SetString(CP_PREF, wrapped);
    (void)prefs.Save();  // a failure waits in the store; SaveNotice tells the player
}

std::optional<B_App> SDKController::GetApp() {
    if (!cpApps) return std::nullopt;
    const auto& apps = cpApps->Apps();
    std::vector<size_t> others;
    for (size_t i = 0; i < apps.size(); ++i)
        if (apps[i].AppPackage() != packageApp) others.push_back(i);
    // Every entry is this game: there is nothing to draw.
    if (others.empty()) return std::nullopt;
    auto& random = cpRandom_;
    // Draw again on our own package, a bounded number of times; then straight from the others.
    for (int attempt = 0; attempt < 32; ++attempt) {
        const auto& app = apps[size_t(random.Range(0, int(apps.size())))];
        if (app.AppPackage() != packageApp) return app;
    }
    return apps[others[size_t(random.Range(0, int(others.size())))]];
}

void SDKController::ShowCPVideo() {
    bool fetchStarted = false;
    if (currentCpApp) {
        if (!cpApps) {
            isLoaded = false;
            LoadCPVideo();
            fetchStarted = true;
        } else if (!cpApps->Apps().empty() && currentCpApp->AppPackage() == packageApp) {
            currentCpApp = GetApp();
        }
    }
    if (!fetchStarted) {
        if (!cpApps) {
            isLoaded = false;
            LoadCPVideo();
        } else if (!isLoaded) {
            LoadCPVideo();  // the cached list stays in use meanwhile
        }
    }
    CPVideo* video = cpVideo.get();
    if (!video || !cpApps) return;
    if (cpApps->Apps().empty()) {
        LoadCPVideo();
        return;
    }
    if (roll % 2 == 0 || !currentCpApp) currentCpApp = GetApp();
    // A list of only this game shows nothing, and the pairs stay in step for a later list.
    if (!currentCpApp) return;
    ++roll;
    video->Play(currentCpApp->AppTitle(), currentCpApp->VideoURL, currentCpApp->AppURL());
}

void SDKController::HideCPVideo() {
    if (CPVideo* video = cpVideo.get()) video->Stop();
}

}  // namespace lt
