#pragma once
// Tweens: time-based interpolation of transforms and of any value reached through
// a setter. Owned by the World and advanced at frame phase 5, after routines and
// before LateUpdate. Game code goes through the static front in Tween.h.
//
// Timing: a tween made at frame time t with delay s and duration d takes its start
// value when s has passed and writes its end value exactly, in the first frame whose
// time is at least t + s + d; its completion callback runs once, right after that.
// The frame it is made in counts as elapsed 0, wherever in the frame it is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class World;
class GameObject;
class TweenSystem;

namespace detail {
struct TweenData;
}

// Refers to one tween and configures it, builder style. Copies refer to the same
// tween (the setters return one, so a kept chain never dangles); once the tween has
// ended or was cancelled every call is a harmless no-op.
class TweenHandle {
  public:
    TweenHandle() = default;

    TweenHandle SetDelay(float seconds);
    TweenHandle SetEase(Ease ease);
    TweenHandle SetOnComplete(std::function<void()> fn);
    // Runs on real time, so it keeps going while the time scale is 0.
    TweenHandle SetIgnoreTimeScale(bool ignore = true);
    // There and back `roundTrips` times (0 or less: forever); ends on the start value.
    TweenHandle SetLoopPingPong(int roundTrips = -1);
    // From the start `count` times (0 or less: forever).
    TweenHandle SetLoopCount(int count);

    uint64_t id() const { return id_; }
    // True until the tween has finished or was cancelled (also while it waits on its delay).
    bool IsTweening() const;
    void Cancel(bool callOnComplete = false);
    explicit operator bool() const { return id_ != 0; }

  private:
    friend class TweenSystem;
    std::weak_ptr<detail::TweenData> data_;
    TweenSystem* system_ = nullptr;
    uint64_t id_ = 0;
};

class TweenSystem {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Transform tweens; the start value is read when the delay has passed.
    TweenHandle Move(GameObject* go, const Vector3& to, float time);
    TweenHandle MoveLocal(GameObject* go, const Vector3& to, float time);
    // Rotations go the shortest way to the Euler angles (degrees).
    TweenHandle Rotate(GameObject* go, const Vector3& eulerTo, float time);
    TweenHandle RotateLocal(GameObject* go, const Vector3& eulerTo, float time);
    TweenHandle Scale(GameObject* go, const Vector3& to, float time);

    // Colour and alpha of anything, through a getter (start value) and a setter.
    // `owner` ties the tween to an object for cancelling and destruction; it may be null.
    TweenHandle Color(GameObject* owner, std::function<engine::Color()> get,
                      std::function<void(const engine::Color&)> set, const engine::Color& to, float time);
    TweenHandle Alpha(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                      float time);

    // Value tweens: the update callback receives each frame's value.
    TweenHandle Value(GameObject* owner, float from, float to, float time,
                      std::function<void(float)> onUpdate);
    TweenHandle Value(GameObject* owner, const Vector3& from, const Vector3& to, float time,
                      std::function<void(const Vector3&)> onUpdate);
    TweenHandle Value(GameObject* owner, const engine::Color& from, const engine::Color& to, float time,
                      std::function<void(const engine::Color&)> onUpdate);
    // A call after `delay` seconds, as a tween (so it can be cancelled with its owner).
    TweenHandle DelayedCall(GameObject* owner, float delay, std::function<void()> fn);

    // Cancelling never writes an end value; with callOnComplete the completion
    // callbacks of the cancelled tweens run, after all of them are marked cancelled.
    void Cancel(const GameObject* target, bool callOnComplete = false);
    void Cancel(uint64_t id, bool callOnComplete = false);
    void CancelAll(bool callOnComplete = false);
    bool IsTweening(const GameObject* target) const;
    bool IsTweening(uint64_t id) const;
    // Tweens still running or waiting on their delay.
    size_t count() const;

    // Frame phase 5.
    void Advance(float deltaTime, float unscaledDeltaTime);

  private:
    friend class TweenHandle;
    TweenHandle Add(std::shared_ptr<detail::TweenData> d, GameObject* target, float time);
    void Step(detail::TweenData& d, float deltaTime, float unscaledDeltaTime);
    void CancelWhere(const std::function<bool(const detail::TweenData&)>& match, bool callOnComplete);
    void Sweep();

    World& world_;
    std::vector<std::shared_ptr<detail::TweenData>> tweens_;
    uint64_t nextId_ = 1;
    uint64_t pass_ = 0;
    int generation_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
