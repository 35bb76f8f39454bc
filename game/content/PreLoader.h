#pragma once
// Asynchronous creation of one instance of a stored object, delivered to a callback.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace lt::OurUtil {

class PreLoader {
  public:
    using Act = std::function<void(engine::GameObject*)>;
    // Loads path + name, polling once per physics step, and instantiates it under parent.
    static engine::Routine Load(std::string path, std::string name, Act act, engine::Transform* parent,
                                bool setActive);
    static engine::Routine Load(std::string path, std::string name, Act act, engine::Transform* parent,
                                bool setActive, bool waitMore);
    static engine::Routine Load(std::string path, std::string name, Act act, bool setActive, bool waitMore);
    static engine::Routine Load(std::string path, std::string name, Act act, bool setActive);
    template <class T>
    static T* Get(engine::GameObject* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }
};

}  // namespace lt::OurUtil
