#pragma once
// The driver's `dump` members for the rewards: the three tabs, the badges and the toasts
// (`rewards`), and the reminder notifications (`notifications`).
#include <nlohmann/json.hpp>

namespace app {

nlohmann::ordered_json RewardsDump();
nlohmann::ordered_json NotificationsDump();

}  // namespace app
