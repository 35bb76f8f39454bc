#pragma once
// The games service's own screens as the player sees them on this desktop: the leaderboard (the
// best distances posted from this device, with their dates) and the achievements (percentages
// and unlock dates). It mirrors the service's open screen each frame on a canvas in front of the
// game's (behind the ads'); the sheet behind the card takes every press, and the close control
// (or the back key, through SocialManager) closes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/GamesService.h"

namespace lt {

class SocialManager;

class GamesServiceScreen : public engine::Behaviour {
  public:
    static constexpr int ROWS = 10;
    engine::Ref<SocialManager> social;
    engine::Ref<engine::GameObject> sheet;
    engine::Ref<engine::Text> title, subtitle, empty;
    // Per row: the name (a rank and distance, an achievement), a small line under it (an
    // achievement's unlock date), and the value on the right (a date, a percentage).
    std::vector<engine::Ref<engine::Text>> rowLeft, rowDetail, rowRight;
    engine::Ref<engine::Button> close;

    void Awake() override;
    void LateUpdate() override;

    static engine::GameObject* Build(engine::World& world, SocialManager* social);

  private:
    void Fill(const platform::LocalGamesService& service, platform::GamesService::Screen screen);
    platform::GamesService::Screen shown_ = platform::GamesService::Screen::None;
};

}  // namespace lt
