#pragma once
// Frame routines: C++20 coroutines hosted by a component and resumed by the engine once per
// frame after Update. Inside a routine:
//   co_await NextFrame();                    // the next frame
//   co_await WaitForSeconds(0.5f);           // game time (scaled)
//   co_await WaitForSecondsRealtime(1.0f);   // real time (unscaled)
//   co_await WaitUntil([&] { return ready; });
//   co_await OtherRoutine();                 // starts it on the same host and waits for it
//   co_await handle;                         // waits for a routine started elsewhere
//   co_await task;                           // waits until a Task has completed
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace Kestrum::Engine {

class Component;
class Routine;
struct RoutineState;

struct NextFrame {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
namespace RoutineDetail {
// g++ 12 destroys a lambda temporary written inside a co_await expression twice. A lambda that
// captures only references or `this` has nothing to destroy and is safe; one that captures
// handles or strings by value must be named first:
//     auto stopped = [source] { return !source->isPlaying(); };
//     co_await WaitUntil(stopped);
template <class F>
constexpr void CheckConditionTemporary() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "WaitUntil/WaitWhile: name a lambda that captures by value before co_await (g++ 12 destroys "
                  "such temporaries twice); capturing by reference or this is fine inline");
}
}  // namespace RoutineDetail

struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
        RoutineDetail::CheckConditionTemporary<F>();
    }
    std::function<bool()> condition;
};
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {
        RoutineDetail::CheckConditionTemporary<F>();
    }
    std::function<bool()> condition;
};

/// Handle of a started routine; empty when the routine finished before its first wait.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    /// Still waiting or running (false once it finished or was stopped).
    bool IsRunning() const;
    bool IsValid() const { return _state != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }
    bool operator==(const RoutineHandle& other) const { return _state == other._state; }

private:
    std::shared_ptr<RoutineState> _state;
};

/// What a suspended routine waits for.
struct RoutineWait {
    struct Frame {
        std::int64_t afterFrame;
    };
    struct GameTime {
        double until;
    };
    struct RealTime {
        double until;
    };
    struct Condition {
        std::function<bool()> ready;
    };
    struct Child {
        std::shared_ptr<RoutineState> routine;
    };
    std::variant<Frame, GameTime, RealTime, Condition, Child> what = Frame{0};
};

/// Engine-side hooks; implemented by the world that runs routines.
namespace RoutineRuntime {
std::int64_t FrameCount();
double GameTime();
double RealTime();
/// Starts `routine` under `host`; answers its state (finished already, or waiting).
std::shared_ptr<RoutineState> Start(Component* host, Routine routine);
}  // namespace RoutineRuntime

template <class T>
concept PollableTask = requires(const T& t) {
    { t.IsCompleted() } -> std::convertible_to<bool>;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Component* host = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct SimpleAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        SimpleAwaiter Suspend(RoutineWait::Frame f) {
            wait.what = f;
            return {};
        }

        SimpleAwaiter await_transform(NextFrame) {
            wait.what = RoutineWait::Frame{RoutineRuntime::FrameCount()};
            return {};
        }
        SimpleAwaiter await_transform(WaitForSeconds w) {
            wait.what = RoutineWait::GameTime{RoutineRuntime::GameTime() + w.seconds};
            return {};
        }
        SimpleAwaiter await_transform(WaitForSecondsRealtime w) {
            wait.what = RoutineWait::RealTime{RoutineRuntime::RealTime() + w.seconds};
            return {};
        }
        SimpleAwaiter await_transform(WaitUntil w) {
            wait.what = RoutineWait::Condition{std::move(w.condition)};
            return {};
        }
        SimpleAwaiter await_transform(WaitWhile w) {
            wait.what = RoutineWait::Condition{[c = std::move(w.condition)] { return !c(); }};
            return {};
        }
        template <PollableTask T>
        SimpleAwaiter await_transform(const T& task) {
            wait.what = RoutineWait::Condition{[task] { return task.IsCompleted(); }};
            return {};
        }
        struct ChildAwaiter {
            promise_type* self;
            std::shared_ptr<RoutineState> child;
            bool await_ready() const noexcept;
            bool await_suspend(std::coroutine_handle<>) noexcept {
                self->wait.what = RoutineWait::Child{child};
                return true;
            }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(const RoutineHandle& handle) { return ChildAwaiter{this, handle.State()}; }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Gives the coroutine frame to the runner.
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> _handle;
};

/// One running routine, owned by the runner.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* host = nullptr;
    std::shared_ptr<struct LifeToken> hostLife;
    bool finished = false;
    bool running = false;  // inside resume (re-entrancy guard)
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

inline bool RoutineHandle::IsRunning() const { return _state && !_state->finished; }

inline bool Routine::promise_type::ChildAwaiter::await_ready() const noexcept { return !child || child->finished; }

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{this, RoutineRuntime::Start(host, std::move(child))};
}

}  // namespace Kestrum::Engine
