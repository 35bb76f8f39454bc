/*
 * Stateless entry points for starting, cancelling and querying tweens. Creation calls return a
 * handle, through which delay, easing, loops and the completion callback are set afterwards.
 */
#pragma once
// The static tween front the game code uses, over World::Current().tweens():
//
//   Tween::Move(go, {0, 2, 0}, 0.5f).SetDelay(0.2f).SetEase(Ease::OutBack).SetOnComplete([] { ... });
//   Tween::Value(go, 0.0f, 1.0f, 0.3f, [img](float a) { img->SetAlpha(a); }).SetIgnoreTimeScale(true);
//   Tween::Cancel(go);
//
// With no current world every call is a no-op that returns an empty handle.
#include <functional>

#include "engine/anim/TweenSystem.h"

namespace engine {

class Tween {
  public:
    // The start position is read when the tween begins, after its delay, not at this call. A null
    // object logs a warning and yields an empty handle.
    static TweenHandle Move(GameObject* go, const Vector3& to, float time);
    static TweenHandle MoveLocal(GameObject* go, const Vector3& to, float time);
    // The angles become a single target rotation reached along the shorter arc, so a full extra
    // turn is not shown.
    static TweenHandle Rotate(GameObject* go, const Vector3& eulerTo, float time);
    static TweenHandle RotateLocal(GameObject* go, const Vector3& eulerTo, float time);
    static TweenHandle Scale(GameObject* go, const Vector3& to, float time);
    static TweenHandle Color(GameObject* owner, std::function<engine::Color()> get,
                             std::function<void(const engine::Color&)> set, const engine::Color& to,
                             float time);
    static TweenHandle Alpha(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                             float to, float time);
    // Values passed to onUpdate can leave the from..to range with back and elastic easing.
    static TweenHandle Value(GameObject* owner, float from, float to, float time,
                             std::function<void(float)> onUpdate);
    static TweenHandle Value(GameObject* owner, const Vector3& from, const Vector3& to, float time,
                             std::function<void(const Vector3&)> onUpdate);
    static TweenHandle Value(GameObject* owner, const engine::Color& from, const engine::Color& to,
                             float time, std::function<void(const engine::Color&)> onUpdate);
    // fn is stored as the completion callback, so calling SetOnComplete on the returned handle
    // replaces it.
    static TweenHandle DelayedCall(GameObject* owner, float delay, std::function<void()> fn);

    // Cancelling leaves the value where it is, even when callOnComplete runs the callback.
    static void Cancel(const GameObject* target, bool callOnComplete = false);
    static void Cancel(const TweenHandle& tween, bool callOnComplete = false);
    static void CancelAll(bool callOnComplete = false);
    // Also true while the tween is still waiting out its delay.
    static bool IsTweening(const GameObject* target);
    static bool IsTweening(const TweenHandle& tween);
};

}  // namespace engine
