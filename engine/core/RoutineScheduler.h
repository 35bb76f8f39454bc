/*
 * Pairs a record for each started routine with the scheduler that owns these records and, through
 * them, the coroutine frames. Start binds a routine to its host, and the frame loop then drives it
 * through ResumeFixed and ResumeFrame.
 */
#pragma once
// Runs the routines of every Behaviour at their frame-loop phases.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class World;

struct RoutineTask {
    uint64_t id = 0;
    Behaviour* host = nullptr;
    Ref<Behaviour> hostRef;
    Routine::Handle root;
    // The innermost routine being awaited; equal to root while no child runs.
    std::coroutine_handle<> current;
    WaitState wait;
    bool done = false;
    bool running = false;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* host);
    bool IsRunning(const RoutineHandle& handle) const;
    size_t count() const;

    // Frame phase 2, after each physics step.
    void ResumeFixed();
    // Frame phase 4.
    void ResumeFrame();
    World& world() { return world_; }

  private:
    void Resume(RoutineTask& t);
    bool Ready(const RoutineTask& t, bool fixedPhase) const;
    void Sweep();

    World& world_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    // Above 0 while a coroutine runs, which holds back sweeping in Start, Stop and StopAll.
    int resumeDepth_ = 0;
};

}  // namespace engine
