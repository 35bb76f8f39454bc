/*
 * Keeps the object tree and offers typed access to the components in it. A node owns its
 * components and children through shared pointers, while its parent is a plain pointer back.
 * AddComponent hands each new component to Attach, which starts its life cycle, and the lookup
 * templates walk the components, the children or the parent chain with dynamic_cast. Whether a
 * node is active is worked out from its own flag and those of its ancestors.
 */
#pragma once
// A named node of the scene: tag, active flag, transform, components and children.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer = 0;
    bool dontDestroyOnLoad = false;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // On an active object outside a build scope, Awake and OnEnable run before this returns, so
    // values set through the returned pointer come too late for them. The pointer does not own the
    // component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves c empty.
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // T can be a base class or an interface as well as the exact type. The first match in list
    // order wins, and components pending destruction are passed over.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    // Looks at this object first, then goes depth first through the children. Unless
    // includeInactive is set, an inactive object ends the search of its whole branch.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to out without clearing it, which lets the recursion gather all levels in one
    // vector.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto& ch : children_)
            ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object, not at its parent, and takes no account of active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // This is the live list: copy it before running hooks in a loop, since an added component can
    // invalidate the iterators.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Child by name, or by a "/"-joined path of names.
    GameObject* Find(const std::string& path) const;
    // First descendant with that name, depth first.
    GameObject* FindDeep(const std::string& name) const;
    // "Root/Child/Leaf".
    std::string Path() const;

    // Calls the named message on every behaviour of this object; false when none handled it.
    bool SendMessage(const std::string& name, const MessageArg& arg = {});

  private:
    friend class Transform;
    friend class World;
    friend class Component;
    void Attach(std::shared_ptr<Component> c);
    void RefreshActivation();
    void DeliverEnable();
    void DeliverDisable();

    // Being a reference, it ties the object to one world for life.
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    // This node's own switch; it can be true while an inactive ancestor keeps the node inactive.
    bool activeSelf_ = true;
    // Built before the parent, component and child members below, so its constructor must not use
    // them through the owner it is given.
    Transform transform_;
    // Not owning; the parent's destructor clears it.
    GameObject* parent_ = nullptr;
    // Shared ownership lets the copied lists in the activation walks keep a component alive while
    // its hooks run.
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
};

}  // namespace engine
