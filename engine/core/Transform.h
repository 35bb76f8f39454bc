#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    void SetLocalEulerAngles(const Vector3& e) {
        localRotation_ = math::Euler(e);
        Touch();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }

    Vector3 forward() const { return math::Forward(rotation()); }
    Vector3 up() const { return math::Up(rotation()); }
    Vector3 right() const { return math::Right(rotation()); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    void Translate(const Vector3& d) {
        localPosition_ += d;
        Touch();
    }
    void Rotate(const Vector3& eulerDegrees);

    Transform* parent() const;
    // Re-parents the owner; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const;  // "a/b/c" below this transform
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Puts the children in the order of `key` (smaller first), keeping the order of equal keys:
    // one pass for a long list, where a move per child would cost its length each time.
    void ArrangeChildren(const std::function<int64_t(const GameObject&)>& key);

    // Rises on every change of the local pose or the parent. Mirrors of world
    // poses (physics) compare the largest stamp up the chain to skip objects
    // that did not move, without recomputing matrices.
    uint64_t changeStamp() const { return stamp_; }
    uint64_t hierarchyStamp() const;
    // A mirror watches the transforms it follows; any change to a watched one or
    // to a parent of one ticks watchedClock(), so an unchanged clock means none
    // of them moved and the mirror need not look.
    void AddWatch();
    void RemoveWatch();
    static uint64_t watchedClock() { return sWatchedClock; }

  private:
    void Touch() {
        stamp_ = ++sStampClock;
        if (watched_ > 0) ++sWatchedClock;
    }
    static inline uint64_t sStampClock = 0;
    static inline uint64_t sWatchedClock = 0;
    uint64_t stamp_ = 0;
    uint32_t watched_ = 0;  // watched transforms in this subtree, this one included
    GameObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
