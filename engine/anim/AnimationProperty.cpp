/*
 * Keeps one table for the whole program, from property name to the function that writes a float to
 * an object. The transform channels are there from the first use, and Register adds to or changes
 * the same table. Access is not locked.
 */
#include "engine/anim/AnimationProperty.h"

#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

using Map = std::unordered_map<std::string, AnimationProperty::Applier>;

// The setter takes a whole vector, so the current one is read, one axis replaced and the result
// written back; the other two axes keep their values.
template <class Get, class Set>
AnimationProperty::Applier Component(Get get, Set set, int axis) {
    return [get, set, axis](GameObject& go, float v) {
        Transform& t = go.transform();
        Vector3 value = (t.*get)();
        value[axis] = v;
        (t.*set)(value);
        return true;
    };
}

Map& Registry() {
    static Map map = [] {
        Map m;
        const char* axes[] = {"x", "y", "z"};
        for (int a = 0; a < 3; ++a) {
            const std::string s = std::string(".") + axes[a];
            m["localPosition" + s] = Component(&Transform::localPosition, &Transform::SetLocalPosition, a);
            m["localEulerAngles" + s] =
                Component(&Transform::localEulerAngles, &Transform::SetLocalEulerAngles, a);
            m["localScale" + s] = Component(&Transform::localScale, &Transform::SetLocalScale, a);
        }
        return m;
    }();
    return map;
}

}  // namespace

void AnimationProperty::Register(const std::string& name, Applier applier) {
    // An empty applier removes the name, built-in ones included.
    if (!applier) {
        Registry().erase(name);
        return;
    }
    Registry()[name] = std::move(applier);
}

bool AnimationProperty::IsRegistered(const std::string& name) {
    return Registry().count(name) != 0;
}

// Returns a copy, so a caller that keeps it does not see a later Register until it looks the name
// up again.
AnimationProperty::Applier AnimationProperty::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? Applier{} : it->second;
}

}  // namespace engine
