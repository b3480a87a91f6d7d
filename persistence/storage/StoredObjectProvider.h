#pragma once
// A record stored as one string entry holding its JSON text. The cached record is live: callers
// change it in place and call Save.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Infrastructure::Storage {

template <class T>
class StoredObjectProvider {
public:
    StoredObjectProvider(IDataStorageService& dataStorageService, const Serialization::IJsonConverter& jsonConverter,
                         std::string key, std::shared_ptr<T> defaultValue)
        : _dataStorageService(dataStorageService),
          _jsonConverter(jsonConverter),
          _key(std::move(key)),
          _defaultValue(std::move(defaultValue)) {}

    /// The default is a new T made with T's parameterless constructor.
    StoredObjectProvider(IDataStorageService& dataStorageService, const Serialization::IJsonConverter& jsonConverter,
                         std::string key)
        : StoredObjectProvider(dataStorageService, jsonConverter, std::move(key), std::make_shared<T>()) {}

    /// The record: loaded once; the default record itself when nothing is stored, or (with an
    /// error line) when the stored text cannot be read. The broken text stays until the next write.
    std::shared_ptr<T> GetValue() {
        if (_loaded) return _cachedValue;
        const std::string text = _dataStorageService.GetStringOrDefault(_key, std::string());
        if (text.empty()) {
            _cachedValue = _defaultValue;
        } else {
            try {
                _cachedValue = std::make_shared<T>(_jsonConverter.template Deserialize<T>(text));
            } catch (const std::exception& e) {
                Engine::Log::Error("[StoredObjectProvider] {0}\n  while reading the stored record {1}", e.what(), _key);
                _cachedValue = _defaultValue;
            }
        }
        _loaded = true;
        return _cachedValue;
    }

    /// Makes `value` the cached record and writes it. A later GetValue before any load reads the
    /// stored text back as a fresh record. No record (null) stores the empty text, which reads as the default.
    void SetValue(std::shared_ptr<T> value) {
        _cachedValue = std::move(value);
        if (!_cachedValue) {
            _dataStorageService.SetString(_key, std::string());
            return;
        }
        Write();
    }

    /// Writes the cached record, after the caller changed it in place. Before any GetValue or
    /// SetValue there is no record to write, and the stored one is left alone.
    void Save() {
        if (!_cachedValue) {
            Engine::Log::Warning("[StoredObjectProvider] Save before the record {0} was read or set; nothing written",
                                 _key);
            return;
        }
        Write();
    }

private:
    void Write() { _dataStorageService.SetString(_key, _jsonConverter.Serialize(*_cachedValue)); }

    IDataStorageService& _dataStorageService;
    const Serialization::IJsonConverter& _jsonConverter;
    std::string _key;
    std::shared_ptr<T> _defaultValue;
    bool _loaded = false;
    std::shared_ptr<T> _cachedValue;
};

}  // namespace Kestrum::Infrastructure::Storage
