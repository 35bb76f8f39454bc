#pragma once
// Named float channels that animation clips can key on any object. Modules the
// animator must not know (the UI, say) register theirs:
//
//   AnimationProperty::Register("alpha", [](GameObject& go, float v) {
//       if (auto* g = go.GetComponent<CanvasGroup>()) { g->alpha = v; return true; }
//       return false;
//   });
//
// The applier looks the component up on each call, so no pointer is kept that could dangle.
// Built in: localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class AnimationProperty {
  public:
    // Writes the value on the object; false when the object has nothing to write it to.
    using Applier = std::function<bool(GameObject&, float)>;

    // Registering a name again replaces its applier.
    static void Register(const std::string& name, Applier applier);
    static bool IsRegistered(const std::string& name);
    // The applier for a name, or an empty function.
    static Applier Find(const std::string& name);
};

}  // namespace engine
