#pragma once
// A result that arrives later on the main thread. Services hand out Task<T>; frame routines
// poll it (co_await task) and read the result or the error once it has completed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Kestrum::Engine {

template <class T = void>
class Task {
    struct State {
        bool completed = false;
        bool faulted = false;
        std::string error;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::vector<std::function<void()>> continuations;
    };

public:
    Task() : _state(std::make_shared<State>()) {}

    /// A task that has already completed.
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    static Task FromResult(U value) {
        Task t;
        t.SetResult(std::move(value));
        return t;
    }
    static Task Completed() {
        static_assert(std::is_void_v<T>);
        Task t;
        t.SetResult();
        return t;
    }
    static Task FromError(std::string error) {
        Task t;
        t.SetError(std::move(error));
        return t;
    }

    /// Done, successfully or not.
    bool IsCompleted() const { return _state->completed; }
    bool IsFaulted() const { return _state->faulted; }
    bool IsCompletedSuccessfully() const { return _state->completed && !_state->faulted; }
    const std::string& Error() const { return _state->error; }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    const U& Result() const {
        return *_state->value;
    }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void SetResult(U value) {
        if (_state->completed) return;
        _state->value = std::move(value);
        Finish();
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void SetResult() {
        if (_state->completed) return;
        Finish();
    }
    void SetError(std::string error) {
        if (_state->completed) return;
        _state->faulted = true;
        _state->error = std::move(error);
        Finish();
    }

    /// Runs `fn` when the task completes (at once if it already has).
    void ContinueWith(std::function<void()> fn) const {
        if (_state->completed)
            fn();
        else
            _state->continuations.push_back(std::move(fn));
    }

private:
    void Finish() {
        _state->completed = true;
        auto continuations = std::move(_state->continuations);
        for (auto& c : continuations) c();
    }

    std::shared_ptr<State> _state;
};

}  // namespace Kestrum::Engine
