/*
 * Forwards static calls to the catalogue of the running world. The catalogue is looked up on each
 * call and never cached here, so a call follows whichever world is current. Without a world, each
 * call logs a warning and returns false, null or an empty list.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

namespace engine {

ResourceCatalogue* Resources::Catalogue() {
    World* w = World::CurrentOrNull();
    if (!w) {
        Log::Warning("Resources: no world is running");
        return nullptr;
    }
    return &w->resources();
}

bool Resources::Has(const std::string& path) {
    auto* c = Catalogue();
    return c && c->Has(path);
}

std::shared_ptr<Resource> Resources::Load(const std::string& path) {
    auto* c = Catalogue();
    return c ? c->Load(path) : nullptr;
}

std::vector<std::shared_ptr<Resource>> Resources::LoadAll(const std::string& folder) {
    auto* c = Catalogue();
    return c ? c->LoadAll(folder) : std::vector<std::shared_ptr<Resource>>{};
}

// Without a world the result is null and onDone is dropped without being called, so code that
// waits for the callback must check the returned request first.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path,
                                                      ResourceRequest::Callback onDone) {
    auto* c = Catalogue();
    return c ? c->LoadAsync(path, std::move(onDone)) : nullptr;
}

std::shared_ptr<ResourceRequest> Resources::ReadText(const std::string& path,
                                                     ResourceRequest::Callback onDone) {
    auto* c = Catalogue();
    return c ? c->ReadText(path, std::move(onDone)) : nullptr;
}

GameObject* Resources::Instantiate(const std::shared_ptr<Resource>& resource, Transform* parent) {
    auto* c = Catalogue();
    return c ? c->Instantiate(resource, parent) : nullptr;
}

}  // namespace engine
