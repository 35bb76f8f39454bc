/*
 * Forwards each static call to the tween system of the world that is current at that moment.
 * Nothing is cached between calls and no tween state lives here. Without a world, creation returns
 * an empty handle, cancels do nothing and queries answer false.
 */
#include "engine/anim/Tween.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// Null when there is no current world, so callers have to test the result before using it.
TweenSystem* System() {
    World* w = World::CurrentOrNull();
    return w ? &w->tweens() : nullptr;
}
}  // namespace

TweenHandle Tween::Move(GameObject* go, const Vector3& to, float time) {
    auto* s = System();
    // An empty handle can still be chained: its setters find no tween data and simply return.
    return s ? s->Move(go, to, time) : TweenHandle{};
}

TweenHandle Tween::MoveLocal(GameObject* go, const Vector3& to, float time) {
    auto* s = System();
    return s ? s->MoveLocal(go, to, time) : TweenHandle{};
}

TweenHandle Tween::Rotate(GameObject* go, const Vector3& eulerTo, float time) {
    auto* s = System();
    return s ? s->Rotate(go, eulerTo, time) : TweenHandle{};
}

TweenHandle Tween::RotateLocal(GameObject* go, const Vector3& eulerTo, float time) {
    auto* s = System();
    return s ? s->RotateLocal(go, eulerTo, time) : TweenHandle{};
}

TweenHandle Tween::Scale(GameObject* go, const Vector3& to, float time) {
    auto* s = System();
    return s ? s->Scale(go, to, time) : TweenHandle{};
}

// The types are spelled engine::Color because inside Tween the plain name Color means this
// function.
TweenHandle Tween::Color(GameObject* owner, std::function<engine::Color()> get,
                         std::function<void(const engine::Color&)> set, const engine::Color& to, float time) {
    auto* s = System();
    return s ? s->Color(owner, std::move(get), std::move(set), to, time) : TweenHandle{};
}

TweenHandle Tween::Alpha(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                         float to, float time) {
    auto* s = System();
    // The getter is not called here; the system reads the start value once the delay has passed.
    return s ? s->Alpha(owner, std::move(get), std::move(set), to, time) : TweenHandle{};
}

TweenHandle Tween::Value(GameObject* owner, float from, float to, float time,
                         std::function<void(float)> onUpdate) {
    auto* s = System();
    return s ? s->Value(owner, from, to, time, std::move(onUpdate)) : TweenHandle{};
}

TweenHandle Tween::Value(GameObject* owner, const Vector3& from, const Vector3& to, float time,
                         std::function<void(const Vector3&)> onUpdate) {
    auto* s = System();
    return s ? s->Value(owner, from, to, time, std::move(onUpdate)) : TweenHandle{};
}

TweenHandle Tween::Value(GameObject* owner, const engine::Color& from, const engine::Color& to, float time,
                         std::function<void(const engine::Color&)> onUpdate) {
    auto* s = System();
    return s ? s->Value(owner, from, to, time, std::move(onUpdate)) : TweenHandle{};
}

TweenHandle Tween::DelayedCall(GameObject* owner, float delay, std::function<void()> fn) {
    auto* s = System();
    // A null owner is accepted, but then the call is not dropped with any object and can be
    // cancelled only by its handle or by CancelAll.
    return s ? s->DelayedCall(owner, delay, std::move(fn)) : TweenHandle{};
}

void Tween::Cancel(const GameObject* target, bool callOnComplete) {
    if (auto* s = System()) s->Cancel(target, callOnComplete);
}

void Tween::Cancel(const TweenHandle& tween, bool callOnComplete) {
    // Searches the current world's system by id, whereas TweenHandle::Cancel goes to the system
    // that made the tween.
    if (auto* s = System()) s->Cancel(tween.id(), callOnComplete);
}

void Tween::CancelAll(bool callOnComplete) {
    if (auto* s = System()) s->CancelAll(callOnComplete);
}

bool Tween::IsTweening(const GameObject* target) {
    auto* s = System();
    // A null target gives false, the same answer as an object without tweens.
    return s && s->IsTweening(target);
}

bool Tween::IsTweening(const TweenHandle& tween) {
    auto* s = System();
    return s && s->IsTweening(tween.id());
}

}  // namespace engine
