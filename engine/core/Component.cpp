/*
 * Forwards a component's questions to its owning object and links a behaviour's enabled flag,
 * coroutines and messages to the rest of the engine. SetEnabled shares enabledNotified_ with the
 * activation code in GameObject, so an OnEnable is not repeated until an OnDisable has undone it,
 * whichever side caused the change.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Prefabs may be built on a loader thread.
std::atomic<uint64_t> gNextInstanceId{1};
}  // namespace

// Relaxed order is enough, because only the uniqueness of the number matters.
Component::Component() : instanceId_(gNextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
bool Component::CompareTag(const std::string& tag) const {
    return owner_->CompareTag(tag);
}

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject& go = gameObject();
    // The new flag is already stored, so an inactive or not yet awoken behaviour has it read
    // through IsEnabledSelf when its object is activated.
    if (!go.activeInHierarchy() || !awoken_) return;
    if (e && !enabledNotified_) {
        // Marked before the hook runs, so an OnEnable that disables its own behaviour still gets
        // its OnDisable.
        enabledNotified_ = true;
        go.world().RegisterBehaviour(this);
        OnEnable();
    } else if (!e && enabledNotified_) {
        enabledNotified_ = false;
        go.world().UnregisterBehaviour(this);
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return gameObject().world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    gameObject().world().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    gameObject().world().routines().StopAll(this);
}

void Behaviour::RegisterMessage(const std::string& name, MessageHandler handler) {
    // Each name has one handler; registering it again replaces the former one.
    messages_[name] = std::move(handler);
}

bool Behaviour::HandleMessage(const std::string& name, const MessageArg& arg) {
    auto it = messages_.find(name);
    if (it == messages_.end()) return false;
    auto fn = it->second;  // the handler may re-register itself
    fn(arg);
    return true;
}

}  // namespace engine
