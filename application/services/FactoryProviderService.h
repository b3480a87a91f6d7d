#pragma once
// Registry of the factories that scene code asks for by type (the lobby factory).
#include <any>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeName.h"

namespace Kestrum::Infrastructure::Services {

class IFactoryProviderService {
public:
    virtual ~IFactoryProviderService() = default;

    /// The factory stored under T; throws std::logic_error when none was registered.
    template <class T>
    T* GetFactory() {
        void* factory = Find(std::type_index(typeid(T)));
        if (!factory)
            throw std::logic_error("[FactoryProviderService] Factory of type " + Engine::ShortTypeName<T>() +
                                   " is not registered");
        return static_cast<T*>(factory);
    }

protected:
    virtual void* Find(std::type_index type) = 0;
};

class FactoryProviderService final : public IFactoryProviderService {
public:
    FactoryProviderService() = default;

    /// Stores `factory` under TKey (the program registers the lobby factory when it makes this service).
    template <class TKey, class TFactory>
    void RegisterFactory(std::shared_ptr<TFactory> factory) {
        TKey* key = factory.get();
        _factories[std::type_index(typeid(TKey))] = Entry{factory, key};
    }

protected:
    void* Find(std::type_index type) override;

private:
    struct Entry {
        std::shared_ptr<void> owned;
        void* raw;
    };
    std::unordered_map<std::type_index, Entry> _factories;
};

}  // namespace Kestrum::Infrastructure::Services
