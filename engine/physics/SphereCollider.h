#pragma once
// A sphere; its radius scales with the largest axis of the world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);

  protected:
    btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
    float Volume(const Vector3& lossyScale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
