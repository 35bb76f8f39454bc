#pragma once
// Coins for the time away: 500 for each hour of the absence's hour component (whole days are not
// counted), from two hours on, shown in the bonus-reward panel at start-up. The amount stays due
// ("offlinerewarddue") until COLLECT pays it: a quit or a crash with the panel open loses nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SingletonComponent.h"

namespace lt {

class OfflineReward : public SingletonComponent<OfflineReward> {
  public:
    static constexpr const char* SAVED_OFFLINE_TIME = "savedofflinetime";
    // Coins shown in the panel and not yet collected.
    static constexpr const char* REWARD_DUE = "offlinerewarddue";
    static constexpr int COINS_PER_HOUR = 500;

    // Once at start-up: adds this absence's coins to what is still due, stores both with the time
    // (one commit) and shows the panel when anything is due.
    void CheckReward();
    // What the panel's COLLECT pays: the coins, and the debt gone, in one commit.
    static void Collect(int coins);
    // Stores the current local time (ticks) under "savedofflinetime".
    void ClearReward();
    void OnApplicationQuit() override { ClearReward(); }

    // The hours beyond the whole days between two times, negative when `now` is earlier.
    [[nodiscard]] static int HoursComponent(int64_t savedTicks, int64_t nowTicks);
    // The coins an absence pays: 0 below two hours.
    [[nodiscard]] static int RewardFor(int64_t savedTicks, int64_t nowTicks);
    // The stored time; nothing when absent or not a whole number.
    [[nodiscard]] static std::optional<int64_t> SavedTime();
};

// The bonus-reward panel: the amount and the collect button.
class BonusReward : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> anim;  // "Enter", "Exit"
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> claim;
    int money = 0;

    static constexpr float EXIT_SECONDS = 0.5f;

    void Start() override;
    void SetText(int value);
    void Claim();

  private:
    engine::Routine Leave();
    bool claimed_ = false;
};

}  // namespace lt
