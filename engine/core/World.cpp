/*
 * Runs one scene: it owns the root objects and the subsystems, moves them through a fixed order of
 * phases per frame, and takes objects down once the frame has rendered. Step makes this world
 * current while it runs, so static fronts used inside callbacks reach it. Behaviours come in
 * through RegisterBehaviour, get Start from CallStarts before their first update call, and leave
 * by having their slot nulled until ProcessDestroys packs the list. Destroy just marks and queues;
 * TearDown does the real work, from that queue, from DestroyImmediate or from the destructor.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <sstream>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World() {
    // Atomic and shared by the whole process, so worlds made on different threads still get
    // distinct ids, counting from 1.
    static std::atomic<uint64_t> nextId{1};
    id_ = nextId++;
    previous_ = gCurrent;
    gCurrent = this;
    routines_ = std::make_unique<RoutineScheduler>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    tweens_ = std::make_unique<TweenSystem>(*this);
    animators_ = std::make_unique<AnimatorSystem>();
    eventSystem_ = std::make_unique<EventSystem>(*this);
    input_ = std::make_unique<Input>();
    resources_ = std::make_unique<ResourceCatalogue>(*this);
    prefs_ = PrefStore::InMemory();
    clock_ = std::make_unique<Clock>();
    // The clock follows this world's unscaled time, so it moves when Step does and ignores
    // timeScale. Capturing this is sound because a World can be neither copied nor moved.
    clock_->elapsed = [this] { return time.unscaledTime; };
    random_ = std::make_unique<Random>(1);
    renderer_ = std::make_unique<NullRenderer>();
    screen_ = std::make_unique<Screen>();
    audio_ = std::make_unique<SilentAudioSystem>();
}

World::~World() {
    World* saved = gCurrent;
    // OnDestroy handlers run below and may use the static fronts, so this world is current during
    // its own teardown even if another one was.
    gCurrent = this;
    // Tear the scene down while every subsystem still exists.
    auto roots = roots_;
    // Walks a copy, because TearDown erases the root it is given from roots_.
    for (auto& r : roots)
        TearDown(*r);
    roots.clear();
    roots_.clear();
    pendingDestroy_.clear();
    routines_.reset();
    resources_.reset();
    physics_.reset();
    gCurrent = (saved == this) ? previous_ : saved;
}

World& World::Current() {
    LT_CRASH_COND_MSG(gCurrent == nullptr,
                      "no world is current: create a World (or MakeCurrent one) before the static fronts "
                      "(Time, Random, PlayerPrefs, Find) are used; CurrentOrNull() asks without stopping");
    return *gCurrent;
}
World* World::CurrentOrNull() {
    return gCurrent;
}
void World::MakeCurrent() {
    gCurrent = this;
}

// The store must not be null: prefs() dereferences it and no fallback is put in here.
void World::SetPrefs(std::unique_ptr<PrefStore> store) {
    prefs_ = std::move(store);
}
void World::SetRenderer(std::unique_ptr<Renderer> r) {
    // Null selects the do-nothing renderer, so renderer() has an object to return and Step can
    // render without a check.
    renderer_ = r ? std::move(r) : std::make_unique<NullRenderer>();
}
void World::SetAudio(std::unique_ptr<AudioSystem> a) {
    audio_ = a ? std::move(a) : std::make_unique<SilentAudioSystem>();
}

Random& Random::Current() {
    return World::Current().random();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_shared<GameObject>(*this, std::move(name));
    // Taken before go is moved into the owning list, which holds the reference from then on; the
    // child keeps a plain pointer back to its parent.
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(go));
    } else {
        roots_.push_back(std::move(go));
    }
    if (buildDepth_ > 0) builtDuringScope_.push_back(raw);
    return raw;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // An EndBuild without a matching BeginBuild is ignored. Scopes nest, and just the outermost
    // one goes on to wake what was built.
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Awake/OnEnable in creation order; DeliverEnable is idempotent.
    std::vector<std::weak_ptr<Object>> built;
    // Held weakly, since an Awake in the loop below may destroy objects later in the list; those
    // then fail to lock and are skipped.
    built.reserve(builtDuringScope_.size());
    for (GameObject* g : builtDuringScope_)
        built.push_back(g->weak_from_this());
    // Emptied before the callbacks run, so a build scope opened inside an Awake starts with its
    // own list.
    builtDuringScope_.clear();
    // Parents first so children see a woken parent.
    for (auto& w : built)
        if (auto s = w.lock()) {
            auto* g = static_cast<GameObject*>(s.get());
            if (!g->IsDestroyed() && !g->IsPendingDestroy()) g->RefreshActivation();
        }
}

void World::Destroy(GameObject* go) {
    if (!go || go->pendingDestroy_ || go->destroyed_) return;
    // The flag makes repeated calls harmless: the object is queued once and lives on until
    // ProcessDestroys at the end of the frame.
    go->pendingDestroy_ = true;
    pendingDestroy_.push_back(go->shared_from_this());
}

void World::Destroy(GameObject* go, float delaySeconds) {
    if (!go) return;
    if (delaySeconds <= 0) return Destroy(go);
    // The deadline is in scaled game time: a delay of 2 asked for at time 10 falls due in the
    // first frame whose time reaches 12. The weak reference does not keep alive an object that
    // goes sooner.
    delayedDestroy_.push_back({go->weak_from_this(), time.time + delaySeconds});
}

void World::Destroy(Component* c) {
    if (!c || c->pendingDestroy_ || c->destroyed_) return;
    c->pendingDestroy_ = true;
    pendingDestroy_.push_back(c->shared_from_this());
}

void World::DestroyImmediate(GameObject* go) {
    if (!go || go->destroyed_) return;
    auto keep = go->shared_from_this();
    go->pendingDestroy_ = true;
    TearDown(*go);
}

void World::TearDown(GameObject& go) {
    if (go.destroyed_) return;
    auto keep = go.shared_from_this();
    go.pendingDestroy_ = true;
    // Disabling comes first, while the whole subtree is still linked and nothing in it has had
    // OnDestroy.
    if (go.activeInHierarchy()) go.DeliverDisable();
    std::vector<GameObject*> stack{&go};
    std::vector<GameObject*> all;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        for (auto& ch : g->children_)
            stack.push_back(ch.get());
    }
    for (GameObject* g : all) {
        // A copy, because an OnDestroy may change the object's component list.
        auto comps = g->components_;
        for (auto& c : comps) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                routines_->StopAll(b);
                if (b->enabledNotified_) UnregisterBehaviour(b);
            }
            // A component that had no Awake gets no OnDestroy.
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
        }
    }
    for (GameObject* g : all)
        g->destroyed_ = true;
    // Erasing the entry drops the owner's reference; keep holds the object until this method
    // returns.
    auto& list = go.parent_ ? go.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &go) {
            list.erase(it);
            break;
        }
    go.parent_ = nullptr;
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        auto s = delayedDestroy_[i].obj.lock();
        if (!s) {
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        } else if (time.time >= delayedDestroy_[i].at) {
            Destroy(static_cast<GameObject*>(s.get()));
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // An OnDestroy may queue more objects, so batches are taken until none are left. An object
    // queued along with its parent is harmless: TearDown returns at once when it is already
    // destroyed.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : batch) {
            if (auto* g = dynamic_cast<GameObject*>(o.get())) {
                TearDown(*g);
            } else if (auto* c = dynamic_cast<Component*>(o.get())) {
                if (c->destroyed_) continue;
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    routines_->StopAll(b);
                    if (b->enabledNotified_) UnregisterBehaviour(b);
                }
                if (c->enabledNotified_) {
                    c->enabledNotified_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
                c->destroyed_ = true;
                if (c->owner_) {
                    auto& v = c->owner_->components_;
                    // The batch entry still owns c, so it outlives its removal from the owner's
                    // list.
                    v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }),
                            v.end());
                }
            }
        }
    }
    // Compact the behaviour list, keeping order.
    if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        // Slots must match positions again, or UnregisterBehaviour would miss its entry: after [A,
        // null, C] becomes [A, C], C's slot goes from 2 to 1.
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->updateSlot_ = i;
    }
}

GameObject* World::Find(const std::string& path) const {
    std::string first = path, rest;
    if (auto p = path.find('/'); p != std::string::npos) {
        // "Panel/Row/Icon" splits into first "Panel" and rest "Row/Icon"; without a slash rest
        // stays empty and descend returns the object itself.
        first = path.substr(0, p);
        rest = path.substr(p + 1);
    }
    // Each later name is a child, or failing that the first descendant of that name, so a
    // path may skip the layout groups between a panel and its widgets.
    auto descend = [&](GameObject* g) -> GameObject* {
        std::stringstream ss(rest);
        std::string part;
        while (g && std::getline(ss, part, '/')) {
            if (part.empty()) continue;
            GameObject* next = g->Find(part);
            g = next ? next : g->FindDeep(part);
        }
        return g;
    };
    for (auto& r : roots_)
        if (r->name() == first && !r->IsPendingDestroy())
            if (auto* g = descend(r.get())) return g;
    // Then any object of that name at any depth (a canvas child, say).
    std::vector<GameObject*> stack;
    // Pushed in reverse, so popping visits roots and children in their listed order, parents
    // before children.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->name() == first && !g->IsPendingDestroy())
            if (auto* found = descend(g)) return found;
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

void World::RegisterBehaviour(Behaviour* b) {
    if (b->inUpdateList_) return;
    b->inUpdateList_ = true;
    b->updateSlot_ = behaviours_.size();
    behaviours_.push_back(b);
    if (!b->started_) {
        // CallStarts moves the pending list away, so this slot may go stale; UnregisterBehaviour
        // therefore checks that the entry is still b before nulling it.
        b->startSlot_ = pendingStart_.size();
        pendingStart_.push_back(b);
    }
}

void World::UnregisterBehaviour(Behaviour* b) {
    if (!b->inUpdateList_) return;
    b->inUpdateList_ = false;
    // By its slot, not by a search: a long list torn down at once would cost its square.
    if (b->updateSlot_ < behaviours_.size() && behaviours_[b->updateSlot_] == b)
        behaviours_[b->updateSlot_] = nullptr;
    if (!b->started_ && b->startSlot_ < pendingStart_.size() && pendingStart_[b->startSlot_] == b)
        pendingStart_[b->startSlot_] = nullptr;
}

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    // The count is fixed up front: behaviours registered by fn wait for the next pass. Indexing
    // stays valid if the vector grows meanwhile.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_) fn(*b);
    }
}

void World::CallStarts() {
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : list) {
            if (!b || b->started_ || !b->inUpdateList_) continue;
            // Set before the call, so a Start that disables and enables its own behaviour does not
            // queue a second Start.
            b->started_ = true;
            b->Start();
        }
    }
}

void World::Step(float realDelta) {
    World* saved = gCurrent;
    gCurrent = this;
    // Written as a negated test so that NaN becomes 0 as well as negative values.
    if (!(realDelta > 0)) realDelta = 0;
    ++time.frameCount;
    // A long stall (a debugger, a dragged window) counts as one maximum frame on both clocks,
    // so real-time and game-time waits stay in step and physics does not try to catch up.
    const float frame = std::min(realDelta, time.maximumDeltaTime);
    time.unscaledDeltaTime = frame;
    time.unscaledTime += frame;
    time.deltaTime = frame * time.timeScale;
    time.time += time.deltaTime;

    // 1. input and platform events
    input_->BeginFrame();
    if (onPollEvents) onPollEvents();
    resources_->Poll();
    eventSystem_->Process(*input_);

    // 2. physics steps
    CallStarts();
    // Unspent game time carries over. With a fixed step of 0.02 and frames of 1/30 s, three frames
    // run 1, 2 and 2 steps, leaving about 0.0133, 0.0067 and 0. The 1e-9 absorbs rounding when the
    // sum should equal a whole step.
    fixedAccumulator_ += time.deltaTime;
    const double fd = time.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= fd) {
        fixedAccumulator_ -= fd;
        time.inFixedTimeStep = true;
        ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        physics_->Step(time.fixedDeltaTime);
        ++time.fixedStepCount;
        time.fixedTime += fd;
        time.inFixedTimeStep = false;
        routines_->ResumeFixed();
        CallStarts();
    }

    // 3. Update
    CallStarts();
    // A behaviour enabled from here on has no Start until the next frame, so it misses this
    // frame's LateUpdate too.
    ForEachBehaviour([](Behaviour& b) { b.Update(); });
    // 4. routines waiting for a frame or for seconds
    routines_->ResumeFrame();
    // 5. tweens and animators
    tweens_->Advance(time.deltaTime, time.unscaledDeltaTime);
    animators_->Advance(time.deltaTime, time.unscaledDeltaTime);
    // 6. LateUpdate
    ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
    // 7. render
    renderer_->Render(*this);
    ProcessDestroys();
    gCurrent = saved ? saved : this;
}

void World::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Step(realDelta);
}

void World::RunSeconds(double unscaledSeconds, float realDelta) {
    // The 1e-9 keeps rounding from adding a frame at the end. realDelta must be positive: with 0
    // the time stands still and just a quit request ends the loop.
    const double end = time.unscaledTime + unscaledSeconds - 1e-9;
    while (time.unscaledTime < end && !quitRequested_)
        Step(realDelta);
}

void World::SetApplicationPause(bool paused) {
    ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine
