#pragma once
// One stored value: a key, a type and a default. Loads on first read, then answers from its cache;
// a write that changes the value goes through to the store and raises ChangedEvent.
// A provider never sees writes to its key made elsewhere.
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Infrastructure::Storage {

template <class T>
class StoredDataProvider {
public:
    /// Raised after a changed value has been written.
    Engine::Event<> ChangedEvent;

    StoredDataProvider(IDataStorageService& dataStorageService, std::string key, T defaultValue)
        : _dataStorageService(dataStorageService),
          _key(std::move(key)),
          _defaultValue(defaultValue),
          _cachedValue(std::move(defaultValue)) {}
    virtual ~StoredDataProvider() = default;
    StoredDataProvider(const StoredDataProvider&) = delete;
    StoredDataProvider& operator=(const StoredDataProvider&) = delete;

    const std::string& Key() const { return _key; }
    const T& DefaultValue() const { return _defaultValue; }

    /// The value, read from the store on the first call only.
    const T& Value() {
        if (!_valueLoaded) {
            _cachedValue = LoadValue();
            _valueLoaded = true;
        }
        return _cachedValue;
    }

    /// Writes `value` unless it equals the cached one. The comparison is with the cache, not the
    /// store: before the first read the cache holds the default. A write does not count as a load;
    /// the first read still loads, and finds what was just written.
    void SetValue(const T& value) {
        if (Equal(value, _cachedValue)) return;
        SaveValue(value);
        _cachedValue = value;
        if (ChangedEvent.HasSubscribers()) ChangedEvent.Raise();
    }

    operator T() { return Value(); }  // NOLINT: reads as the plain value, by design

protected:
    virtual T LoadValue() = 0;
    virtual void SaveValue(const T& value) = 0;

    IDataStorageService& _dataStorageService;

private:
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }

    std::string _key;
    T _defaultValue;
    bool _valueLoaded = false;
    T _cachedValue;
};

}  // namespace Kestrum::Infrastructure::Storage
