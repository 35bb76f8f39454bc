#pragma once
// Plays an AnimatorController on its object: samples the current state's clip onto
// the object and its descendants and fires the clip's events as SendMessage calls
// on the object. Advanced by the AnimatorSystem at frame phase 5 while the
// component is enabled and its object active; disabling freezes it where it is and
// enabling again resumes from there.
//
// Timing: a state played at frame time t (Play, a transition, the default state on
// enable) shows clip time 0 in that frame; an event at clip time e fires in the first
// frame whose time is at least t + e / speed, exactly once per pass of the clip,
// in time order even when one frame passes several, and an event at the clip
// length fires when the clip reaches its end.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

class Animator : public Behaviour {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    // Multiplies every state's own speed. Below 0 counts as 0 (no reverse play).
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;

    // Enters the controller's default state at once (and drops the current state).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Starts the state from normalizedTime (0..1 of its clip; above 1 counts loops of
    // a looping clip). Playing the current state restarts it. An unknown name logs a
    // warning and the current state goes on.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // "" while no state is playing (no controller, or no default state).
    const std::string& GetCurrentStateName() const;
    // True while stateName is the current state, also once a non-looping clip rests at its end.
    bool IsPlaying(const std::string& stateName) const;
    // Clip time / clip length: grows past 1 with loops, stops at 1 at the end of a
    // non-looping clip; 1 for a state whose clip is empty.
    float normalizedTime() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    // Parameters for the controller's trigger and bool transitions. A trigger stays
    // set until a transition of the current state uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Finds the keyed objects again (after the hierarchy under the object changed).
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Frame phase 5, called by the AnimatorSystem.
    void Advance(float deltaTime, float unscaledDeltaTime);

  private:
    struct FloatBinding {
        Ref<GameObject> target;
        AnimationProperty::Applier applier;
    };

    void Enter(int state, double clipTime);
    void TakeParameterTransitions();
    void Bind(const AnimationClip& clip);
    GameObject* Resolve(const std::string& path, const AnimationClip& clip);
    void Sample(const AnimationClip& clip, double clipTime);
    bool FireEvents(const AnimationClip& clip, double from, double to, bool inclusive);
    bool Fire(const AnimationEvent& e);
    bool Alive() const;
    void WarnOnce(const std::string& key, const std::string& message);
    int64_t FrameNow() const;

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double time_ = 0;  // clip time of the current state; keeps growing across loops
    int64_t playFrame_ = -1;
    uint64_t serial_ = 0;  // bumped by every state entry, so an event can tell it was interrupted
    bool startInclusive_ = false;
    bool registered_ = false;

    std::unordered_set<std::string> triggers_;
    std::unordered_map<std::string, bool> bools_;

    const AnimationClip* boundClip_ = nullptr;
    std::vector<Ref<GameObject>> vectorTargets_;
    std::vector<Ref<GameObject>> activeTargets_;
    std::vector<FloatBinding> floatTargets_;
    std::unordered_set<std::string> warned_;
};

}  // namespace engine
