#pragma once
// Resource paths to prefab builders, text assets and clips. (Stub: filled in by the resources work.)
namespace engine {
class World;
class ResourceCatalogue {
public:
    explicit ResourceCatalogue(World& world);
    ~ResourceCatalogue();
    // Frame phase 1: completes finished asynchronous requests on the main thread.
    void Poll();
private:
    World& world_;
};
}  // namespace engine
