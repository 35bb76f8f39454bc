/*
 * Builds clips from keyed curves and timed events, and works out a curve's value at a clip time.
 * The builder calls sort keys and events as they store them, and the binary search in KeyBefore
 * relies on that order. The static Evaluate overloads do not sort, so keys handed to them directly
 * must already be in time order. Curves and events can also decide how long the clip is, when no
 * usable length was given.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    // Stable, so two keys at the same time keep their authored order and make a jump: with 1 then
    // 2 both keyed at 0.5, the curve runs up to 1 and is 2 from 0.5 on.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// Index of the last key at or before time, or -1 when time is before the first key.
template <class T>
long KeyBefore(const std::vector<Keyframe<T>>& keys, float time) {
    // Finds the first key later than time, then steps back one. With keys at 0, 0.5 and 1, time
    // 0.5 gives index 1 and time 2 gives index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, auto& k) { return t < k.time; });
    return static_cast<long>(it - keys.begin()) - 1;
}

template <class T>
T Linear(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) return T{};
    const long i = KeyBefore(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<long>(keys.size())) return keys.back().value;
    const auto& a = keys[static_cast<size_t>(i)];
    const auto& b = keys[static_cast<size_t>(i + 1)];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float t = (time - a.time) / span;
    // Keys of 10 at 0 and 20 at 0.5, read at 0.125: t is 0.25 and the result 12.5.
    return a.value * (1.0f - t) + b.value * t;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f), loop_(loop) {}

AnimationClip& AnimationClip::AddVector(const std::string& path, Channel channel,
                                        std::vector<Keyframe<Vector3>> keys) {
    SortKeys(keys);
    vectorCurves_.push_back({path, channel, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Position(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    return AddVector(path, Channel::LocalPosition, std::move(keys));
}

AnimationClip& AnimationClip::Rotation(const std::string& path, std::vector<Keyframe<Vector3>> eulerKeys) {
    return AddVector(path, Channel::LocalEulerAngles, std::move(eulerKeys));
}

AnimationClip& AnimationClip::Scale(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    return AddVector(path, Channel::LocalScale, std::move(keys));
}

AnimationClip& AnimationClip::Active(const std::string& path, std::vector<Keyframe<bool>> keys) {
    SortKeys(keys);
    activeCurves_.push_back({path, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Float(const std::string& path, const std::string& property,
                                    std::vector<Keyframe<float>> keys) {
    SortKeys(keys);
    floatCurves_.push_back({path, property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, MessageArg arg) {
    if (!std::isfinite(time)) time = 0.0f;
    // Only a given length limits the event. Without one, a late event makes the clip longer
    // instead.
    if (length_ > 0.0f && time > length_) {
        Log::Warning("clip '" + name_ + "': event '" + functionName +
                     "' after the clip end moved to the end");
        time = length_;
    }
    events_.push_back({std::max(0.0f, time), std::move(functionName), std::move(arg)});
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::Loop(bool loop) {
    loop_ = loop;
    return *this;
}

// The lists are sorted, so the last entry of each is enough.
float AnimationClip::EndOfContent() const {
    float end = 0.0f;
    for (auto& c : vectorCurves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (auto& c : floatCurves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (auto& c : activeCurves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}

// Worked out on each call when no length was given, so it follows every curve or event added; a
// clip with no keys and no events has length 0.
float AnimationClip::length() const {
    return length_ > 0.0f ? length_ : EndOfContent();
}

Vector3 AnimationClip::Evaluate(const std::vector<Keyframe<Vector3>>& keys, float time) {
    return Linear(keys, time);
}

float AnimationClip::Evaluate(const std::vector<Keyframe<float>>& keys, float time) {
    return Linear(keys, time);
}

bool AnimationClip::Evaluate(const std::vector<Keyframe<bool>>& keys, float time) {
    if (keys.empty()) return false;
    const long i = KeyBefore(keys, time);
    // KeyBefore gives -1 ahead of the first key, raised to 0 so that the first value holds. With
    // true at 0 and false at 0.42, 0.41 reads true and 0.42 reads false.
    return keys[static_cast<size_t>(std::max(0L, i))].value;
}

}  // namespace engine
