/*
 * Moves queued events into per-frame lists when BeginFrame runs. The queries read those lists, so
 * their answers hold until the next BeginFrame, apart from keys taken by ConsumeKey.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    pointer_.assign(queuedPointer_.begin(), queuedPointer_.end());
    queuedPointer_.clear();
    keys_.assign(queuedKeys_.begin(), queuedKeys_.end());
    queuedKeys_.clear();
    // Events apply in arrival order: a Down and Up in one frame leave pointerHeld_ false, though
    // anyPointerDown still reports the press.
    for (auto& e : pointer_) {
        pointerPosition_ = e.position;
        if (e.type == PointerEvent::Type::Down) pointerHeld_ = true;
        if (e.type == PointerEvent::Type::Up) pointerHeld_ = false;
    }
}

bool Input::GetKeyDown(Key k) const {
    return std::find(keys_.begin(), keys_.end(), k) != keys_.end();
}

bool Input::ConsumeKey(Key k) {
    auto it = std::find(keys_.begin(), keys_.end(), k);
    if (it == keys_.end()) return false;
    keys_.erase(it);
    return true;
}

bool Input::anyPointerDown() const {
    return std::any_of(pointer_.begin(), pointer_.end(),
                       [](const PointerEvent& e) { return e.type == PointerEvent::Type::Down; });
}

}  // namespace engine
