#include "engine/ui/EventSystem.h"
namespace engine {
EventSystem::EventSystem(World& world) : world_(world) { (void)world_; }
void EventSystem::Process(Input&) {}
}  // namespace engine
