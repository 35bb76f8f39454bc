/*
 * Runs the life cycle of a node's components and searches its subtree. Attaching a component or
 * changing the active flag leads to Awake and OnEnable, or to OnDisable, unless a build scope is
 * open; then the object is only queued with the world. The hooks may change the tree while it is
 * being walked, so the walks use copied lists and test the state again after the calls.
 */
#include "engine/core/GameObject.h"

#include <sstream>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // A child kept alive by another shared pointer must not point back to a destroyed parent.
    for (auto& ch : children_)
        ch->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    // The owner is set first, because Awake may already ask for gameObject() or transform().
    c->owner_ = this;
    components_.push_back(c);
    if (world_.buildDepth_ > 0) {
        world_.builtDuringScope_.push_back(this);
        return;
    }
    if (!activeInHierarchy()) return;
    Component& comp = *c;
    if (!comp.awoken_) {
        comp.awoken_ = true;
        comp.Awake();
    }
    // Awake may have switched the object off, disabled or destroyed the component, or caused
    // OnEnable to be delivered already, so everything is tested afresh.
    if (activeInHierarchy() && comp.IsEnabledSelf() && !comp.enabledNotified_ && !comp.IsPendingDestroy()) {
        comp.enabledNotified_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(&comp)) world_.RegisterBehaviour(b);
        comp.OnEnable();
    }
}

void GameObject::RefreshActivation() {
    if (world_.buildDepth_ > 0) {
        world_.builtDuringScope_.push_back(this);
        return;
    }
    if (activeInHierarchy())
        DeliverEnable();
    else
        DeliverDisable();
}

void GameObject::DeliverEnable() {
    if (!activeInHierarchy() || IsDestroyed()) return;
    // Snapshot: Awake may add components or children.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->IsPendingDestroy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // A hook that deactivates the object has already run DeliverDisable from within; going on
        // would enable components of an inactive object.
        if (!activeInHierarchy()) return;
        if (c->IsEnabledSelf() && !c->enabledNotified_) {
            c->enabledNotified_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) world_.RegisterBehaviour(b);
            c->OnEnable();
        }
        if (!activeInHierarchy()) return;
    }
    auto kids = children_;
    // A hook may have moved or deactivated a child since the copy was made.
    for (auto& ch : kids)
        if (ch->activeSelf_ && ch->parent_ == this) ch->DeliverEnable();
}

void GameObject::DeliverDisable() {
    auto comps = components_;
    for (auto& c : comps) {
        // Stops routines even where OnEnable is not outstanding, since a behaviour disabled on its
        // own may still have some.
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) world_.routines().StopAll(b);
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) world_.UnregisterBehaviour(b);
            c->OnDisable();
        }
    }
    auto kids = children_;
    for (auto& ch : kids)
        if (ch->parent_ == this) ch->DeliverDisable();
}

// Empty parts are skipped, so "/A//B" finds the same as "A/B". The search follows the first match
// at each level and does not back up to try a sibling of the same name.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->IsPendingDestroy()) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    // Still being at the start means that the path held no names.
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

// An object pending destruction is not returned itself, but its descendants are still searched.
GameObject* GameObject::FindDeep(const std::string& name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name && !ch->IsPendingDestroy()) return ch.get();
        if (auto* g = ch->FindDeep(name)) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::SendMessage(const std::string& name, const MessageArg& arg) {
    bool handled = false;
    auto comps = components_;
    // HandleMessage stands left of the ||, so later behaviours get the message even after one has
    // handled it.
    for (auto& c : comps)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsPendingDestroy())
            handled = b->HandleMessage(name, arg) || handled;
    return handled;
}

}  // namespace engine
