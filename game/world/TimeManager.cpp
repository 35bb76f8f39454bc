/*
 * Steers the global time scale: DoSlowMotion drops it once, and Update eases it back to 1 frame by
 * frame. Photo mode holds it at 0 instead, and leaving that mode recovers the same way.
 */
#include "game/world/TimeManager.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/world/Player.h"

namespace lt {

TimeManager* TimeManager::Instance = nullptr;

void TimeManager::Awake() {
    Instance = this;
}

void TimeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TimeManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isPhotoMode()) {
        engine::Time::SetTimeScale(0);
        return;
    }
    // Unscaled time, since scaled time stands still at 0 and would never recover. From 0.05 to
    // full speed takes 0.95 × 2 = 1.9 real seconds.
    float s = engine::Time::timeScale() + (1.0f / slowdownLenght) * engine::Time::unscaledDeltaTime();
    engine::Time::SetTimeScale(engine::math::Clamp01(s));
}

void TimeManager::DoSlowMotion() {
    engine::Time::SetTimeScale(slowdownFactor);
    if (Player* thrower = links::Thrower()) thrower->StartParticle();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayChargeSound();
}

}  // namespace lt
