#include "game/world/AutoFalse.h"

#include "engine/core/GameObject.h"
#include "game/ball/Ball.h"
#include "game/core/GameManager.h"

namespace lt {

void AutoFalse::Awake() {
    RegisterMessage("StopBoosting", [this](const engine::MessageArg&) { StopBoosting(); });
    RegisterMessage("SetFalse", [this](const engine::MessageArg&) { SetFalse(); });
}

void AutoFalse::StopBoosting() {
    auto* gm = GameManager::Instance();
    if (Ball* b = gm ? gm->ball.get() : nullptr) b->StopBoost();
}

void AutoFalse::SetFalse() {
    gameObject().SetActive(false);
}

}  // namespace lt
