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
            REPAIRED,  // a JSON object, but some members were unusable (kept their defaults) or
                       // out of range (brought into range)
            BROKEN,    // not a JSON object at all: a fresh profile
        };
        Outcome outcome = Outcome::EMPTY;
        std::vector<std::string> badMembers;      // REPAIRED: the members that kept their defaults
        std::vector<std::string> clampedMembers;  // REPAIRED: the members brought into range
        std::string error;                        // BROKEN / REPAIRED: what was wrong, for the log
    };

    // The range a loaded profile is brought into. Upgrade levels stop where the dearest price
    // (32 x 750 coins a level past 190) still fits 32 bits with room to spare (10 000 x 32 x
    // 750 = 240 000 000) and the throw impulse (level + 27, at most + 10 for a perfect tap)
    // and the bounce impulse (level x 0.5) stay small enough for a throw that ends. The
    // player level stops where its goal (level x 200 m) still fits 32 bits. Balances and
    // counters are never negative.
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 10000;
    static constexpr int MAX_PLAYER_LEVEL = 10000000;
    static constexpr int MAX_LOGIN_DAY = 7;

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
    // members start at their defaults, every usable member present overwrites one, and
    // every value out of range is brought to the nearest bound (a negative balance to 0).
    std::string ToJson() const;
    static UserData FromJson(const std::string& text, LoadReport* report = nullptr);

    // Brings every value into the range above; the names of the members that changed.
    std::vector<std::string> ClampToRange();
    bool InRange() const;

    bool operator==(const UserData&) const = default;
};

}  // namespace lt
