#pragma once
// Rigid-body world on Bullet. (Stub: filled in by the physics work.)
namespace engine {
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    // One fixed step of dt seconds, then trigger and collision callbacks.
    void Step(float dt);
private:
    World& world_;
};
}  // namespace engine
