/*
 * Derives world poses on demand: each read walks up the parent chain and combines local values,
 * with no cached matrix to go stale. World setters convert back through the parent, store only
 * local values and then call Touch, which stamps the change for mirrors. The hierarchy edits move
 * the owner's shared pointer between a parent's child list and the world's root list, where
 * sibling order is simply list order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Applied to a point, scale acts first, then rotation, then translation; the parent's matrix goes
// on the left, so its transform comes last.
Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4(1.0f), localScale_);
    if (const Transform* p = parent()) return p->localToWorldMatrix() * m;
    return m;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

Quaternion Transform::rotation() const {
    if (const Transform* p = parent()) return glm::normalize(p->rotation() * localRotation_);
    return localRotation_;
}

Vector3 Transform::lossyScale() const {
    // A per-axis product that ignores rotation, so it can't express the skew of a rotated child
    // under an unevenly scaled parent.
    if (const Transform* p = parent()) return p->lossyScale() * localScale_;
    return localScale_;
}

void Transform::SetPosition(const Vector3& pos) {
    if (const Transform* p = parent())
        localPosition_ = p->InverseTransformPoint(pos);
    else
        localPosition_ = pos;
    Touch();
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    if (const Transform* p = parent())
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    Touch();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not the parent's.
    localRotation_ = glm::normalize(localRotation_ * math::Euler(eulerDegrees));
    Touch();
}

// Stamps come from one shared clock, so the largest is the latest change: own stamp 5 under a
// parent moved at 9 gives 9.
uint64_t Transform::hierarchyStamp() const {
    uint64_t s = stamp_;
    for (const GameObject* g = owner_.parent_; g; g = g->parent_)
        s = std::max(s, g->transform_.stamp_);
    return s;
}

// Ancestors are counted too, so that Touch on a parent ticks the watched clock for a watched child
// below it.
void Transform::AddWatch() {
    for (Transform* t = this; t; t = t->parent())
        ++t->watched_;
}

void Transform::RemoveWatch() {
    if (watched_ == 0) return;
    for (Transform* t = this; t; t = t->parent())
        if (t->watched_ > 0) --t->watched_;
}

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_.parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == &owner_) return;  // would make a cycle
    // Read before relinking, since the world pose depends on the old parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    World& w = owner_.world();
    std::shared_ptr<GameObject> self;
    auto& from = owner_.parent_ ? owner_.parent_->children_ : w.roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == &owner_) {
            // This copy keeps the owner alive once its list entry is erased.
            self = *it;
            from.erase(it);
            break;
        }
    if (!self) return;
    // parent() is still the old one here; its chain loses the whole subtree's count, so 5 with a
    // subtree of 3 becomes 2.
    for (Transform* a = parent(); a; a = a->parent())
        a->watched_ -= watched_;
    owner_.parent_ = np;
    (np ? np->children_ : w.roots_).push_back(self);
    for (Transform* a = parent(); a; a = a->parent())
        a->watched_ += watched_;
    Touch();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // A world scale of 6 under a parent scale of 2 gives local 3; an axis where the parent is
        // 0 keeps the world value, avoiding division by zero.
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    owner_.RefreshActivation();
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = owner_.Find(path);
    return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.world().roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.world().roots_;
    // Already last (a child just made): no search through a long list.
    if (!list.empty() && list.back().get() == &owner_ && index >= static_cast<int>(list.size()) - 1) return;
    const int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = list[static_cast<size_t>(cur)];
    list.erase(list.begin() + cur);
    // Clamped after the removal, so index is the final place: moving A to 2 in A, B, C leaves B,
    // C, then appends A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

void Transform::SetAsLastSibling() {
    // Larger than any realistic list; the clamp brings it down to the end.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::ArrangeChildren(const std::function<int64_t(const GameObject&)>& key) {
    auto& list = owner_.children_;
    std::vector<std::pair<int64_t, std::shared_ptr<GameObject>>> keyed;
    keyed.reserve(list.size());
    // The key is computed once per child, before its pointer is moved out. Entries already visited
    // are null meanwhile, so `key` must not walk this child list.
    for (auto& child : list)
        keyed.emplace_back(key(*child), std::move(child));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = std::move(keyed[i].second);
}

}  // namespace engine
