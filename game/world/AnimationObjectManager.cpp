/*
 * Scales an object's active children in or out with two chained tweens each, the second started
 * from the completion of the first. All children run side by side, and the first one alone reports
 * the end for the group. The callbacks hold Refs and test them, so a child destroyed midway simply
 * drops out.
 */
#include "game/world/AnimationObjectManager.h"

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace lt {

using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {
// Switching on leaves the bodies with no constraints at all, whatever they had before.
void SetPhysics(GameObject& c, bool on) {
    for (auto* rb : c.GetComponentsInChildren<engine::Rigidbody>(true))
        rb->SetConstraints(on ? engine::RigidbodyConstraints::None : engine::RigidbodyConstraints::FreezeAll);
    for (auto* col : c.GetComponentsInChildren<engine::Collider>(true))
        col->SetEnabled(on);
}

// The list is a copy, so callers do not depend on the child list staying unchanged while they
// work.
std::vector<Ref<GameObject>> ActiveChildren(engine::Transform& t) {
    std::vector<Ref<GameObject>> out;
    for (auto& ch : t.gameObject().children())
        if (ch->activeSelf()) out.emplace_back(ch.get());
    return out;
}
}  // namespace

void AnimationObjectManager::Growth(engine::Transform& transform, const Vector3& targetSize, float duration,
                                    std::function<void()> onComplete) {
    transform.gameObject().SetActive(true);
    // Every child's callbacks share this one function object, so it outlives the call without
    // being copied for each child.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    bool first = true;
    for (auto& ref : ActiveChildren(transform)) {
        GameObject* c = ref.get();
        c->SetActive(true);
        c->transform().SetLocalScale({0, 0, 0});
        SetPhysics(*c, false);
        const bool isFirst = first;
        first = false;
        // With a target of 1 and a duration of 0.2, a child reaches 1.15 after 0.2 and settles at
        // 1 after 0.4.
        Tween::Scale(c, targetSize + Vector3(OVERSHOOT), duration)
            .SetOnComplete([ref, targetSize, duration, done, isFirst] {
                GameObject* g = ref.get();
                if (!g) return;
                Tween::Scale(g, targetSize, duration).SetOnComplete([ref, done, isFirst] {
                    if (GameObject* h = ref.get()) SetPhysics(*h, true);
                    if (isFirst && *done) (*done)();
                });
            });
    }
}

// If there is no active child, no tween starts, so neither onComplete nor the hiding happens.
void AnimationObjectManager::Shrinked(engine::Transform& transform, float duration,
                                      std::function<void()> onComplete) {
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    Ref<GameObject> owner(&transform.gameObject());
    bool first = true;
    for (auto& ref : ActiveChildren(transform)) {
        GameObject* c = ref.get();
        const Vector3 s = c->transform().localScale();
        for (auto* col : c->GetComponentsInChildren<engine::Collider>(true))
            col->SetEnabled(false);
        const bool isFirst = first;
        first = false;
        Tween::Scale(c, s + Vector3(OVERSHOOT), duration * 0.5f)
            .SetOnComplete([ref, duration, done, isFirst, owner] {
                GameObject* g = ref.get();
                if (!g) return;
                Tween::Scale(g, {0, 0, 0}, duration).SetOnComplete([done, isFirst, owner] {
                    if (!isFirst) return;
                    if (*done) (*done)();
                    // Only the parent is deactivated, after onComplete has run. The children stay
                    // active in themselves at zero scale with colliders off, so a later Growth
                    // still finds them and restores both.
                    if (GameObject* o = owner.get()) o->SetActive(false);
                });
            });
    }
}

}  // namespace lt
