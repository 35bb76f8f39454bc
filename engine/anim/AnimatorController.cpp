/*
 * Builds and looks up the table of states and transitions that animators play from. States sit in
 * a vector and are found by a linear name search, whose index GetState then takes. Trigger and
 * bool transitions go into a separate list in the order added, while an automatic transition is
 * stored on its source state, so that state must be added first.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddState(const std::string& name,
                                                 std::shared_ptr<const AnimationClip> clip, float speed) {
    // NaN or infinite speed falls back to 1; zero and negative speeds are kept as given.
    if (!std::isfinite(speed)) speed = 1.0f;
    AnimatorState s{name, std::move(clip), speed, {}, 1.0f};
    const int existing = FindState(name);
    if (existing >= 0) {
        // Replacing a state keeps its index and its automatic transition; only the clip and speed
        // change.
        s.next = states_[static_cast<size_t>(existing)].next;
        s.exitTime = states_[static_cast<size_t>(existing)].exitTime;
        states_[static_cast<size_t>(existing)] = std::move(s);
    } else {
        states_.push_back(std::move(s));
    }
    if (default_.empty()) default_ = name;
    return *this;
}

AnimatorController& AnimatorController::AddState(const std::string& name, AnimationClip clip, float speed) {
    return AddState(name, std::make_shared<const AnimationClip>(std::move(clip)), speed);
}

AnimatorController& AnimatorController::SetDefault(const std::string& name) {
    // The name is stored even after the warning, so a state added under it later becomes the
    // default. Until then defaultState() returns -1.
    if (FindState(name) < 0) Log::Warning("animator controller: default state '" + name + "' does not exist");
    default_ = name;
    return *this;
}

AnimatorController& AnimatorController::AutoTransition(const std::string& from, const std::string& to,
                                                       float exitTime) {
    const int i = FindState(from);
    if (i < 0) {
        Log::Warning("animator controller: no state '" + from + "' to leave for '" + to + "'");
        return *this;
    }
    auto& s = states_[static_cast<size_t>(i)];
    s.next = to;
    // A NaN, infinite, zero or negative exit time becomes 0, so -0.5 is stored as 0.
    s.exitTime = std::isfinite(exitTime) && exitTime > 0.0f ? exitTime : 0.0f;
    return *this;
}

AnimatorController& AnimatorController::TriggerTransition(const std::string& from, const std::string& trigger,
                                                          const std::string& to) {
    // Neither state name is checked here, so transitions may be declared before their states.
    transitions_.push_back({from, to, AnimatorTransition::Kind::Trigger, trigger, true});
    return *this;
}

AnimatorController& AnimatorController::BoolTransition(const std::string& from, const std::string& parameter,
                                                       bool value, const std::string& to) {
    transitions_.push_back({from, to, AnimatorTransition::Kind::Bool, parameter, value});
    return *this;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorState* AnimatorController::GetState(int index) const {
    if (index < 0 || index >= static_cast<int>(states_.size())) return nullptr;
    return &states_[static_cast<size_t>(index)];
}

int AnimatorController::defaultState() const {
    return FindState(default_);
}

}  // namespace engine
