/*
 * Turns a resource path into a live object over several physics steps and hands it to a callback.
 * The public overloads differ only in the arguments they fill in before passing everything to one
 * coroutine, which owns its strings and callback because it outlives the call that started it.
 */
#include "game/content/PreLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace lt::OurUtil {

using engine::Routine;

namespace {
// One body for the four forms; the parent is held weakly across the physics steps.
Routine LoadInto(std::string path, std::string name, PreLoader::Act act, engine::Transform* parent,
                 bool setActive, bool waitMore) {
    // The raw parent pointer is not used after the first wait. Once the parent is destroyed the
    // reference reads null, just as if none had been given, so wantsParent remembers which case it
    // was.
    engine::Ref<engine::GameObject> parentObj = parent ? &parent->gameObject() : nullptr;
    const bool wantsParent = parent != nullptr;
    auto& world = engine::World::Current();
    auto request = world.resources().LoadAsync(path + name);
    while (!request->isDone())
        co_await engine::WaitForFixedUpdate();

    engine::GameObject* instance = nullptr;
    if (auto prefab = request->assetAs<engine::Prefab>()) {
        engine::GameObject* p = parentObj.get();
        // A parent that went away meanwhile leaves nowhere sensible to put the object.
        if (!wantsParent || p)
            instance = world.resources().Instantiate(*prefab, p ? &p->transform() : nullptr);
    }
    engine::Ref<engine::GameObject> held = instance;
    // The new object can be destroyed during this extra step, hence the second weak reference.
    if (waitMore) co_await engine::WaitForFixedUpdate();

    if (auto* obj = held.get()) {
        obj->SetActive(setActive);
        if (act) act(obj);
    } else {
        // Also reached when the parent or the instance died while waiting. The callback still
        // runs, with null, so a caller waiting for it can go on.
        engine::Log::Warning("This Path: " + path + name + " may not be found, therefore return null");
        if (act) act(nullptr);
    }
}
}  // namespace

Routine PreLoader::Load(std::string path, std::string name, Act act, engine::Transform* parent,
                        bool setActive) {
    return LoadInto(std::move(path), std::move(name), std::move(act), parent, setActive, false);
}

Routine PreLoader::Load(std::string path, std::string name, Act act, engine::Transform* parent,
                        bool setActive, bool waitMore) {
    return LoadInto(std::move(path), std::move(name), std::move(act), parent, setActive, waitMore);
}

Routine PreLoader::Load(std::string path, std::string name, Act act, bool setActive, bool waitMore) {
    return LoadInto(std::move(path), std::move(name), std::move(act), nullptr, setActive, waitMore);
}

Routine PreLoader::Load(std::string path, std::string name, Act act, bool setActive) {
    return LoadInto(std::move(path), std::move(name), std::move(act), nullptr, setActive, false);
}

}  // namespace lt::OurUtil
