#include "services/advertising/MainThreadDispatcher.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Kestrum::Meta::Advertising {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(action));
}

MainThreadDispatcher& MainThreadDispatcher::EnsureInstance() {
    if (_instance) return *_instance;
    auto* object = Engine::GameObject::Create("MainThreadDispatcher");
    Engine::DontDestroyOnLoad(*object);
    return *object->AddComponent<MainThreadDispatcher>();
}

std::size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void MainThreadDispatcher::Awake() {
    if (_instance && _instance != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void MainThreadDispatcher::Update() {
    // Taken out first: an action may queue more, which then run on the next update.
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(_mutex);
        actions.swap(_queue);
    }
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Error("[MainThreadDispatcher] A queued action failed: {0}", e.what());
        }
    }
}

void MainThreadDispatcher::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    // Work for a world that is gone must not run in the next one.
    std::lock_guard lock(_mutex);
    _queue.clear();
}

}  // namespace Kestrum::Meta::Advertising
