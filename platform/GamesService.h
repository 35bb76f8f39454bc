#pragma once
// The online games service as the game calls it (sign-in, achievement progress, one
// leaderboard score, the service's own leaderboard and achievement screens), and the local
// service that really behaves: it keeps what was reported in games-service.json in the data
// folder (memory only without one) and opens its screens as a request the game draws.
//
// Answers arrive through callbacks; the local service answers at once, on the caller's thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"

namespace platform {

struct AchievementRecord {
    std::string id;
    std::string title;
    double percent = 0;                        // 0..100, never goes down
    std::optional<engine::DateTime> unlocked;  // when it first reached 100
};

struct ScoreRecord {
    int64_t score = 0;
    engine::DateTime date;
};

class GamesService {
  public:
    enum class Screen { None, Leaderboard, Achievements };
    virtual ~GamesService() = default;

    // The platform offers the service at all.
    virtual bool IsSupported() const = 0;
    virtual void Initialize(bool debugLog) = 0;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) = 0;
    // `title` is the achievement's name as the service's console lists it.
    virtual void ReportProgress(const std::string& id, double percent, const std::string& title,
                                std::function<void(bool success)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void ShowAchievementsUI() = 0;
    // Reports made between the two may reach the service together at the end (a refresh of
    // every achievement reports them all at once). Pairs nest; each answer still comes at once.
    virtual void BeginReports() {}
    virtual void EndReports() {}
};

class LocalGamesService : public GamesService {
  public:
    enum class SignIn { Accept, Refuse };
    // How the next sign-ins end (the player accepts or turns the sign-in down).
    SignIn signIn = SignIn::Accept;
    bool supported = true;
    // The service's clock for dates; the game sets it to its own.
    std::function<engine::DateTime()> now;

    bool IsSupported() const override { return supported; }
    void Initialize(bool debugLog) override;
    void Activate() override { active_ = true; }
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) override;
    void ReportProgress(const std::string& id, double percent, const std::string& title,
                        std::function<void(bool)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override;
    // Between them the store is written once, at the end, rather than once per changed report.
    void BeginReports() override { ++reportDepth_; }
    void EndReports() override;
    ~LocalGamesService() override;

    // What the player sees of the service: the screen it has open (the game draws it).
    Screen openScreen() const { return screen_; }
    const std::string& openLeaderboard() const { return screenBoard_; }
    void CloseScreen() { screen_ = Screen::None; }

    bool initialized() const { return initialized_; }
    bool active() const { return active_; }
    int signInAttempts() const { return signInAttempts_; }
    // Scores of a board, best first, ties by the earlier date; at most `limit`.
    std::vector<ScoreRecord> Scores(const std::string& leaderboardId, size_t limit = 10) const;
    std::optional<int64_t> Best(const std::string& leaderboardId) const;
    std::vector<AchievementRecord> Achievements() const { return achievements_; }

    // The store's file (empty: memory only). Loading a file that is not ours (or larger than
    // MAX_STORE_BYTES) sets it aside as games-service.json.bad and starts empty; something that is
    // not a file at all (a folder, a pipe) is left alone and the service keeps to memory.
    static std::filesystem::path StorePath();
    // A store holds the bests and the achievements: a few kilobytes.
    static constexpr uint64_t MAX_STORE_BYTES = 1024 * 1024;

  private:
    void Load();
    // False when the file could not be written (it is tried again at the next change, at the end
    // of the next burst of reports and when the service goes).
    bool Save() const;
    // Save now, or at the end of the reports under way.
    void SaveOrDefer();
    engine::DateTime Now() const;
    int reportDepth_ = 0;
    bool unsaved_ = false;
    bool memoryOnly_ = false;  // the store's path holds something that is not a file
    bool initialized_ = false, active_ = false, authenticated_ = false, loaded_ = false;
    int signInAttempts_ = 0;
    Screen screen_ = Screen::None;
    std::string screenBoard_;
    std::vector<AchievementRecord> achievements_;
    std::unordered_map<std::string, size_t> achievementAt_;  // id → index in achievements_
    std::vector<std::pair<std::string, ScoreRecord>> scores_;
};

// The process's service. RelaunchGamesService() is a new start of the game: signed out, no
// screen open, the store read again; the player's sign-in answer (`signIn`) carries over.
// ResetGamesService() makes a fresh one (tests).
std::shared_ptr<LocalGamesService> LocalGames();
void RelaunchGamesService();
void ResetGamesService();

}  // namespace platform
