#pragma once
// Loads one asset by addressing label and key, over frames, and hands it to a callback once. The
// addressing system is the built-in resources: a label names a folder, the locations it carries
// are the files in it that hold assets of the requested class, and a location's name is its file
// name without extension. A request lives until Dispose, which its owner calls, or which happens
// when the object it is bound to is destroyed.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class GameObject;
}

namespace Kestrum::Infrastructure::Assets {

class OnDestroyComponent;

/// How an asset class is addressed and read: the file extensions that hold it and the reader.
template <class T>
struct AssetTraits {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<T> Load(const std::filesystem::path& file);
};

namespace AssetRequestDetail {
/// Runs `step` once at the next frame's scheduler phase (at once without an engine).
void NextFrame(std::function<void()> step);
/// Resource paths of the files in the label's folder with one of the extensions.
std::vector<std::filesystem::path> Locations(const std::string& label, const std::vector<std::string>& extensions);
/// Adds the destroy watcher to `object`; answers it.
OnDestroyComponent* AddWatcher(Engine::GameObject& object, std::function<void()> onDestroyed);
void RemoveWatcher(OnDestroyComponent* watcher);
}  // namespace AssetRequestDetail

template <class T>
class AssetRequest : public std::enable_shared_from_this<AssetRequest<T>> {
public:
    using Callback = std::function<void(std::shared_ptr<T>)>;

    /// Starts looking up `label`'s locations; `callback` gets the asset whose name is `key`.
    static std::shared_ptr<AssetRequest> Create(const std::string& label, const std::string& key, Callback callback) {
        auto request = std::shared_ptr<AssetRequest>(new AssetRequest(key, std::move(callback)));
        request->_lookupRunning = true;
        std::weak_ptr<AssetRequest> weak = request;
        AssetRequestDetail::NextFrame([weak, label] {
            if (auto self = weak.lock())
                self->LookupCompleted(AssetRequestDetail::Locations(label, AssetTraits<T>::Extensions()));
        });
        return request;
    }

    /// Ties the request to `object`: destroying it disposes the request. False (logged) when already bound.
    bool BindWithObject(Engine::GameObject& object) {
        if (IsBoundWithObject) {
            Engine::Log::Error("Unable to bind to multiple objects at once");
            return false;
        }
        std::weak_ptr<AssetRequest> weak = this->shared_from_this();
        _destroyHandleComponent = AssetRequestDetail::AddWatcher(object, [weak] {
            if (auto self = weak.lock()) {
                self->_watcherGone = true;
                self->Unbind();
                self->Dispose();
            }
        });
        _watcherLife = Engine::Ref<OnDestroyComponent>(_destroyHandleComponent, WatcherLife(_destroyHandleComponent));
        IsBoundWithObject = true;
        return true;
    }

    void Dispose() {
        if (IsBoundWithObject) {
            if (!_watcherGone && _watcherLife) AssetRequestDetail::RemoveWatcher(_destroyHandleComponent);
            Unbind();
        }
        IsDisposed = true;
        _lookupRunning = false;
        _loadRunning = false;
        _asset.reset();
        _location.reset();
    }

    /// Not disposed, and the asset has been loaded.
    bool IsLoaded() const { return !IsDisposed && _loadStarted && !_loadRunning; }
    const std::shared_ptr<T>& Asset() const { return _asset; }

    Callback callback;
    bool IsBoundWithObject = false;
    bool IsDisposed = false;

private:
    AssetRequest(std::string key, Callback cb) : callback(std::move(cb)), _key(std::move(key)) {}

    static std::shared_ptr<Engine::LifeToken> WatcherLife(OnDestroyComponent* watcher);

    bool WatcherGone() const { return IsBoundWithObject && !_watcherLife; }
    void Unbind() {
        IsBoundWithObject = false;
        _destroyHandleComponent = nullptr;
        _watcherLife = nullptr;
    }

    void LookupCompleted(const std::vector<std::filesystem::path>& locations) {
        if (!_lookupRunning) return;  // disposed meanwhile: the lookup is released
        _lookupRunning = false;
        if (IsDisposed) return;
        if (WatcherGone()) {
            Unbind();
            Dispose();
            return;
        }
        for (const auto& location : locations) {
            if (location.stem().string() != _key) continue;
            _location = location;
            _loadStarted = true;
            _loadRunning = true;
            std::weak_ptr<AssetRequest> weak = this->shared_from_this();
            AssetRequestDetail::NextFrame([weak] {
                if (auto self = weak.lock()) self->LoadCompleted();
            });
            return;
        }
        Dispose();  // nothing carries that key: silently done
    }

    void LoadCompleted() {
        if (!_loadRunning) return;
        _loadRunning = false;
        if (IsDisposed) return;
        if (WatcherGone()) {
            Unbind();
            Dispose();
            return;
        }
        _asset = _location ? AssetTraits<T>::Load(*_location) : nullptr;
        // The callback is forgotten once called; the asset stays held until Dispose.
        if (auto cb = std::move(callback)) {
            callback = nullptr;
            cb(_asset);
        }
    }

    OnDestroyComponent* _destroyHandleComponent = nullptr;
    Engine::Ref<OnDestroyComponent> _watcherLife;
    bool _watcherGone = false;
    bool _lookupRunning = false;
    bool _loadStarted = false;
    bool _loadRunning = false;
    std::optional<std::filesystem::path> _location;
    std::shared_ptr<T> _asset;
    std::string _key;
};

}  // namespace Kestrum::Infrastructure::Assets

#include "application/assets/OnDestroyComponent.h"

namespace Kestrum::Infrastructure::Assets {
template <class T>
std::shared_ptr<Engine::LifeToken> AssetRequest<T>::WatcherLife(OnDestroyComponent* watcher) {
    return watcher ? watcher->Life() : nullptr;
}
}  // namespace Kestrum::Infrastructure::Assets
