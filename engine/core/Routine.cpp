/*
 * Runs coroutines cooperatively: a task owns its root coroutine and keeps a handle to the
 * innermost one, which is the one resumed. Start runs a routine up to its first wait; a wait
 * writes a WaitState and hands control back to Resume, and ResumeFixed or ResumeFrame later picks
 * the tasks that Ready accepts. Awaiting another routine moves the current handle down to the
 * child, and the child's end moves it back up. Stopping only sets done; Sweep frees the frame once
 * the task is no longer running.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

// A waiting parent continues at once in the same resume, with no frame in between. If the task is
// already done, control returns to the scheduler instead, so a parent does not go on after its
// child was stopped or threw.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.task) {
        if (p.task->done || !p.continuation) return std::noop_coroutine();
        p.task->current = p.continuation;
    }
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // Ends the whole task, not just this routine: the final awaiter sees done and leaves the
    // awaiting parents suspended.
    if (task) task->done = true;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.continuation = parent;
    cp.task = parent.promise().task;
    // Later waits suspend the child, so the next Resume must enter there and not at the parent.
    if (cp.task) cp.task->current = child;
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    // Drops the predicate and times of the previous wait, as each Fill sets only the fields its
    // kind needs.
    t->wait = WaitState{};
    Fill(t->wait);
}

namespace {
TimeState& Now() {
    return World::Current().time;
}
}  // namespace

// At time 10 in frame 50, a wait of 0.5 gives until 10.5 and afterFrame 50; even a wait of 0 lasts
// until frame 51.
void WaitForSeconds::Fill(WaitState& w) const {
    w.kind = WaitKind::Seconds;
    w.until = Now().time + seconds;
    w.afterFrame = Now().frameCount;
}
void WaitForSecondsRealtime::Fill(WaitState& w) const {
    w.kind = WaitKind::Realtime;
    w.until = Now().unscaledTime + seconds;
    w.afterFrame = Now().frameCount;
}
void NextFrame::Fill(WaitState& w) const {
    w.kind = WaitKind::Frame;
    w.afterFrame = Now().frameCount;
}
void WaitForFixedUpdate::Fill(WaitState& w) const {
    w.kind = WaitKind::FixedStep;
    w.afterFixed = Now().fixedStepCount;
}
void WaitUntil::Fill(WaitState& w) const {
    w.kind = WaitKind::Until;
    w.afterFrame = Now().frameCount;
    w.predicate = predicate;
}
void WaitWhile::Fill(WaitState& w) const {
    w.kind = WaitKind::Until;
    w.afterFrame = Now().frameCount;
    auto p = predicate;
    w.predicate = [p] { return !p(); };
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
    tasks_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine.valid()) return {};
    if (!host.gameObject().activeInHierarchy() || host.IsPendingDestroy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + host.gameObject().name() +
                     "' is inactive!");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->host = &host;
    task->hostRef = &host;
    task->root = routine.release();
    task->root.promise().task = task.get();
    task->current = task->root;
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    // Copied out first, because the Sweep below may free t when the routine ends without waiting.
    const RoutineHandle handle{t.id};
    Resume(t);
    if (resumeDepth_ == 0) Sweep();
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id) t->done = true;
    // During a resume the sweep is left to the outermost caller, since erasing here would shift
    // the list under its loop.
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    for (auto& t : tasks_)
        if (t->host == host) t->done = true;
    if (resumeDepth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    for (auto& t : tasks_)
        if (t->id == handle.id) return !t->done;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done; }));
}

void RoutineScheduler::Resume(RoutineTask& t) {
    if (t.done || t.running) return;
    // An inactive host ends the routine for good; it is not paused until reactivation. hostRef is
    // tested first because host is a raw pointer.
    if (!t.hostRef || !t.host->gameObject().activeInHierarchy()) {
        t.done = true;
        return;
    }
    t.running = true;
    // Reset before resuming, because the coroutine writes its next wait during the call.
    t.wait = WaitState{};
    ++resumeDepth_;
    t.current.resume();
    --resumeDepth_;
    t.running = false;
    if (t.root.done()) t.done = true;
}

bool RoutineScheduler::Ready(const RoutineTask& t, bool fixedPhase) const {
    if (t.done || t.running) return false;
    const TimeState& time = world_.time;
    switch (t.wait.kind) {
        case WaitKind::FixedStep:
            return fixedPhase && time.fixedStepCount > t.wait.afterFixed;
        case WaitKind::None:
            return !fixedPhase;
        case WaitKind::Frame:
            return !fixedPhase && time.frameCount > t.wait.afterFrame;
        case WaitKind::Seconds:
            // The 1e-9 absorbs rounding in the summed clock, which could otherwise cost one more
            // frame.
            return !fixedPhase && time.frameCount > t.wait.afterFrame && time.time + 1e-9 >= t.wait.until;
        case WaitKind::Realtime:
            return !fixedPhase && time.frameCount > t.wait.afterFrame &&
                   time.unscaledTime + 1e-9 >= t.wait.until;
        case WaitKind::Until:
            return !fixedPhase && time.frameCount > t.wait.afterFrame && t.wait.predicate &&
                   t.wait.predicate();
    }
    return false;
}

void RoutineScheduler::ResumeFixed() {
    // Routines started during this pass lie beyond n and are not visited until a later one.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i)
        if (Ready(*tasks_[i], true)) Resume(*tasks_[i]);
    Sweep();
}

void RoutineScheduler::ResumeFrame() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i)
        if (Ready(*tasks_[i], false)) Resume(*tasks_[i]);
    Sweep();
}

void RoutineScheduler::Sweep() {
    for (size_t i = 0; i < tasks_.size();) {
        RoutineTask& t = *tasks_[i];
        if (t.done && !t.running) {
            // Taken off the list before the frame is destroyed, so destructors of its locals that
            // call the scheduler find the list consistent.
            auto owned = std::move(tasks_[i]);
            tasks_.erase(tasks_.begin() + static_cast<long>(i));
            if (owned->root) owned->root.destroy();
        } else {
            ++i;
        }
    }
}

}  // namespace engine
