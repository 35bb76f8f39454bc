/*
 * Plays the states of a controller on a game object. Advance is the frame step: it takes a
 * parameter transition if one is due, moves the clip time, samples the curves, fires the events
 * passed, and follows the state's exit into the next state with the time left over. Callbacks run
 * in the middle of that step and may play another state, swap the controller or disable the
 * animator. Each such state change raises serial_, and the step compares it with an earlier copy
 * to notice that its state is no longer current.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Transitions chained within one frame (zero-length states, events playing states).
constexpr int kMaxSegmentsPerFrame = 16;
// A looping clip far shorter than a frame fires the events of at most this many loops.
constexpr long long kMaxLoopsPerFrame = 1000;

const std::string kNoState;

double Length(const AnimationClip* clip) {
    return clip ? static_cast<double>(clip->length()) : 0.0;
}
// A clip without length cannot wrap, as the loop arithmetic would divide by zero, so it counts as
// not looping.
bool Loops(const AnimationClip* clip) {
    return clip && clip->loop() && clip->length() > 0.0f;
}

}  // namespace

// ---- state and parameters ----

int64_t Animator::FrameNow() const {
    return gameObject().world().time.frameCount;
}

// Dropping boundClip_ forces new bindings at the next sample. serial_ is raised here as well as in
// Enter, so a running Advance notices the swap even when the new controller has no default state.
// Triggers and bools carry over.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    boundClip_ = nullptr;
    if (controller_) {
        const int d = controller_->defaultState();
        if (d >= 0) Enter(d, 0.0);
    }
    ++serial_;
}

// Only records the new state; the pose changes at the next Sample. playFrame_ holds time still for
// the rest of this frame, startInclusive_ lets an event exactly at clipTime fire, and serial_
// changes even when the same state is entered again.
void Animator::Enter(int state, double clipTime) {
    state_ = state;
    time_ = clipTime;
    playFrame_ = FrameNow();
    startInclusive_ = true;
    ++serial_;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator on '" + gameObject().name() + "': Play('" + stateName +
                     "') without a controller");
        return;
    }
    const int idx = controller_->FindState(stateName);
    if (idx < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': no state '" + stateName + "'");
        return;
    }
    const AnimationClip* clip = controller_->GetState(idx)->clip.get();
    // 1 is one clip length. For a 2 s clip, 2.25 starts a looping state at 4.5 s, while a state
    // that does not loop is held to its end at 2 s.
    double nt = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    if (!Loops(clip)) nt = std::min(nt, 1.0);
    Enter(idx, nt * Length(clip));
}

const std::string& Animator::GetCurrentStateName() const {
    const AnimatorState* s = controller_ ? controller_->GetState(state_) : nullptr;
    return s ? s->name : kNoState;
}

bool Animator::IsPlaying(const std::string& stateName) const {
    return state_ >= 0 && GetCurrentStateName() == stateName;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = controller_ ? controller_->GetState(state_) : nullptr;
    if (!s) return 0.0f;
    const double len = Length(s->clip.get());
    // Goes past 1 on a looping clip: 4.5 s into a 2 s clip is 2.25. A state without length reports
    // 1, as if finished.
    return len > 0.0 ? static_cast<float>(time_ / len) : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* s = controller_ ? controller_->GetState(state_) : nullptr;
    if (!s) return info;
    info.name = s->name;
    info.normalizedTime = normalizedTime();
    info.length = static_cast<float>(Length(s->clip.get()));
    info.speed = s->speed;
    info.loop = Loops(s->clip.get());
    return info;
}

// Triggers are a set, so setting one twice before it is taken counts once. It stays set until a
// transition takes it or ResetTrigger removes it.
void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}
void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Takes at most one transition per call: the first match in the controller's order wins.
void Animator::TakeParameterTransitions() {
    const std::string current = GetCurrentStateName();
    for (const auto& tr : controller_->transitions()) {
        const bool any = tr.from == AnimatorController::ANY_STATE;
        if (!any && tr.from != current) continue;
        if (tr.kind == AnimatorTransition::Kind::Trigger) {
            if (!triggers_.count(tr.parameter)) continue;
            // From any state, a trigger does not restart the state already playing, and it stays
            // set. A transition that names the current state as its source may restart it.
            if (any && tr.to == current) continue;
        } else {
            // A bool keeps its value, so without the test on the current state a transition to
            // itself would restart the state every frame. A bool that was never set reads as
            // false.
            if (GetBool(tr.parameter) != tr.value || tr.to == current) continue;
        }
        const int to = controller_->FindState(tr.to);
        if (to < 0) {
            WarnOnce("transition:" + tr.to, "Animator on '" + gameObject().name() +
                                                "': transition to missing state '" + tr.to + "'");
            continue;
        }
        // Used up only once the target state is found; a transition to a missing state leaves the
        // trigger set.
        if (tr.kind == AnimatorTransition::Kind::Trigger) triggers_.erase(tr.parameter);
        Enter(to, 0.0);
        return;
    }
}

// ---- life ----

void Animator::OnEnable() {
    if (!registered_) {
        gameObject().world().animators().Register(this);
        registered_ = true;
    }
    // A state from before a disable is kept, so the animator resumes where it stopped; the default
    // is entered only when there is none.
    if (state_ < 0 && controller_) {
        const int d = controller_->defaultState();
        if (d >= 0) Enter(d, 0.0);
    }
}

void Animator::OnDisable() {
    if (registered_) {
        gameObject().world().animators().Unregister(this);
        registered_ = false;
    }
}

void Animator::OnDestroy() {
    // Does nothing if OnDisable has already run, since registered_ is then false.
    OnDisable();
}

bool Animator::Alive() const {
    return !IsDestroyed() && isActiveAndEnabled();
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
    // The same problem can turn up on every frame, so each key is logged once per animator.
    if (warned_.insert(key).second) Log::Warning(message);
}

// ---- binding and sampling ----

void Animator::Rebind() {
    // The next Sample then looks up every path and property again, which is needed when objects
    // below this one were added or renamed.
    boundClip_ = nullptr;
}

GameObject* Animator::Resolve(const std::string& path, const AnimationClip& clip) {
    GameObject* g = path.empty() ? &gameObject() : gameObject().Find(path);
    if (!g)
        WarnOnce("path:" + clip.name() + ":" + path, "Animator on '" + gameObject().name() + "': clip '" +
                                                         clip.name() + "' keys missing object '" + path +
                                                         "'");
    return g;
}

// Each list gets one entry per curve in the clip's order, with a null target where the path was
// not found, because Sample pairs curves and targets by index.
void Animator::Bind(const AnimationClip& clip) {
    boundClip_ = &clip;
    vectorTargets_.clear();
    activeTargets_.clear();
    floatTargets_.clear();
    for (auto& c : clip.vectorCurves())
        vectorTargets_.emplace_back(Resolve(c.path, clip));
    for (auto& c : clip.activeCurves())
        activeTargets_.emplace_back(Resolve(c.path, clip));
    for (auto& c : clip.floatCurves()) {
        FloatBinding b{Resolve(c.path, clip), AnimationProperty::Find(c.property)};
        if (!b.applier)
            WarnOnce("property:" + c.property, "Animator on '" + gameObject().name() + "': clip '" +
                                                   clip.name() + "' keys unknown property '" + c.property +
                                                   "'");
        floatTargets_.push_back(std::move(b));
    }
}

void Animator::Sample(const AnimationClip& clip, double clipTime) {
    // The size checks catch a clip that gained curves after it was bound, which would otherwise
    // index past the target lists.
    if (boundClip_ != &clip || vectorTargets_.size() != clip.vectorCurves().size() ||
        activeTargets_.size() != clip.activeCurves().size() ||
        floatTargets_.size() != clip.floatCurves().size())
        Bind(clip);
    const double len = Length(&clip);
    double t = clipTime;
    if (Loops(&clip)) {
        // time_ keeps growing over the loops, so it is wrapped here: 4.5 s in a 2 s clip samples
        // 0.5 s, and exactly 4 s samples the start.
        t = std::fmod(clipTime, len);
        if (t < 0.0) t += len;
    } else {
        t = std::clamp(clipTime, 0.0, len);
    }
    const float ft = static_cast<float>(t);

    const auto& vc = clip.vectorCurves();
    for (size_t i = 0; i < vc.size(); ++i) {
        GameObject* g = vectorTargets_[i].get();
        if (!g || vc[i].keys.empty()) continue;
        const Vector3 v = AnimationClip::Evaluate(vc[i].keys, ft);
        switch (vc[i].channel) {
            case AnimationClip::Channel::LocalPosition:
                g->transform().SetLocalPosition(v);
                break;
            case AnimationClip::Channel::LocalEulerAngles:
                g->transform().SetLocalEulerAngles(v);
                break;
            case AnimationClip::Channel::LocalScale:
                g->transform().SetLocalScale(v);
                break;
        }
    }
    const auto& fc = clip.floatCurves();
    for (size_t i = 0; i < fc.size(); ++i) {
        auto& b = floatTargets_[i];
        GameObject* g = b.target.get();
        if (!g || !b.applier || fc[i].keys.empty()) continue;
        if (!b.applier(*g, AnimationClip::Evaluate(fc[i].keys, ft)))
            WarnOnce("apply:" + fc[i].property + ":" + fc[i].path,
                     "Animator on '" + gameObject().name() + "': object '" + fc[i].path + "' has no '" +
                         fc[i].property + "' to animate");
    }
    // Active flags last: switching an object may run its OnEnable/OnDisable.
    const auto& ac = clip.activeCurves();
    for (size_t i = 0; i < ac.size(); ++i) {
        GameObject* g = activeTargets_[i].get();
        if (!g || ac[i].keys.empty()) continue;
        g->SetActive(AnimationClip::Evaluate(ac[i].keys, ft));
    }
}

// ---- events ----

bool Animator::Fire(const AnimationEvent& e) {
    // Taken before the call so that a receiver that plays a state, even the same one, is noticed.
    // A missing receiver only warns, and the remaining events still fire.
    const uint64_t serial = serial_;
    if (!gameObject().SendMessage(e.functionName, e.arg))
        WarnOnce("event:" + e.functionName,
                 "Animator on '" + gameObject().name() + "': no receiver for event '" + e.functionName + "'");
    return Alive() && serial_ == serial;
}

// Fires the events between clip times from and to (from excluded unless inclusive);
// false when an event stopped this animator or played another state.
bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool inclusive) {
    const auto& events = clip.events();
    if (events.empty()) return true;
    const double len = Length(&clip);
    // The start is left out and the end included, so an event on a frame boundary fires once: one
    // at 0.42 fires in the step from 0.40 to 0.42 and not in the next. The first step of a state
    // includes its start, or events at 0 would be lost.
    auto inWindow = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
    if (!Loops(&clip)) {
        for (const auto& e : events)
            if (inWindow(std::min<double>(e.time, len)) && !Fire(e)) return false;
        return true;
    }
    // The clip end of one loop and the start of the next are the same instant: the
    // end's events come first.
    long long first = static_cast<long long>(std::floor(from / len));
    const long long last = static_cast<long long>(std::floor(to / len));
    // Skips the oldest loops when one step covers too many.
    first = std::max(first, last - kMaxLoopsPerFrame);
    for (long long k = first; k <= last; ++k) {
        // Events are placed on the unwrapped time line. With a 1 s clip and a step from 0.9 to
        // 2.1, an event at 0.5 fires once, at 1.5, and one at 0.95 fires at 0.95 and 1.95.
        const double base = static_cast<double>(k) * len;
        for (const auto& e : events)
            if (inWindow(base + std::min<double>(e.time, len)) && !Fire(e)) return false;
    }
    return true;
}

// ---- the frame step ----

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!controller_ || !Alive()) return;
    if (state_ < 0) {
        const int d = controller_->defaultState();
        if (d < 0) return;
        Enter(d, 0.0);
    }
    // Comes before the time step, so a state entered here shows its start in this same frame.
    TakeParameterTransitions();

    float rate = std::isfinite(speed) ? speed : 0.0f;
    if (rate < 0.0f) {
        WarnOnce("speed", "Animator on '" + gameObject().name() + "': negative speed plays as 0");
        rate = 0.0f;
    }
    const float dt = updateMode == UpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    // A state entered this frame shows its start; time runs from the next frame on.
    double remaining = playFrame_ == FrameNow() ? 0.0 : static_cast<double>(dt) * rate;

    // Each pass plays one state, and remaining is the time not yet spent. The limit ends a ring of
    // zero-length states that would otherwise never leave this frame; time still left is then
    // dropped.
    for (int segment = 0; segment < kMaxSegmentsPerFrame; ++segment) {
        const std::shared_ptr<const AnimatorController> ctl = controller_;  // an event may swap it
        const AnimatorState* st = ctl ? ctl->GetState(state_) : nullptr;
        if (!st) return;
        const std::shared_ptr<const AnimationClip> clip = st->clip;
        const double len = Length(clip.get());
        const bool loop = Loops(clip.get());
        const double stateRate = std::isfinite(st->speed) ? std::max(0.0f, st->speed) : 0.0;

        const double from = time_;
        double to = from + remaining * stateRate;
        if (!loop) to = std::min(to, len);
        double used = remaining;
        bool exit = false;
        if (!st->next.empty()) {
            double exitAt = static_cast<double>(st->exitTime) * len;
            // exitTime is in clip lengths. Time stops at the end of a clip that does not loop, so
            // a later exit would never be reached; a looping 2 s clip with exitTime 2.5 leaves at
            // 5 s.
            if (!loop) exitAt = std::min(exitAt, len);
            if (to >= exitAt) {
                exit = true;
                // A state started beyond its exit leaves at once, without time running backwards.
                to = std::max(from, exitAt);
                // Turns clip time back into frame time. At state speed 2, going from 0.8 to an
                // exit at 1.0 uses 0.1 of a remaining 0.3, and the next state gets 0.2. A stopped
                // state uses none, which also avoids dividing by zero.
                used = stateRate > 0.0 ? std::min(remaining, (to - from) / stateRate) : 0.0;
            }
        }
        // Stored before any callback runs, so that a Play from an event is not overwritten
        // afterwards.
        time_ = to;
        remaining -= used;

        const uint64_t serial = serial_;
        const bool inclusive = startInclusive_;
        // Cleared before the events fire, because an event that enters a state sets it again for
        // that state.
        startInclusive_ = false;
        if (clip) {
            Sample(*clip, time_);
            // An active curve may just have switched off this object or a parent; its events then
            // do not fire.
            if (!Alive()) return;
            if (!FireEvents(*clip, from, to, inclusive)) {
                if (!Alive()) return;
                if (serial_ != serial) {
                    remaining = 0.0;  // played from an event: the new state starts now
                    continue;
                }
            }
        }
        // Sampling can change the state too, through an OnEnable or a property applier, and
        // without an event to report it the change is noticed here.
        if (serial_ != serial) {
            remaining = 0.0;
            continue;
        }
        if (!exit) return;
        const int next = ctl->FindState(st->next);
        // The state then stays at its exit point, and later frames come back to this same check.
        if (next < 0) {
            WarnOnce("next:" + st->next, "Animator on '" + gameObject().name() + "': state '" + st->name +
                                             "' leads to missing state '" + st->next + "'");
            return;
        }
        // The time left over carries into the next pass, so a chain of states does not lose part
        // of a frame at each change.
        Enter(next, 0.0);
    }
}

}  // namespace engine
