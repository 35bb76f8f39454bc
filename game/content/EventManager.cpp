#include "game/content/EventManager.h"

#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/content/ResourceManager.h"
#include "game/core/SceneLinks.h"
#include "game/core/Vessa.h"

namespace lt {

void EventManager::Init() {
    StartCoroutine(_Init());
}

engine::Routine EventManager::_Init() {
    co_await engine::WaitForFixedUpdate();
    auto text = gameObject().world().resources().Load<engine::TextAsset>(EVENT_FILE);
    // A missing file is the normal dress, as is one that cannot be read.
    if (text) Apply(text->text());
    initDone = true;
}

void EventManager::Apply(const std::string& text) {
    const auto container = ParseInGameEvents(text);
    if (!container) return;
    currEvent = GetCurrentInGameEvent(container->in_game_events);
    SetUIEvent();
    SetEnviEvent();
}

std::optional<InGameEvent> EventManager::GetCurrentInGameEvent(
    const std::vector<std::optional<InGameEvent>>& list) {
    // The last entry decides. An absent last entry selects nothing, and then no earlier entry
    // may leave the shop in a season the world is not dressed for.
    if (list.empty() || !list.back()) {
        Vessa::Log("no event loaded");
        currentEvent = EVENT::NONE;
        return std::nullopt;
    }
    currentEvent = static_cast<EVENT>(list.back()->type);
    return list.back();
}

void EventManager::SetUIEvent() {
    if (!SelectedIsChristmas()) return;
    links::UsePanelPath(UI_PATH_SNOW);
}

void EventManager::SetEnviEvent() {
    if (!SelectedIsChristmas()) return;
    if (ResourceManager* rm = ResourceManager::Instance)
        rm->UseEnvironmentPaths(ENVIRONMENT_PATH_SNOW, PATH_BOOSTING_SNOW);
}

EventManager::EVENT EventManager::GetCurrentEvent() const {
    return currEvent ? static_cast<EVENT>(currEvent->type) : EVENT::NONE;
}

}  // namespace lt
