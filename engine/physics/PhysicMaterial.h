#pragma once
// Surface values of a collider. Colliders share one by pointer, so a change made
// at run time (bounciness between throws) reaches every body at the next step.
#include <memory>
#include <string>

namespace engine {

struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    // Resistance to rolling: the lever (world units) of the torque that the normal force turns
    // against a body rolling on this surface. 0 rolls on for ever but for drag.
    float rollingFriction = 0.0f;

    PhysicMaterial() = default;
    PhysicMaterial(std::string n, float dynamic, float statical, float bounce)
        : name(std::move(n)), dynamicFriction(dynamic), staticFriction(statical), bounciness(bounce) {}

    static std::shared_ptr<PhysicMaterial> Make(float dynamicFriction, float staticFriction,
                                                float bounciness) {
        return std::make_shared<PhysicMaterial>("", dynamicFriction, staticFriction, bounciness);
    }
};

}  // namespace engine
