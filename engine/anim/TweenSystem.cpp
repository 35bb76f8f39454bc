/*
 * Runs the tweens of one world: creation calls fill a TweenData record and Add appends it to the
 * list, then Advance steps each record once per pass. Step waits out the delay, captures the start
 * value with Begin, writes blended values with Apply and finally runs the completion callback.
 * Handles refer weakly to the records, which the list owns. Finished and cancelled tweens are only
 * marked dead, and Sweep removes them when no pass is running, so callbacks may create and cancel
 * tweens freely during Advance.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

// One record serves every kind of tween; kind decides which of the start, end and callback fields
// are used.
struct TweenData {
    enum class Kind { Position, LocalPosition, Rotation, LocalRotation, Scale, Float, Vector, Colour, Call };
    enum class Loop { Once, Restart, PingPong };

    uint64_t id = 0;
    Kind kind = Kind::Call;
    Ref<GameObject> target;
    // Tells a tween that never had an owner from one whose owner is gone, since target is empty in
    // both cases.
    bool hasTarget = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;
    Loop loop = Loop::Once;
    // Counts single passes for Restart and round trips for PingPong.
    int loopCount = 1;  // -1: forever

    // Start and end; vectors and colours use x..w, floats use x.
    Vector4 from{0}, to{0};
    Quaternion qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    // True when the caller supplied the start value, so Begin must not overwrite it from a getter.
    bool fromGiven = false;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<void(const Vector3&)> setVector;
    std::function<Color()> getColour;
    std::function<void(const Color&)> setColour;
    std::function<void()> onComplete;

    // Time since creation with the delay included; the creation frame itself adds nothing.
    double elapsed = 0;
    int64_t bornFrame = 0;
    uint64_t bornPass = 0;  // the Advance pass it was made in, 0 when made outside one
    int generation = 0;     // how deep in a chain of callbacks made inside one pass
    // Set once the delay has passed and the start value is captured, so the capture happens only
    // once.
    bool begun = false;
    // Marks a finished, cancelled or orphaned tween; it may stay in the list until the next Sweep.
    bool dead = false;
};

}  // namespace detail

using detail::TweenData;

namespace {

// A chain of zero-length tweens each starting the next from its callback would
// otherwise never leave one frame.
constexpr int kMaxChainPerFrame = 64;

// NaN, infinite and negative times all become 0, so later sums and comparisons stay meaningful.
float SafeTime(float t) {
    return (std::isfinite(t) && t > 0.0f) ? t : 0.0f;
}

// Exact at both ends: a*(1-t) + b*t gives a at 0 and b at 1.
float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
Vector4 Mix(const Vector4& a, const Vector4& b, float t) {
    return a * (1.0f - t) + b * t;
}

Vector4 ToV4(const Vector3& v) {
    return {v.x, v.y, v.z, 0.0f};
}
Vector4 ToV4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Vector3 ToV3(const Vector4& v) {
    return {v.x, v.y, v.z};
}
Color ToColour(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Running time without the delay. Three round trips of 0.5 s take 2 * 3 * 0.5 = 3 s.
double TotalTime(const TweenData& d) {
    // Tested before the endless case, so a looping tween of zero length ends at once and Step
    // never divides by a zero duration.
    if (d.duration <= 0.0f) return 0.0;
    if (d.loopCount < 0) return std::numeric_limits<double>::infinity();
    const double cycles = d.loop == TweenData::Loop::PingPong ? 2.0 * d.loopCount : d.loopCount;
    return cycles * d.duration;
}

// The transform kinds need a live target here: their creation calls refuse null, and Step drops
// the tween if the object has gone since.
void Begin(TweenData& d) {
    GameObject* go = d.target.get();
    switch (d.kind) {
        case TweenData::Kind::Position:
            d.from = ToV4(go->transform().position());
            break;
        case TweenData::Kind::LocalPosition:
            d.from = ToV4(go->transform().localPosition());
            break;
        case TweenData::Kind::Scale:
            d.from = ToV4(go->transform().localScale());
            break;
        case TweenData::Kind::Rotation:
            d.qFrom = go->transform().rotation();
            break;
        case TweenData::Kind::LocalRotation:
            d.qFrom = go->transform().localRotation();
            break;
        case TweenData::Kind::Float:
            // Without a getter the start stays at 0.
            if (!d.fromGiven && d.getFloat) d.from.x = d.getFloat();
            break;
        case TweenData::Kind::Colour:
            if (!d.fromGiven && d.getColour) d.from = ToV4(d.getColour());
            break;
        case TweenData::Kind::Vector:
        case TweenData::Kind::Call:
            break;
    }
}

// t is the eased ratio; it may leave [0, 1] for back and elastic curves.
void Apply(TweenData& d, float t) {
    // May be null for a tween without an owner; only the transform kinds use it.
    GameObject* go = d.target.get();
    switch (d.kind) {
        case TweenData::Kind::Position:
            go->transform().SetPosition(ToV3(Mix(d.from, d.to, t)));
            break;
        case TweenData::Kind::LocalPosition:
            go->transform().SetLocalPosition(ToV3(Mix(d.from, d.to, t)));
            break;
        case TweenData::Kind::Scale:
            go->transform().SetLocalScale(ToV3(Mix(d.from, d.to, t)));
            break;
        case TweenData::Kind::Rotation:
        case TweenData::Kind::LocalRotation: {
            // glm::slerp takes the shorter arc; the ends are written as given.
            const Quaternion q = t == 0.0f ? d.qFrom : t == 1.0f ? d.qTo : glm::slerp(d.qFrom, d.qTo, t);
            if (d.kind == TweenData::Kind::Rotation)
                go->transform().SetRotation(q);
            else
                go->transform().SetLocalRotation(q);
            break;
        }
        case TweenData::Kind::Float:
            if (d.setFloat) d.setFloat(Mix(d.from.x, d.to.x, t));
            break;
        case TweenData::Kind::Vector:
            if (d.setVector) d.setVector(ToV3(Mix(d.from, d.to, t)));
            break;
        case TweenData::Kind::Colour:
            if (d.setColour) d.setColour(ToColour(Mix(d.from, d.to, t)));
            break;
        // A delayed call has no value to write; its work is done by onComplete.
        case TweenData::Kind::Call:
            break;
    }
}

}  // namespace

// ---- TweenHandle ----

TweenHandle TweenHandle::SetDelay(float seconds) {
    // If the tween is gone the lock fails and the setter does nothing. Step reads the delay on
    // each pass, so a change also affects a running tween.
    if (auto d = data_.lock()) d->delay = SafeTime(seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) {
    if (auto d = data_.lock()) d->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetOnComplete(std::function<void()> fn) {
    if (auto d = data_.lock()) d->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto d = data_.lock()) d->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle TweenHandle::SetLoopPingPong(int roundTrips) {
    if (auto d = data_.lock()) {
        d->loop = TweenData::Loop::PingPong;
        // Zero or a negative count means endless, not no loops.
        d->loopCount = roundTrips > 0 ? roundTrips : -1;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoopCount(int count) {
    if (auto d = data_.lock()) {
        // Both loop setters write the same two fields, so the last one called wins.
        d->loop = TweenData::Loop::Restart;
        d->loopCount = count > 0 ? count : -1;
    }
    return *this;
}

bool TweenHandle::IsTweening() const {
    auto d = data_.lock();
    // A dead record can still be listed while a pass runs, so existing data alone does not prove
    // the tween is active.
    return d && !d->dead;
}

void TweenHandle::Cancel(bool callOnComplete) {
    // The records belong to the system's list, so the expired test also covers a system that has
    // been destroyed and keeps system_ from being used then.
    if (data_.expired() || !system_) return;
    system_->Cancel(id_, callOnComplete);
}

// ---- TweenSystem ----

TweenSystem::TweenSystem(World& world) : world_(world) {}
TweenSystem::~TweenSystem() = default;

// Gives the record its id, owner and birth marks and appends it. Nothing is sampled yet, so the
// caller can still set delay, easing and loops on the returned handle before the tween's first
// step.
TweenHandle TweenSystem::Add(std::shared_ptr<TweenData> d, GameObject* target, float time) {
    d->id = nextId_++;
    d->duration = SafeTime(time);
    d->target = target;
    d->hasTarget = target != nullptr;
    d->bornFrame = world_.time.frameCount;
    // Marks tweens made by a callback during a pass, which Advance will still reach in that same
    // pass.
    d->bornPass = advancing_ ? pass_ : 0;
    // One deeper than the tween being stepped now, which lets Advance measure how long a chain of
    // callbacks has grown.
    d->generation = advancing_ ? generation_ + 1 : 0;
    TweenHandle h;
    h.data_ = d;
    h.system_ = this;
    h.id_ = d->id;
    tweens_.push_back(std::move(d));
    return h;
}

namespace {
std::shared_ptr<TweenData> Make(TweenData::Kind kind) {
    auto d = std::make_shared<TweenData>();
    d->kind = kind;
    return d;
}
// Used by the transform tweens, which cannot work without an object; the value and call tweens
// accept a null owner.
bool CheckTarget(GameObject* go, const char* what) {
    if (go) return true;
    Log::Warning(std::string("Tween::") + what + " without a target object: ignored");
    return false;
}
}  // namespace

TweenHandle TweenSystem::Move(GameObject* go, const Vector3& to, float time) {
    if (!CheckTarget(go, "Move")) return {};
    auto d = Make(TweenData::Kind::Position);
    d->to = ToV4(to);
    return Add(std::move(d), go, time);
}

TweenHandle TweenSystem::MoveLocal(GameObject* go, const Vector3& to, float time) {
    if (!CheckTarget(go, "MoveLocal")) return {};
    auto d = Make(TweenData::Kind::LocalPosition);
    d->to = ToV4(to);
    return Add(std::move(d), go, time);
}

TweenHandle TweenSystem::Rotate(GameObject* go, const Vector3& eulerTo, float time) {
    if (!CheckTarget(go, "Rotate")) return {};
    auto d = Make(TweenData::Kind::Rotation);
    // Converted once here, so the tween blends between two rotations and not between angles.
    d->qTo = math::Euler(eulerTo);
    return Add(std::move(d), go, time);
}

TweenHandle TweenSystem::RotateLocal(GameObject* go, const Vector3& eulerTo, float time) {
    if (!CheckTarget(go, "RotateLocal")) return {};
    auto d = Make(TweenData::Kind::LocalRotation);
    d->qTo = math::Euler(eulerTo);
    return Add(std::move(d), go, time);
}

TweenHandle TweenSystem::Scale(GameObject* go, const Vector3& to, float time) {
    if (!CheckTarget(go, "Scale")) return {};
    auto d = Make(TweenData::Kind::Scale);
    d->to = ToV4(to);
    return Add(std::move(d), go, time);
}

TweenHandle TweenSystem::Color(GameObject* owner, std::function<engine::Color()> get,
                               std::function<void(const engine::Color&)> set, const engine::Color& to,
                               float time) {
    auto d = Make(TweenData::Kind::Colour);
    d->getColour = std::move(get);
    d->setColour = std::move(set);
    d->to = ToV4(to);
    return Add(std::move(d), owner, time);
}

TweenHandle TweenSystem::Alpha(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                               float to, float time) {
    auto d = Make(TweenData::Kind::Float);
    d->getFloat = std::move(get);
    d->setFloat = std::move(set);
    // Only x is used for floats; the other components stay 0.
    d->to.x = to;
    return Add(std::move(d), owner, time);
}

TweenHandle TweenSystem::Value(GameObject* owner, float from, float to, float time,
                               std::function<void(float)> onUpdate) {
    auto d = Make(TweenData::Kind::Float);
    // Keeps Begin from looking for a getter, which this form does not have.
    d->fromGiven = true;
    d->from.x = from;
    d->to.x = to;
    d->setFloat = std::move(onUpdate);
    return Add(std::move(d), owner, time);
}

TweenHandle TweenSystem::Value(GameObject* owner, const Vector3& from, const Vector3& to, float time,
                               std::function<void(const Vector3&)> onUpdate) {
    auto d = Make(TweenData::Kind::Vector);
    d->fromGiven = true;
    d->from = ToV4(from);
    d->to = ToV4(to);
    d->setVector = std::move(onUpdate);
    return Add(std::move(d), owner, time);
}

TweenHandle TweenSystem::Value(GameObject* owner, const engine::Color& from, const engine::Color& to,
                               float time, std::function<void(const engine::Color&)> onUpdate) {
    auto d = Make(TweenData::Kind::Colour);
    d->fromGiven = true;
    d->from = ToV4(from);
    d->to = ToV4(to);
    d->setColour = std::move(onUpdate);
    return Add(std::move(d), owner, time);
}

TweenHandle TweenSystem::DelayedCall(GameObject* owner, float delay, std::function<void()> fn) {
    auto d = Make(TweenData::Kind::Call);
    // The whole wait is the delay and the duration is 0, so a 0.2 s call completes on the first
    // step where elapsed reaches 0.2.
    d->delay = SafeTime(delay);
    d->onComplete = std::move(fn);
    return Add(std::move(d), owner, 0.0f);
}

void TweenSystem::CancelWhere(const std::function<bool(const TweenData&)>& match, bool callOnComplete) {
    // Mark first, call afterwards: a callback then sees every match as cancelled,
    // and tweens it starts are not caught by this cancel.
    std::vector<std::shared_ptr<TweenData>> hit;
    for (auto& d : tweens_)
        if (!d->dead && match(*d)) {
            d->dead = true;
            // The shared pointer keeps the record alive, because a callback that cancels something
            // else can sweep the list before this one's turn.
            if (callOnComplete && d->onComplete) hit.push_back(d);
        }
    for (auto& d : hit) {
        // Runs a copy, so the callback may replace onComplete through its handle without
        // destroying the function being executed.
        auto fn = d->onComplete;
        fn();
    }
    // During a pass the removal waits for Advance, whose index loop would skip entries if the list
    // shrank under it.
    if (!advancing_) Sweep();
}

void TweenSystem::Cancel(const GameObject* target, bool callOnComplete) {
    if (!target) return;  // cancelling an object that is not there: nothing to do
    // The hasTarget test leaves tweens without an owner out of a cancel by object.
    CancelWhere([target](const TweenData& d) { return d.hasTarget && d.target.get() == target; },
                callOnComplete);
}

void TweenSystem::Cancel(uint64_t id, bool callOnComplete) {
    if (id == 0) return;
    CancelWhere([id](const TweenData& d) { return d.id == id; }, callOnComplete);
}

void TweenSystem::CancelAll(bool callOnComplete) {
    CancelWhere([](const TweenData&) { return true; }, callOnComplete);
}

bool TweenSystem::IsTweening(const GameObject* target) const {
    if (!target) return false;
    for (auto& d : tweens_)
        if (!d->dead && d->hasTarget && d->target.get() == target) return true;
    return false;
}

bool TweenSystem::IsTweening(uint64_t id) const {
    // A cancelled or finished tween may still be found here during a pass, hence the answer from
    // its dead flag.
    for (auto& d : tweens_)
        if (d->id == id) return !d->dead;
    return false;
}

size_t TweenSystem::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& d) { return !d->dead; }));
}

// Moves one tween forward and may run user code through its getter, setter or completion callback,
// so the record's state can change during the call.
void TweenSystem::Step(TweenData& d, float deltaTime, float unscaledDeltaTime) {
    if (d.hasTarget && !d.target) {
        d.dead = true;  // the object went away: drop without a word
        return;
    }
    // No time is added in the creation frame: a tween made in frame 100 without a delay shows its
    // start value there and gets its first delta in frame 101.
    if (d.bornFrame != world_.time.frameCount) d.elapsed += d.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!d.begun) {
        if (d.elapsed < d.delay) return;
        d.begun = true;
        // Captured only after the delay, so the tween starts from wherever the object has moved in
        // the meantime.
        Begin(d);
    }
    const double total = TotalTime(d);
    if (d.elapsed >= static_cast<double>(d.delay) + total) {
        // A ping-pong tween rests back at its start. The ratio is passed without easing, so the
        // final value is exact even when a long frame overshoots the end.
        Apply(d, d.loop == TweenData::Loop::PingPong ? 0.0f : 1.0f);
        if (d.dead) return;  // the setter cancelled it
        // Set before the callback, which therefore sees the tween as finished and cannot complete
        // it a second time by cancelling it.
        d.dead = true;
        if (d.onComplete) {
            auto fn = d.onComplete;  // the callback may drop the last other reference
            fn();
        }
        return;
    }
    // Elapsed can fall below the delay if SetDelay raised it after the tween had begun; the tween
    // then holds at its start.
    const double local = std::max(0.0, d.elapsed - d.delay);
    const double cycle = std::floor(local / d.duration);
    // Position within the current pass. With a duration of 0.5 and 1.7 s past the delay, cycle is
    // 3 and r is (1.7 - 1.5) / 0.5 = 0.4.
    float r = static_cast<float>((local - cycle * d.duration) / d.duration);
    // Odd passes run backwards, turning that 0.4 into 0.6. Reversing before the easing makes the
    // way back retrace the same curve.
    if (d.loop == TweenData::Loop::PingPong && std::fmod(cycle, 2.0) != 0.0) r = 1.0f - r;
    Apply(d, ApplyEase(d.ease, r));
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    ++pass_;
    // By index: callbacks may add tweens (they run in this pass, from elapsed 0).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Own reference: a callback may add tweens and reallocate the list while this record is
        // being stepped.
        std::shared_ptr<TweenData> d = tweens_[i];
        if (d->dead) continue;
        const bool madeThisPass = d->bornPass == pass_;
        // Tweens up to 64 links deep still run in this pass. Deeper ones stay in the list and run
        // in the next pass, where they no longer count as made in it.
        if (madeThisPass && d->generation > kMaxChainPerFrame) continue;
        // An older tween restarts the count at 0, so only chains created within this pass add up.
        generation_ = madeThisPass ? d->generation : 0;
        Step(*d, deltaTime, unscaledDeltaTime);
    }
    generation_ = 0;
    advancing_ = false;
    // Runs after advancing_ is cleared, once no index into the list is in use.
    Sweep();
}

// Keeps the order of the remaining tweens, so they go on being stepped in the order they were
// created.
void TweenSystem::Sweep() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& d) { return d->dead; }),
                  tweens_.end());
}

}  // namespace engine
