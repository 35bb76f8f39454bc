#pragma once
// The running scene and its frame loop. One World is current at a time; the
// static fronts (Time, PlayerPrefs, Physics, Resources...) read the current one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;
class PhysicsWorld;
class TweenSystem;
class AnimatorSystem;
class EventSystem;
class Input;
class ResourceCatalogue;
class PrefStore;
class Clock;
class Random;
class Renderer;
class Screen;
class AudioSystem;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Unique for every world made in this process (a new world may reuse an old one's address).
    uint64_t id() const { return id_; }
    // Whether the caller runs on the thread that made this world, the one its frames run on
    // (not always the process's first thread: a browser's main() may run on a worker).
    bool OnWorldThread() const { return std::this_thread::get_id() == thread_; }

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* go);
    void Destroy(GameObject* go, float delaySeconds);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // First object whose path from a root matches "A/B/C"; the first name may also match at any depth.
    GameObject* Find(const std::string& path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // While a build scope is open, new components get no Awake/OnEnable; closing
    // the outermost scope delivers them, so a prefab builder can wire fields first.
    void BeginBuild();
    void EndBuild();

    // The frame loop: one frame of realDelta seconds of real time.
    void Step(float realDelta);
    // Runs frames of a fixed real duration (the headless pace).
    void RunFrames(int count, float realDelta = 1.0f / 30.0f);
    void RunSeconds(double unscaledSeconds, float realDelta = 1.0f / 30.0f);
    void SetApplicationPause(bool paused);
    void SendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // A hook run at frame phase 1 (input and platform events) before the UI sees input.
    std::function<void()> onPollEvents;

    TimeState time;
    RoutineScheduler& routines() { return *routines_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenSystem& tweens() { return *tweens_; }
    AnimatorSystem& animators() { return *animators_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    Input& input() { return *input_; }
    ResourceCatalogue& resources() { return *resources_; }
    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> store);
    Clock& clock() { return *clock_; }
    Random& random() { return *random_; }
    Renderer& renderer() { return *renderer_; }
    void SetRenderer(std::unique_ptr<Renderer> r);
    Screen& screen() { return *screen_; }
    AudioSystem& audio() { return *audio_; }
    void SetAudio(std::unique_ptr<AudioSystem> a);

    // Behaviours that receive Update and friends, in the order they were enabled.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    // Calls fn on every registered, enabled behaviour (nulls skipped).
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);

  private:
    friend class GameObject;
    friend class Transform;
    void ProcessDestroys();
    void TearDown(GameObject& go);
    void CallStarts();

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::shared_ptr<Object>> pendingDestroy_;
    struct Delayed {
        std::weak_ptr<Object> obj;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<GameObject*> builtDuringScope_;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    uint64_t id_ = 0;
    std::thread::id thread_ = std::this_thread::get_id();
    double fixedAccumulator_ = 0;
    World* previous_ = nullptr;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<ResourceCatalogue> resources_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace engine
