#pragma once
// The seasonal dress: reads "raw_data/in_game_events" once at boot and, when the event in force
// is Christmas, points the panel, tile, marker and bird folders at their snow twins (sounds and
// effects stay as they are). The skin shop reads currentEvent and the row sprites.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/content/InGameEvents.h"
#include "game/core/SingletonComponent.h"

namespace lt {

class EventManager : public SingletonComponent<EventManager> {
  public:
    enum class EVENT : int32_t { NONE = 0, CHRISTMAS = 1 };

    static constexpr const char* EVENT_FILE = "raw_data/in_game_events";
    static constexpr const char* ENVIRONMENT_PATH_SNOW = "Prefabs/Environment/Snow/";
    static constexpr const char* UI_PATH_SNOW = "Prefabs/UI/Snow/";
    static constexpr const char* PATH_BOOSTING_SNOW = "Prefabs/Environment/Snow/BoostingBirdParents";

    EVENT currentEvent = EVENT::NONE;
    std::optional<InGameEvent> currEvent;
    // The seasonal artwork of the skin rows (sprite names).
    std::string selectedSkin = "UI/Skins/RowSnowSelected";
    std::string notSelectedSkin = "UI/Skins/RowSnow";
    bool initDone = false;

    // Starts the boot routine: one physics step, then the file is read and the folders set.
    void Init();
    // The record in force: the last entry of the list; nothing (and "no event loaded" in the
    // debug log) when the list is empty or its last entry is absent. currentEvent follows it.
    std::optional<InGameEvent> GetCurrentInGameEvent(const std::vector<std::optional<InGameEvent>>& list);
    void SetUIEvent();
    void SetEnviEvent();
    EVENT GetCurrentEvent() const;
    // Reads an event file's text and sets the folders from it (the routine's body).
    void Apply(const std::string& text);
    bool IsChristmas() const { return currentEvent == EVENT::CHRISTMAS; }

  private:
    engine::Routine _Init();
    bool SelectedIsChristmas() const {
        return currEvent && currEvent->type == static_cast<int32_t>(EVENT::CHRISTMAS);
    }
};

}  // namespace lt
