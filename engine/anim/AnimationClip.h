#pragma once
// A clip: keyed curves on the animator's object or on descendants by relative path
// ("" is the object itself, "Arm/Hand" a grandchild), plus events at clip times.
// Authored in code, builder style:
//
//   AnimationClip("Dravin_Main|Pass", 1.0f)
//       .Position("Arm", {{0, {0, 1, 0}}, {0.5f, {0, 2, 0}}})
//       .Rotation("Arm", {{0, {0, 0, 0}}, {0.5f, {90, 0, 0}}})
//       .Active("Ball", {{0, true}, {0.42f, false}})
//       .Float("Panel", "alpha", {{0, 0.0f}, {0.25f, 1.0f}})
//       .Event(0.42f, "Release");
//
// Values between keys are linear (the active flag steps); before the first key the
// first value holds, after the last key the last. A clip is shared by the
// controllers that use it and should not change once it is played.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// Calls GameObject::SendMessage(functionName, arg) on the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MessageArg arg;
};

class AnimationClip {
  public:
    enum class Channel { LocalPosition, LocalEulerAngles, LocalScale };

    struct VectorCurve {
        std::string path;
        Channel channel = Channel::LocalPosition;
        std::vector<Keyframe<Vector3>> keys;
    };
    struct FloatCurve {
        std::string path;
        std::string property;  // an AnimationProperty name
        std::vector<Keyframe<float>> keys;
    };
    struct ActiveCurve {
        std::string path;
        std::vector<Keyframe<bool>> keys;
    };

    AnimationClip() = default;
    // A length of 0 or less (or not finite) becomes the time of the last key or event.
    explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

    AnimationClip& Position(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& Rotation(const std::string& path, std::vector<Keyframe<Vector3>> eulerKeys);
    AnimationClip& Scale(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& Active(const std::string& path, std::vector<Keyframe<bool>> keys);
    AnimationClip& Float(const std::string& path, const std::string& property,
                         std::vector<Keyframe<float>> keys);
    // Event times are clamped into [0, length]; an event at the length fires at the clip end.
    AnimationClip& Event(float time, std::string functionName, MessageArg arg = {});
    AnimationClip& Loop(bool loop = true);

    const std::string& name() const { return name_; }
    float length() const;
    bool loop() const { return loop_; }
    // Sorted by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return events_; }
    const std::vector<VectorCurve>& vectorCurves() const { return vectorCurves_; }
    const std::vector<FloatCurve>& floatCurves() const { return floatCurves_; }
    const std::vector<ActiveCurve>& activeCurves() const { return activeCurves_; }

    static Vector3 Evaluate(const std::vector<Keyframe<Vector3>>& keys, float time);
    static float Evaluate(const std::vector<Keyframe<float>>& keys, float time);
    static bool Evaluate(const std::vector<Keyframe<bool>>& keys, float time);

  private:
    AnimationClip& AddVector(const std::string& path, Channel channel, std::vector<Keyframe<Vector3>> keys);
    float EndOfContent() const;

    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<VectorCurve> vectorCurves_;
    std::vector<FloatCurve> floatCurves_;
    std::vector<ActiveCurve> activeCurves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
