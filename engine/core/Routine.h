#pragma once
// Routines: C++20 coroutines hosted by a Behaviour and resumed by the frame loop.
//
//   Routine Fade() { co_await WaitForSeconds(0.2f); ...; co_await Other(); }
//   StartCoroutine(Fade());
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

struct RoutineTask;

enum class WaitKind { None, Frame, Seconds, Realtime, FixedStep, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;        // scaled or unscaled time to reach
    int64_t afterFrame = 0;  // resume only in a later frame than this
    int64_t afterFixed = 0;  // resume only after a later physics step than this
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it to its end inside the caller.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

  private:
    Handle h_;
};

// Identifies a started routine; empty when it could not start.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Common base for the waits: records what the task waits for and suspends.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    virtual ~WaitAwaiter() = default;
    virtual void Fill(WaitState& w) const = 0;
};

// Waits in scaled game time: stands still while the time scale is 0.
struct WaitForSeconds : WaitAwaiter {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void Fill(WaitState& w) const override;
};
struct WaitForSecondsRealtime : WaitAwaiter {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void Fill(WaitState& w) const override;
};
// Resumes in the routine phase of the next frame.
struct NextFrame : WaitAwaiter {
    void Fill(WaitState& w) const override;
};
// Resumes right after the next physics step.
struct WaitForFixedUpdate : WaitAwaiter {
    void Fill(WaitState& w) const override;
};
struct WaitUntil : WaitAwaiter {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void Fill(WaitState& w) const override;
};
struct WaitWhile : WaitAwaiter {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void Fill(WaitState& w) const override;
};

}  // namespace engine
