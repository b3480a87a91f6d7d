#pragma once
// Process-wide registry of the application's services, keyed by the exact type they were
// registered under (an interface or a class); there is no lookup by base class.
#include <any>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace Kestrum::Infrastructure::Services {

class ServicesProvider {
public:
    /// Stores `service` under T, keeping it alive for the run. A second registration replaces the first silently.
    template <class T>
    static void RegisterService(std::shared_ptr<T> service) {
        Services()[std::type_index(typeid(T))] = Entry{std::static_pointer_cast<void>(service), service.get()};
    }
    /// Stores an object owned elsewhere (a component of a long-lived scene object) under T.
    template <class T>
    static void RegisterService(T* service) {
        Services()[std::type_index(typeid(T))] = Entry{nullptr, service};
    }

    /// The service stored under exactly T; null with an error line when there is none.
    template <class T>
    static T* GetService() {
        auto& services = Services();
        auto it = services.find(std::type_index(typeid(T)));
        if (it == services.end() || it->second.raw == nullptr) {
            Engine::Log::Error("[ServicesProvider] Can't get service {0}!", Engine::TypeName<T>());
            return nullptr;
        }
        return static_cast<T*>(it->second.raw);
    }

    /// The service stored under exactly T for `caller`, which cannot do its job without it; null
    /// when there is none, with one error line per caller and type that names both.
    template <class T>
    static T* RequireService(std::string_view caller) {
        if (T* found = Find<T>()) return found;
        if (MissingFirstTime(caller, Engine::TypeName<T>()))
            Engine::Log::Error("[{0}] The service {1} is missing", std::string(caller), Engine::TypeName<T>());
        return nullptr;
    }

    /// True when something is stored under T (no log line).
    template <class T>
    static bool HasService() {
        return Services().count(std::type_index(typeid(T))) > 0;
    }

    /// Empties the registry. The game never does; each test starts from an empty registry.
    static void ClearForTests() {
        Services().clear();
        ReportedMisses().clear();
    }

private:
    template <class T>
    static T* Find() {
        auto& services = Services();
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.raw);
    }
    /// True the first time `caller` misses `type`.
    static bool MissingFirstTime(std::string_view caller, std::string type) {
        return ReportedMisses().emplace(std::string(caller), std::move(type)).second;
    }
    static std::set<std::pair<std::string, std::string>>& ReportedMisses() {
        static std::set<std::pair<std::string, std::string>> reported;
        return reported;
    }

    struct Entry {
        std::shared_ptr<void> owned;
        void* raw = nullptr;
    };
    static std::unordered_map<std::type_index, Entry>& Services() {
        static std::unordered_map<std::type_index, Entry> services;
        return services;
    }
};

}  // namespace Kestrum::Infrastructure::Services
