#pragma once
// Generic accessor of the scene managers: finds the one in the scene or makes one.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace lt {

// The type's own name without namespaces ("GameManager").
template <class T>
std::string TypeName() {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string n = (status == 0 && d) ? d : typeid(T).name();
    std::free(d);
    if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    return n;
}

template <class T>
class SingletonComponent : public engine::Behaviour {
  public:
    static T* Instance() {
        State& s = Current();
        if (s.applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> lock(*s._lock);
        if (T* t = s._instance.get()) return t;
        engine::World& world = engine::World::Current();
        auto found = world.FindObjectsOfType<T>();
        if (found.size() >= 2) {
            s._instance = found.front();
            found.front()->gameObject().dontDestroyOnLoad = true;
            return found.front();
        }
        if (found.empty()) {
            engine::GameObject* go = world.CreateGameObject("(SINGLETON) " + TypeName<T>());
            go->dontDestroyOnLoad = true;
            // The accessor is set before Awake so an Awake that asks for Instance finds itself.
            world.BeginBuild();
            T* t = go->template AddComponent<T>();
            s._instance = t;
            world.EndBuild();
            return t;
        }
        s._instance = found.front();
        return found.front();
    }
    // True once a singleton object of this type has been destroyed in the running world.
    static bool applicationIsQuitting() { return Current().applicationIsQuitting; }

    void OnDestroy() override { Current().applicationIsQuitting = true; }

  private:
    // The statics belong to one running world: a relaunch (a new world) starts them afresh.
    struct State {
        uint64_t world = 0;
        engine::Ref<T> _instance;
        std::shared_ptr<std::recursive_mutex> _lock = std::make_shared<std::recursive_mutex>();
        bool applicationIsQuitting = false;
    };
    static State& Current() {
        static State state;
        const engine::World* current = engine::World::CurrentOrNull();
        const uint64_t w = current ? current->id() : 0;
        if (state.world != w) {
            state._instance.reset();
            state.applicationIsQuitting = false;
            state.world = w;
        }
        return state;
    }
};

}  // namespace lt
