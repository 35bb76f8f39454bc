#pragma once
// A state machine shared by Animators: states by name, each playing a clip at its
// own speed, a default state, and a few small transitions:
//
//   auto ctl = std::make_shared<AnimatorController>();
//   ctl->AddState("Dravin_Main|Idle", idleClip)
//       .AddState("Dravin_Main|Pass", passClip)
//       .AddState("Dravin_Main|Upgrade", upgradeClip)
//       .SetDefault("Dravin_Main|Idle")
//       .AutoTransition("Dravin_Main|Upgrade", "Dravin_Main|Idle");  // when the pose ends
//
// Transitions are instant (no cross-fade). Build the controller fully before an
// Animator plays it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state that keys nothing
    float speed = 1.0f;
    // Automatic transition once the state's normalized time reaches exitTime (1: the
    // clip end; above 1 counts loops of a looping clip). Empty: none.
    std::string next;
    float exitTime = 1.0f;
};

struct AnimatorTransition {
    enum class Kind { Trigger, Bool };
    std::string from;  // "*": from any state
    std::string to;
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool value = true;
};

class AnimatorController {
  public:
    static constexpr const char* ANY_STATE = "*";

    // The first state added is the default until SetDefault says otherwise.
    // Adding a name again replaces that state.
    AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.0f);
    AnimatorController& AddState(const std::string& name, AnimationClip clip, float speed = 1.0f);
    AnimatorController& SetDefault(const std::string& name);
    AnimatorController& AutoTransition(const std::string& from, const std::string& to, float exitTime = 1.0f);
    AnimatorController& TriggerTransition(const std::string& from, const std::string& trigger,
                                          const std::string& to);
    AnimatorController& BoolTransition(const std::string& from, const std::string& parameter, bool value,
                                       const std::string& to);

    // -1 when there is no state of that name.
    int FindState(const std::string& name) const;
    const AnimatorState* GetState(int index) const;
    const AnimatorState* GetState(const std::string& name) const { return GetState(FindState(name)); }
    int defaultState() const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string default_;
};

}  // namespace engine
