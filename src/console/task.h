// The program as plain sequential code that never blocks its host.
//
// Every step of the program that waits (for a key, for a tone to be sounded, for the closing
// pause) is a coroutine returning `Task<T>`, and awaits the steps it calls with `co_await`. A
// wait at the bottom (a key poll that finds the queue empty, say) parks the whole chain of
// steps at once and hands control back to whoever drives the program; the driver resumes it
// when the host has given it what it waited for.
//
// The chain is run by a `Stepper`, a trampoline: a step that starts another, a step that ends
// and one that parks all return to the stepper's loop, which resumes the next coroutine in turn.
// The machine stack therefore never grows with the number of steps run between two waits (a
// whole key script typed ahead runs in one go), on every compiler and in the web build alike.
//
// A failure inside a step is an exception, as in any plain code: the awaiting step gets it back
// from `co_await` and it unwinds the chain step by step, closing what each step holds. Dropping
// the outermost task destroys every suspended step in it.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "console/coroutine.h"

namespace dishaim {

class Stepper {
  public:
    // The coroutine to resume next; none when the chain has parked or ended.
    void schedule(co::coroutine_handle<> next) noexcept { next_ = next; }

    // The coroutine that waits at the bottom of the chain, to be resumed by `resumeParked`.
    void park(co::coroutine_handle<> waiting) noexcept { parked_ = waiting; }
    bool parked() const noexcept { return static_cast<bool>(parked_); }
    void resumeParked() noexcept {
        next_ = parked_;
        parked_ = nullptr;
    }
    // Lets go of the chain's coroutines, once they have been destroyed.
    void forget() noexcept {
        next_ = nullptr;
        parked_ = nullptr;
    }

    // Resumes coroutines until the chain parks at a wait or the outermost task ends.
    void run() {
        while (next_) std::exchange(next_, nullptr).resume();
    }

  private:
    co::coroutine_handle<> next_;
    co::coroutine_handle<> parked_;
};

namespace task_detail {

struct PromiseBase {
    Stepper* stepper = nullptr;
    co::coroutine_handle<> continuation;  // the awaiting step; none for the outermost task
    std::exception_ptr failure;

    // A task starts only when it is awaited (or started by its driver).
    co::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        void await_suspend(co::coroutine_handle<Promise> self) noexcept {
            PromiseBase& promise = self.promise();
            promise.stepper->schedule(promise.continuation);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { failure = std::current_exception(); }
};

template <typename T>
struct ValuePromise : PromiseBase {
    T value{};
    template <typename U>
    void return_value(U&& result) {
        value = std::forward<U>(result);
    }
    T take() { return std::move(value); }
};

struct VoidPromise : PromiseBase {
    void return_void() noexcept {}
    void take() noexcept {}
};

}  // namespace task_detail

template <typename T = void>
class [[nodiscard]] Task {
    using Base = std::conditional_t<std::is_void_v<T>, task_detail::VoidPromise,
                                    task_detail::ValuePromise<T>>;

  public:
    struct promise_type : Base {
        Task get_return_object() noexcept {
            return Task(co::coroutine_handle<promise_type>::from_promise(*this));
        }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    // Awaited by another step: runs on the awaiting step's stepper and returns to it.
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(co::coroutine_handle<Promise> awaiting) noexcept {
        promise_type& promise = handle_.promise();
        promise.stepper = awaiting.promise().stepper;
        promise.continuation = awaiting;
        promise.stepper->schedule(handle_);
    }
    T await_resume() {
        promise_type& promise = handle_.promise();
        if (promise.failure) std::rethrow_exception(promise.failure);
        return promise.take();
    }

    // The outermost task: scheduled on `stepper`, whose `run` then starts it.
    void start(Stepper& stepper) noexcept {
        handle_.promise().stepper = &stepper;
        stepper.schedule(handle_);
    }
    bool done() const noexcept { return handle_ && handle_.done(); }
    // Destroys the task where it stands, with every step it awaits.
    void reset() noexcept { destroy(); }
    // The exception that ended the outermost task, if one did.
    std::exception_ptr failure() const noexcept { return handle_.promise().failure; }

  private:
    explicit Task(co::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}
    void destroy() noexcept {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }

    co::coroutine_handle<promise_type> handle_;
};

}  // namespace dishaim
