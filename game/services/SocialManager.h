#pragma once
// The online games service as the game uses it: sign-in, achievement progress, the best
// distance on one leaderboard, and the service's own leaderboard and achievement screens.
// Signed out, every report or screen request is dropped for a new sign-in attempt.
#include <memory>
#include <string>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "platform/GamesService.h"

namespace lt {

class SocialManager : public SingletonComponent<SocialManager> {
  public:
    bool isAuthenticated = false;
    // The service (the process's local one unless the scene sets another).
    std::shared_ptr<platform::GamesService> service;
    // Setting of the build: the "LEADERBOARD_ID" of the "services" object of settings.json.
    std::string LEADERBOARD_ID;
    static constexpr const char* DEFAULT_LEADERBOARD_ID = "leaderboard_best_distance";

    void Awake() override;
    void Start() override;
    // While a service screen is open it owns the keys: back closes it, the throw key does nothing.
    void Update() override;

    void Auth();
    void SetAchievement(const std::string& gpid, const std::string& gcid, double progess,
                        const std::string& name);
    void SetLeaderboard(int point);
    void ShowLeaderboard(const std::string& id);
    void ShowAchievement();
    void ProcessLoadedAchievements(const std::vector<platform::AchievementRecord>& achievements);

    // The local service's open screen, closed (the screens' close control, the back key).
    void CloseServiceScreen();
    bool ServiceScreenOpen() const;
    // The reports made while one stands reach the service together when it goes (a refresh of
    // every achievement row writes the service's store once, not once a row).
    class ReportBatch {
      public:
        explicit ReportBatch(const SocialManager* social);
        ~ReportBatch();
        ReportBatch(const ReportBatch&) = delete;
        ReportBatch& operator=(const ReportBatch&) = delete;

      private:
        std::shared_ptr<platform::GamesService> service_;
    };
    std::shared_ptr<platform::LocalGamesService> Local() const {
        return std::dynamic_pointer_cast<platform::LocalGamesService>(service);
    }

  private:
    void ReadSettings();
};

}  // namespace lt
