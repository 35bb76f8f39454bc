/*
 * Registers two named messages in Awake and answers them by stopping the boost of the current
 * ball, if there is one, or by deactivating its own object.
 */
#include "game/world/AutoFalse.h"

#include "engine/core/GameObject.h"
#include "game/ball/Ball.h"
#include "game/core/SceneLinks.h"

namespace lt {

void AutoFalse::Awake() {
    RegisterMessage("StopBoosting", [this](const engine::MessageArg&) { StopBoosting(); });
    RegisterMessage("SetFalse", [this](const engine::MessageArg&) { SetFalse(); });
}

void AutoFalse::StopBoosting() {
    if (Ball* b = links::TheBall()) b->StopBoost();
}

void AutoFalse::SetFalse() {
    gameObject().SetActive(false);
}

}  // namespace lt
