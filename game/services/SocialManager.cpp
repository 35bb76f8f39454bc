/*
 * Stands between the game and its games service: it signs in, sends scores and achievement
 * progress, and opens or closes the service's screens. Awake chooses the service and Start
 * initialises it, while sign-in happens on the first request that needs it. Reports are answered
 * through callbacks, and a successful one is passed on to SDKController as an analytics event.
 * While a local screen is open, Update takes the back and throw keys away from the game.
 */
#include "game/services/SocialManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/Vessa.h"
#include "game/services/SDKController.h"

namespace lt {

// An id set by the scene is kept. Otherwise the default goes in first, so every early return below
// still leaves a usable id.
void SocialManager::ReadSettings() {
    if (!LEADERBOARD_ID.empty()) return;
    LEADERBOARD_ID = DEFAULT_LEADERBOARD_ID;
    auto text = gameObject().world().resources().Load<engine::TextAsset>("settings");
    if (!text) return;
    auto json = nlohmann::json::parse(text->text(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("services") ||
        !json["services"].is_object())
        return;
    const auto& s = json["services"];
    // An empty string in the file is ignored like a missing entry, because it would replace the
    // default with no id at all.
    if (s.contains("LEADERBOARD_ID") && s["LEADERBOARD_ID"].is_string() &&
        !s["LEADERBOARD_ID"].get<std::string>().empty())
        LEADERBOARD_ID = s["LEADERBOARD_ID"].get<std::string>();
}

void SocialManager::Awake() {
    ReadSettings();
    // Only fills a gap, so a service assigned before Awake stays in use.
    if (!service) service = platform::LocalGames();
    // The service dates what it keeps by the game's clock.
    if (auto local = Local()) {
        // The clock function captures the world and not this component, so it does not depend on
        // the manager staying alive.
        engine::World* world = &gameObject().world();
        local->now = [world] { return world->clock().Now(); };
    }
}

void SocialManager::Start() {
    if (!service || !service->IsSupported()) return;
    service->Initialize(false);
    service->Activate();
}

// With a service other than the local one ServiceScreenOpen is false, and the keys are left to the
// game.
void SocialManager::Update() {
    if (!ServiceScreenOpen()) return;
    auto& input = gameObject().world().input();
    // The throw key stands for a press on open ground, which the screen's sheet takes.
    input.ConsumeKey(engine::Key::Throw);
    if (input.ConsumeKey(engine::Key::Back)) CloseServiceScreen();
}

// Does nothing once signed in. A failed attempt leaves isAuthenticated false, so the next report
// or screen request tries again.
void SocialManager::Auth() {
    if (isAuthenticated || !service || !service->IsSupported()) return;
    service->Authenticate([this](bool success) {
        if (!success) return;
        isAuthenticated = true;
        Vessa::Log("Authenticated, checking achievements");
        service->LoadAchievements(
            [this](std::vector<platform::AchievementRecord> a) { ProcessLoadedAchievements(a); });
    });
}

// Only logs the outcome; no progress is copied from the records into the game.
void SocialManager::ProcessLoadedAchievements(const std::vector<platform::AchievementRecord>& achievements) {
    if (achievements.empty())
        Vessa::Log("Error: no achievements found");
    else
        Vessa::Log("Got " + std::to_string(achievements.size()) + " achievements");
}

// Keeps its own shared pointer, so EndReports reaches the same service that got BeginReports even
// if the manager changes service or goes away meanwhile. With a null manager or no service the
// batch does nothing.
SocialManager::ReportBatch::ReportBatch(const SocialManager* social)
    : service_(social ? social->service : nullptr) {
    if (service_) service_->BeginReports();
}

SocialManager::ReportBatch::~ReportBatch() {
    if (service_) service_->EndReports();
}

// The progress of a signed-out call is not kept for after the sign-in, so the caller has to report
// it again.
void SocialManager::SetAchievement(const std::string& gpid, const std::string& /*gcid: the iOS id*/,
                                   double progess, const std::string& name) {
    if (!isAuthenticated) return Auth();
    if (!service || !service->IsSupported()) return;
    // NaN counts as no progress.
    const double reported = progess >= 0 ? std::min(progess, 100.0) : 0.0;
    // Taken from the raw value: 130 is sent as 100 and counts as finished, 99.9 does not, and NaN
    // fails the comparison.
    const bool finished = progess >= 100;
    // Captures copies, since the answer may arrive after this call has returned. The unlock event
    // goes out only for a finished achievement that the service accepted.
    service->ReportProgress(gpid, reported, name, [finished, name](bool success) {
        if (!success || !finished) return;
        if (SDKController* sdk = SDKController::Instance())
            sdk->SendSocialAnalytic("UnlockAchievements", "AchievementName", name);
    });
}

// Sends every distance it is given without comparing it to earlier ones. The analytics event
// follows only after the service accepts the score.
void SocialManager::SetLeaderboard(int point) {
    if (!isAuthenticated) return Auth();
    if (!service || !service->IsSupported()) return;
    service->ReportScore(point, LEADERBOARD_ID, [point](bool success) {
        if (!success) return;
        if (SDKController* sdk = SDKController::Instance())
            sdk->SendSocialAnalytic("SetLeaderboard", "Poin", point);
    });
}

// When signed out this only starts the sign-in; the leaderboard does not open by itself afterwards
// and has to be asked for again.
void SocialManager::ShowLeaderboard(const std::string& id) {
    if (!isAuthenticated) {
        Vessa::Log("ShowLeaderboard not authenticate");
        return Auth();
    }
    Vessa::Log("ShowAchievement authenticated");
    if (service && service->IsSupported()) service->ShowLeaderboardUI(id);
}

// Tests for support first, so an unsupported service leads neither to a log line nor to a sign-in
// attempt.
void SocialManager::ShowAchievement() {
    if (!service || !service->IsSupported()) return;
    if (isAuthenticated) {
        Vessa::Log("ShowAchievement authenticated");
        service->ShowAchievementsUI();
    } else {
        Vessa::Log("ShowAchievement not authenticate");
        Auth();
    }
}

bool SocialManager::ServiceScreenOpen() const {
    auto local = Local();
    return local && local->openScreen() != platform::GamesService::Screen::None;
}

// Changes only the service's state; GamesServiceScreen notices it in its LateUpdate and hides the
// sheet.
void SocialManager::CloseServiceScreen() {
    if (auto local = Local()) local->CloseScreen();
}

}  // namespace lt
