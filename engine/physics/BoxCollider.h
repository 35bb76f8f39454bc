#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

  protected:
    btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
    float Volume(const Vector3& lossyScale) const override;

  private:
    Vector3 size_{1};
};

}  // namespace engine
