#pragma once
// Base of everything the scene owns: a name, a destroyed mark and a weak self.
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the object has actually been torn down (end of frame after Destroy).
    bool IsDestroyed() const { return destroyed_; }
    // True from the Destroy call on.
    bool IsPendingDestroy() const { return pendingDestroy_; }
    std::weak_ptr<const void> WeakSelf() const { return std::weak_ptr<const void>(weak_from_this()); }

  protected:
    Object() = default;

  private:
    friend class World;
    friend class GameObject;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace engine
