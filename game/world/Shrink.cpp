/*
 * Answers the Growth message by growing its own transform to full scale over half a second.
 */
#include "game/world/Shrink.h"

#include "engine/core/GameObject.h"
#include "game/world/AnimationObjectManager.h"

namespace lt {

void Shrink::Awake() {
    RegisterMessage("Growth", [this](const engine::MessageArg&) { Growth(); });
}

void Shrink::Growth() {
    AnimationObjectManager::Growth(transform(), {1, 1, 1}, 0.5f);
}

}  // namespace lt
