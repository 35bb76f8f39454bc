#pragma once
// Builders of the reward panels (the rewards popup with its three tabs and row templates, the
// in-game toast, the bonus reward), called by the panel catalogue with the colours of its theme.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace lt {

struct RewardsLook {
    engine::Color backdrop, card, button, accent, text;
};

// Prefab paths of the row templates the tabs copy.
inline constexpr const char* ACHIEVEMENT_ROW = "Prefabs/UI/Rewards/AchievementRow";
inline constexpr const char* DAILY_QUEST_ROW = "Prefabs/UI/Rewards/DailyQuestRow";

void BuildRewardsPopup(engine::GameObject* root, const RewardsLook& look);
void BuildInGameNotification(engine::GameObject* root, const RewardsLook& look);
void BuildBonusReward(engine::GameObject* root, const RewardsLook& look);

}  // namespace lt
