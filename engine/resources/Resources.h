#pragma once
// Static front over the current world's ResourceCatalogue, Unity style: Resources::Load("Prefabs/UI/Result").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace engine {

class Resources {
  public:
    static bool Has(const std::string& path);
    static std::shared_ptr<Resource> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto* c = Catalogue();
        return c ? c->Load<T>(path) : nullptr;
    }
    static std::vector<std::shared_ptr<Resource>> LoadAll(const std::string& folder);
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        auto* c = Catalogue();
        return c ? c->LoadAll<T>(folder) : std::vector<std::shared_ptr<T>>{};
    }
    // Null only without a current world; otherwise a request that completes on a later Poll.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path,
                                                      ResourceRequest::Callback onDone = {});
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path,
                                                      ResourceRequest::Callback onDone = {}) {
        auto* c = Catalogue();
        return c ? c->LoadAsync<T>(path, std::move(onDone)) : nullptr;
    }
    static std::shared_ptr<ResourceRequest> ReadText(const std::string& path,
                                                     ResourceRequest::Callback onDone = {});
    static GameObject* Instantiate(const std::shared_ptr<Resource>& resource, Transform* parent = nullptr);

  private:
    // The current world's catalogue; null (with a warning) when no world exists.
    static ResourceCatalogue* Catalogue();
};

}  // namespace engine
