/*
 * Drops the time scale for slow motion and lets Update raise it back towards normal speed a little
 * each frame, or hold it at 0 in photo mode.
 */
#include "game/core/TimeManager.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"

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
    if (gm && gm->isPhotoMode) {
        engine::Time::SetTimeScale(0);
        return;
    }
    // Unscaled time keeps the recovery steady in real seconds: with slowdownLenght at 2, a tenth
    // of a second adds 0.05.
    float s = engine::Time::timeScale() + (1.0f / slowdownLenght) * engine::Time::unscaledDeltaTime();
    engine::Time::SetTimeScale(engine::math::Clamp01(s));
}

void TimeManager::DoSlowMotion() {
    engine::Time::SetTimeScale(slowdownFactor);
    // The thrower's slow-motion effect and the charge sound join when those components exist.
    if (GameManager* gm = GameManager::Instance()) gm->OnSlowMotionStarted();
}

}  // namespace lt
