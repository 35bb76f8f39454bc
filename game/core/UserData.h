#pragma once
// The player profile: everything the game remembers between launches, stored as one
// compact JSON object under the preference "_data" (members in declaration order).
#include <cstdint>
#include <string>
#include <vector>

namespace lt {

class UserData {
  public:
    // What a load found in the stored text.
    struct LoadReport {
        enum class Outcome {
            EMPTY,     // nothing stored: a fresh profile
            LOADED,    // every member present was usable
            REPAIRED,  // a JSON object, but some members were unusable and kept their defaults
            BROKEN,    // not a JSON object at all: a fresh profile
        };
        Outcome outcome = Outcome::EMPTY;
        std::vector<std::string> badMembers;  // REPAIRED: the members that kept their defaults
        std::string error;                    // BROKEN / REPAIRED: what was wrong, for the log
    };

    static constexpr const char* PREF_KEY = "_data";
    // Where a text that did not load cleanly is kept, so nothing is lost without trace.
    static constexpr const char* BROKEN_KEY = "_data_broken";

    int bestDistance = 0;
    int levelPlayer = 1;
    int powerLevel = 1;
    int moneyLevel = 1;
    int bounceLevel = 1;
    int money = 225;
    int gem = 0;
    int highScore = 0;
    std::vector<std::string> unlockedAchievements;
    std::vector<std::string> unlockedDailyQuests;
    std::vector<std::string> unlockedDailyLogins;
    int loginCount = 0;
    int lastLogin = 0;
    int skinUnlocked = 0;
    int hitCount = 0;
    int eagleRideCount = 0;
    int throwCount = 0;
    int suprisedBird = 0;
    bool IsAlreadyShowRateUs = false;
    int dailyHitCount = 0;
    int dailyEagleRideCount = 0;
    int dailyThrowCount = 0;
    int dailyPowerLevel = 1;
    int dailyMoneyLevel = 1;
    int dailyBounceLevel = 1;
    int lastDayLogin = 0;
    int64_t lastDateLogin = 0;  // ticks of the claim date's midnight
    std::vector<int> savedSkin;
    int savedSkinUsed = 0;
    bool sound = true;
    bool vibrate = true;
    bool isFinishTutorial = false;

    // Reads "_data" from the current world's preferences. A text that does not load
    // cleanly is copied to "_data_broken" (and saved) with a warning; otherwise
    // loading never writes.
    static UserData Load(LoadReport* report = nullptr);
    // Writes the whole record under "_data" and commits the store at once.
    void Save() const;

    // The stored form, and its reverse. FromJson never throws and has no side effects:
    // members start at their defaults and every usable member present overwrites one.
    std::string ToJson() const;
    static UserData FromJson(const std::string& text, LoadReport* report = nullptr);

    bool operator==(const UserData&) const = default;
};

}  // namespace lt
