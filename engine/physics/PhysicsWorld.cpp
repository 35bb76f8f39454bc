#include "engine/physics/PhysicsWorld.h"
namespace engine {
PhysicsWorld::PhysicsWorld(World& world) : world_(world) { (void)world_; }
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
}  // namespace engine
