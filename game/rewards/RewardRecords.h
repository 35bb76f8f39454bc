#pragma once
// The read-only reward records (achievements, daily quests, login days), their collections as
// loaded from the database files, and the reward text "KIND;QUANTITY".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lt {

class B_Achievement {
  public:
    enum class TYPE : int32_t { NONE = 0, LOGIN, BUY_SKIN, LEVEL, DISTANCE, HIT, EAGLE, THROW };
    int32_t type = 0;
    std::string id;
    std::string name;
    int32_t value = 0;
    std::string reward;
    std::string idgp;
    std::string idgc;
};

class B_DailyQuest {
  public:
    enum class TYPE : int32_t { NONE = 0, HIT, EAGLE, THROW, UPGRADE_POWER, UPGRADE_BOUNCE, UPGRADE_MONEY };
    int32_t date = 1;
    int32_t type = 0;
    std::string id;
    std::string name;
    int32_t value = 0;
    std::string reward;
};

class B_DailyLogin {
  public:
    int32_t day = 1;
    std::string id;
    std::string name;
    std::string reward;
};

// A collection's array is absent until its file has loaded.
class B_Achievements {
  public:
    std::optional<std::vector<B_Achievement>> c;
    const B_Achievement* GetAchievementByID(const std::string& id) const;
};

class B_DailyQuests {
  public:
    std::optional<std::vector<B_DailyQuest>> c;
    const B_DailyQuest* GetDailyQuestByID(const std::string& id) const;
};

class B_DailyLogins {
  public:
    std::optional<std::vector<B_DailyLogin>> c;
    const B_DailyLogin* GetDailyLoginByID(const std::string& id) const;
};

// A reward text split at ";": the kind, then the quantity; further pieces are ignored.
struct RewardText {
    std::string kind;
    bool isGem = false;  // the kind is exactly "GEM"; any other kind pays coins
    int32_t quantity = 0;
};
// Nothing when the text holds no ";" or its quantity is not a whole number in range.
std::optional<RewardText> ParseReward(const std::string& reward);
// The row label of a quantity: "500x".
[[nodiscard]] std::string RewardLabel(int32_t quantity);
// The text without the blanks (spaces, tabs, line ends) at either end: the database's index and
// reward texts may come with CR LF or padding.
[[nodiscard]] std::string Trim(const std::string& s);

// Collection files: {"c": [record, ...]}. On any fault (not JSON, not that shape, a record
// that is not an object, a field of the wrong type) the result is nothing and error says why.
std::optional<B_Achievements> ParseAchievements(const std::string& text, std::string* error = nullptr);
std::optional<B_DailyQuests> ParseDailyQuests(const std::string& text, std::string* error = nullptr);
std::optional<B_DailyLogins> ParseDailyLogins(const std::string& text, std::string* error = nullptr);

}  // namespace lt
