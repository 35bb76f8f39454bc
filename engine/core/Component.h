#pragma once
// Components attach to GameObjects; Behaviours are the ones that run every frame.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct RoutineHandle;

class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    // Engine-side life hooks; Awake runs once the owner is first active.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Whether OnEnable/OnDisable follow this component's own enabled flag.
    virtual bool IsEnabledSelf() const { return true; }
    // Unique for the life of the process and never reused, so what is keyed by it (the
    // renderer's draw data) cannot mistake a new component for a destroyed one.
    uint64_t instanceId() const { return instanceId_; }

  protected:
    Component();

  private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    uint64_t instanceId_;
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and not yet undone
};

// Argument of an animation event or message.
struct MessageArg {
    std::string s;
    float f = 0;
    int i = 0;
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool IsEnabledSelf() const override { return enabled_; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines: refused (returns an empty handle) while the host is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Named messages, called by animation events and SendMessage.
    using MessageHandler = std::function<void(const MessageArg&)>;
    void RegisterMessage(const std::string& name, MessageHandler handler);
    bool HandleMessage(const std::string& name, const MessageArg& arg);

  private:
    friend class World;
    bool enabled_ = true;
    bool started_ = false;
    bool inUpdateList_ = false;
    size_t updateSlot_ = 0;  // where the world's update list holds it, while inUpdateList_
    size_t startSlot_ = 0;   // where the world's list of pending starts holds it, until started_
    std::unordered_map<std::string, MessageHandler> messages_;
};

}  // namespace engine
