#pragma once
// Hands work from other threads (the ad network's callbacks) to the main thread: Enqueue may be
// called from any thread; the queued actions run on the main thread, in the order they were
// queued, when the dispatcher's object next updates. The dispatcher lives on an object kept
// across scene loads; EnsureInstance makes it when there is none.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"

namespace Kestrum::Meta::Advertising {

class MainThreadDispatcher final : public Engine::Component {
public:
    static void Enqueue(std::function<void()> action);
    /// The dispatcher of this run, made on an object of its own when there is none.
    static MainThreadDispatcher& EnsureInstance();
    static MainThreadDispatcher* Instance() { return _instance; }
    /// Actions waiting for the main thread.
    static std::size_t PendingCount();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline MainThreadDispatcher* _instance = nullptr;
    static inline std::mutex _mutex;
    static inline std::vector<std::function<void()>> _queue;
};

}  // namespace Kestrum::Meta::Advertising
