/*
 * Holds the parts of an asset request that don't depend on the asset class: putting a step off to
 * the next frame, finding a label's files and watching an object for its destruction. Steps queue
 * in an engine subsystem that empties its queue in the scheduler phase. NextFrame creates that
 * subsystem when it is first needed.
 */
#include "application/assets/AssetRequest.h"

#include <algorithm>
#include <map>

#include "application/assets/OnDestroyComponent.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Assets::AssetRequestDetail {

namespace {

/// Steps waiting for the next frame; lives and dies with its engine.
class AssetRequestRunner final : public Engine::EngineSubsystem {
public:
    explicit AssetRequestRunner(Engine::Engine& engine) {
        engine.SchedulerPhase.Subscribe([this] {
            if (_pending.empty()) return;
            // The batch is moved out before it runs because a step may call NextFrame, which
            // pushes onto _pending. A lookup run in this phase thus queues its load for the next
            // one.
            auto steps = std::move(_pending);
            _pending.clear();
            for (auto& s : steps) s();
        });
    }
    void Add(std::function<void()> step) { _pending.push_back(std::move(step)); }

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace

void NextFrame(std::function<void()> step) {
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!engine) {
        // Without an engine the whole chain runs inside the caller, so a request's callback can
        // run before Create returns.
        step();
        return;
    }
    auto* runner = engine->GetSubsystem<AssetRequestRunner>();
    if (!runner) runner = &engine->AddSubsystem(std::make_unique<AssetRequestRunner>(*engine));
    runner->Add(std::move(step));
}

std::vector<std::filesystem::path> Locations(const std::string& label, const std::vector<std::string>& extensions) {
    std::vector<std::filesystem::path> out;
    for (const auto& extension : extensions)
        for (const std::string& path : Engine::Resources::List(label, extension))
            if (auto file = Engine::Resources::Find(path, {extension})) out.push_back(*file);
    return out;
}

OnDestroyComponent* AddWatcher(Engine::GameObject& object, std::function<void()> onDestroyed) {
    auto* watcher = object.AddComponent<OnDestroyComponent>();
    watcher->OnDestroyEvent.Subscribe(std::move(onDestroyed));
    return watcher;
}

void RemoveWatcher(OnDestroyComponent* watcher) {
    if (!watcher) return;
    // OnDestroy raises this event, so the listeners are dropped first; otherwise removing the
    // watcher would look like the bound object's destruction.
    watcher->OnDestroyEvent.Clear();
    Engine::Destroy(watcher);
}

}  // namespace Kestrum::Infrastructure::Assets::AssetRequestDetail
