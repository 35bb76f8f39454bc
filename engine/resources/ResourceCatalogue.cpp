#include "engine/resources/ResourceCatalogue.h"
namespace engine {
ResourceCatalogue::ResourceCatalogue(World& world) : world_(world) { (void)world_; }
ResourceCatalogue::~ResourceCatalogue() = default;
void ResourceCatalogue::Poll() {}
}  // namespace engine
