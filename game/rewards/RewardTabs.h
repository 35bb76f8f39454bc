#pragma once
// The three tabs of the rewards popup: achievements (lifetime goals), the quests of the day and
// the seven-day login calendar, each a controller over rows built from a template.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardRecords.h"

namespace lt {

class AchievementUI;
class DailyQuestUI;
class DailyLoginUI;

// What every claimable row shows: a name, the reward with its icon, the progress, the button.
struct RewardRowParts {
    engine::Ref<engine::Text> labelName, labelRewardQuantity, lableComplete;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage, iconItem;
    engine::Ref<engine::Image> progressFill;  // complete / value, full once reached
    std::string lockedSprite, canClaimedSprite, claimedSprite, coinIcon, gemIcon;
    engine::Ref<engine::GameObject> claimedIcon;

    // The three looks: the claim face lit, the locked face greyed, the claimed face greyed
    // with the tick and the button off.
    void LookClaimable();
    void LookLocked();
    void LookClaimed();
    // Name, reward and progress labels; the reward text read into kind, quantity and gem flag.
    void ShowLabels(const std::string& name, const std::string& reward, int complete, int value,
                    std::string& rewardId, int32_t& rewardQuantity, bool& isGem);
};

class ListAchievement : public engine::Behaviour, public RewardRowParts {
  public:
    B_Achievement bAchievement;
    int32_t type = 0;
    std::string id, name;
    int32_t value = 0;
    std::string reward;
    bool canClaim = false, claimed = false;
    std::string rewardId;
    int32_t rewardQuantity = 0;
    std::string idgp, idgc;
    bool isGem = false;
    // The progress last reported to the online games service, in percent.
    float reportedPercent = 0;
    engine::Ref<AchievementUI> owner;

    void Start() override;
    void SetData(const B_Achievement& achievement, bool isCanClaim, bool isClaimed, int complete);
    void SetStatusCanClaim();
    void SetStatusClaimed();
    void Claim();
};

class AchievementUI : public engine::Behaviour {
  public:
    std::vector<B_Achievement> achievements;
    std::vector<engine::Ref<ListAchievement>> achievementList;
    std::string templateAchievementList;  // the row's prefab path
    engine::Ref<engine::GameObject> parentList;
    std::vector<bool> isCanClaim, isClaimed;
    bool unclaimedRewards = false;

    void RefreshAchievement(const std::optional<std::vector<B_Achievement>>& achiev);
    void UnlockAchievement(const std::string& newAchievement, const std::string& name, bool isGem,
                           int quantity, const std::string& gpid, const std::string& gcid);
    static int GetComparasionData(int type);
};

class ListDailyQuest : public engine::Behaviour, public RewardRowParts {
  public:
    B_DailyQuest bQuest;
    int32_t day = 1, type = 0;
    std::string id, name;
    int32_t value = 0;
    std::string reward;
    bool canClaim = false, claimed = false;
    std::string rewardId;
    int32_t rewardQuantity = 0;
    bool isGem = false;
    engine::Ref<DailyQuestUI> owner;

    void Start() override;
    void SetData(const B_DailyQuest& quest, bool isCanClaim, bool isClaimed, int complete);
    void SetStatusCanClaim();
    void SetStatusClaimed();
    void Claim();
};

class DailyQuestUI : public engine::Behaviour {
  public:
    std::vector<B_DailyQuest> quest;
    std::vector<engine::Ref<ListDailyQuest>> dailyQuestList;
    std::string templateDailyQuestList;
    engine::Ref<engine::GameObject> parentList;
    std::vector<bool> isCanClaim, isClaimed;
    bool unclaimedRewards = false;
    // The calendar day (day number) the rows were built for; a new day rebuilds them.
    int64_t rowsDay = -1;

    void RefreshDailyQuest(const std::optional<std::vector<B_DailyQuest>>& quests);
    void UnlockDailyQuest(const std::string& newDailyQuest, bool isGem, int quantity);
    static int GetComparasionData(int type);
    // The claim key: the id, then today's day of the month, month and year ("q7" → "q7532025").
    static std::string ClaimKey(const std::string& id);
};

class ListDailyLogin : public engine::Behaviour {
  public:
    int32_t day = 1;
    std::string id, name, reward, rewardId;
    int32_t rewardQuantity = 0;
    bool canClaim = false, claimed = false;
    B_DailyLogin bDailyLogin;
    engine::Ref<engine::Image> rewardsIcon;
    engine::Ref<engine::Text> labelValue;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> buttonsClaim;
    engine::Ref<engine::GameObject> claimedIcon;
    std::string coinIcon, gemIcon;
    bool isGem = false;
    engine::Ref<DailyLoginUI> owner;

    void Start() override;
    void SetData(const B_DailyLogin& dailyLogin, bool canClaim, bool claimed);
    void SetStatusCanClaim();
    void SetStatusClaimed(int day);
    void Claim();
};

class DailyLoginUI : public engine::Behaviour {
  public:
    std::array<engine::Ref<ListDailyLogin>, 7> listDailyLogin;
    std::vector<B_DailyLogin> bDailyLogin;
    std::string lockedSprite, canClaimedSprite, claimedSprite;
    std::string lockedSpriteDay7, canClaimedSpriteDay7, claimedSpriteDay7;
    std::array<bool, 7> isCanClaim{}, isClaimed{};
    bool canClaim = false;
    int64_t dayTimeSpan = 0;
    bool newDayLogin = false;
    bool checkLogin = false;

    void Start() override { newDayLogin = false; }
    void RefreshDailyLogin(const std::optional<std::vector<B_DailyLogin>>& dailyLogin, bool check);
    void UnlockDailyLogin(const std::string& newDailyLogin, int day, bool isGem, int quantity);
    void CheckIsNewLogin();
};

}  // namespace lt
