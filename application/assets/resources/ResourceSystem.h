#pragma once
// Configuration assets that refer to other assets by a stable numeric id, resolved through the
// resources database (the built-in resource "ResourcesDatabase") to a built-in resource path.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Vextor::ResourceSystem {

/// One asset the database knows: its id (0: invalid), its identifier in the authoring tool and its
/// built-in resources path without extension.
struct ResourceItem {
    std::uint32_t Id = 0;
    std::string Guid;
    std::string Path;

    bool IsValid() const { return Id != 0; }
    bool operator==(const ResourceItem&) const = default;
};

class ResourcesDatabase {
public:
    static constexpr const char* ResourcePath = "ResourcesDatabase";
    static constexpr const char* AuthoringPath = "Assets/Resources/ResourcesDatabase.asset";

    /// The database of the built-in resources, loaded on first use and kept.
    static const ResourcesDatabase& Instance();
    /// Reads {"_resources": [{"Id", "Guid", "Path"}, ...]}; malformed entries are left out with an error line.
    static ResourcesDatabase FromJson(const nlohmann::json& json);

    /// The first item with that id, or the invalid item.
    ResourceItem GetResourceItemById(std::uint32_t id) const;
    const std::vector<ResourceItem>& Resources() const { return _resources; }

private:
    std::vector<ResourceItem> _resources;
};

/// How an asset class is read from a built-in resource path; JSON records by default.
template <class T>
struct ResourceTraits {
    static std::shared_ptr<T> Load(const std::string& path) {
        auto json = Kestrum::Engine::Resources::LoadJson(path);
        if (!json) return nullptr;
        try {
            return std::make_shared<T>(json->template get<T>());
        } catch (const std::exception& e) {
            Kestrum::Engine::Log::Error("[ResourceSystem] {0} can't be read: {1}", path, e.what());
            return nullptr;
        }
    }
};

class IResourcesLoader {
public:
    virtual ~IResourcesLoader() = default;
    /// The built-in resources path of the asset; empty when the loader knows none.
    virtual std::string PathOf(std::uint32_t id, const std::string& guid) const = 0;

    template <class T>
    std::shared_ptr<T> Load(std::uint32_t id, const std::string& guid) const {
        std::string path = PathOf(id, guid);
        return path.empty() ? nullptr : ResourceTraits<T>::Load(path);
    }
};

/// The loader of the built game: ids through the resources database.
class RuntimeResourcesLoader final : public IResourcesLoader {
public:
    std::string PathOf(std::uint32_t id, const std::string& guid) const override;
};

class ResourcesLoaderProvider {
public:
    /// The loader in force: the runtime loader unless another was set.
    static const IResourcesLoader* Loader();
    /// Replaces the loader (tools); null goes back to the runtime loader.
    static void SetLoader(const IResourcesLoader* loader) { _loader = loader; }

private:
    static inline const IResourcesLoader* _loader = nullptr;
};

/// An id that names an asset of class T. Equality, hashing and text use the id only.
template <class T>
class ResourceId {
public:
    ResourceId() = default;
    ResourceId(std::uint32_t id, std::string guid) : _id(id), _guid(std::move(guid)) {}

    std::uint32_t Id() const { return _id; }
    const std::string& Guid() const { return _guid; }
    bool IsValid() const { return _id != 0; }
    bool IsInvalid() const { return _id == 0; }
    std::shared_ptr<T> LoadConfig() const {
        const IResourcesLoader* loader = ResourcesLoaderProvider::Loader();
        return loader ? loader->template Load<T>(_id, _guid) : nullptr;
    }
    bool operator==(const ResourceId& other) const { return _id == other._id; }
    std::string ToString() const { return std::to_string(_id); }

private:
    std::uint32_t _id = 0;
    std::string _guid;
};

/// A reference to an asset inside a configuration asset.
template <class T>
class ResourceLink {
public:
    ResourceLink() = default;
    ResourceLink(std::string guid, std::uint32_t id) : _guid(std::move(guid)), _id(id) {}

    const ResourceId<T>& Id() const {
        if (!_resourceId) _resourceId = ResourceId<T>(_id, _guid);
        return *_resourceId;
    }
    std::shared_ptr<T> Load() const { return Id().LoadConfig(); }

private:
    std::string _guid;
    std::uint32_t _id = 0;
    mutable std::optional<ResourceId<T>> _resourceId;
};

/// {"_guid": ..., "_id": ...}, as configuration assets write a link; missing members read as empty.
template <class T>
void from_json(const nlohmann::json& json, ResourceLink<T>& link) {
    std::string guid;
    std::uint32_t id = 0;
    if (json.is_object()) {
        if (auto it = json.find("_guid"); it != json.end() && it->is_string()) guid = it->get<std::string>();
        if (auto it = json.find("_id"); it != json.end() && it->is_number_unsigned()) id = it->get<std::uint32_t>();
    }
    link = ResourceLink<T>(std::move(guid), id);
}

/// Authoring helpers that build the database; ids are fixed data at run time.
class ResourcesHelper {
public:
    /// The path after "/Resources/" (any letter case) up to the extension; false when that is empty.
    static bool TryGetAssetResourcesPath(std::string_view assetsPath, std::string& resourcesPath);
    static bool IsResourcesPath(std::string_view assetsPath);
    /// A stable 32-bit hash of the identifier (FNV-1a).
    static std::uint32_t GenerateId(std::string_view guid);
};

/// Base of configuration assets that know their own id.
class ScriptableConfigBase {
public:
    virtual ~ScriptableConfigBase() = default;
    std::uint32_t Id() const { return _id; }
    const std::string& Guid() const { return _guid; }
    void SetIdentity(std::uint32_t id, std::string guid) {
        _id = id;
        _guid = std::move(guid);
    }

protected:
    std::uint32_t _id = 0;
    std::string _guid;
};

template <class T>
class ScriptableConfig : public ScriptableConfigBase {
public:
    const ResourceId<T>& ConfigId() const {
        if (!_configId) _configId = ResourceId<T>(_id, _guid);
        return *_configId;
    }

private:
    mutable std::optional<ResourceId<T>> _configId;
};

}  // namespace Vextor::ResourceSystem

template <class T>
struct std::hash<Vextor::ResourceSystem::ResourceId<T>> {
    std::size_t operator()(const Vextor::ResourceSystem::ResourceId<T>& id) const noexcept {
        return std::hash<std::uint32_t>()(id.Id());
    }
};
