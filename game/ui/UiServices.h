#pragma once
// How the panels reach the ad manager until the game-state singleton hands it over.
#include "engine/core/World.h"
#include "game/services/AdsManager.h"

namespace lt {

// The scene's ad manager, or null when the scene has none.
inline AdsManager* FindAdsManager() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindObjectOfType<AdsManager>() : nullptr;
}

}  // namespace lt
