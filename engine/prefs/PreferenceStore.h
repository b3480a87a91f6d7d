#pragma once
// A key/value preference store in one SQLite file, "<dataDirectory>/prefs.db", in WAL mode.
// String keys hold an integer, a float or a string. Every write is its own transaction, committed
// before the call returns, so a process killed at any instant leaves the old or the new value.
// A file that is not a database or fails its integrity check is moved aside (renamed with a time
// stamp) and a fresh store is started: the game never stops over a broken preference file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kestrum::Engine {

class PreferenceStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    /// The file name of the store inside the data directory.
    static constexpr std::string_view FileName = "prefs.db";

    /// Opens the store of `dataDirectory`, creating directory and file when needed (ReadWrite).
    /// ReadOnly never creates, repairs or moves anything and answers null when no usable store is there.
    /// ReadWrite answers null only when not even a fresh store can be created (an error line says why).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataDirectory,
                                                 Access access = Access::ReadWrite);
    /// A store that lives in memory only, for runs without a data directory.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    /// The integer under `key`, or `defaultValue` when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Like GetString, but tells an absent key (or one of another type) from a stored empty string.
    std::optional<std::string> TryGetString(std::string_view key) const;

    /// Writes replace whatever the key held, of any type. False (with an error line) when the write failed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Writes are durable once they return; Save also folds the write-ahead log into the main file.
    bool Save();

    /// Every key, in byte order.
    std::vector<std::string> Keys() const;

    bool IsReadOnly() const { return _readOnly; }
    /// The database file, or an empty path for a store in memory.
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    PreferenceStore(sqlite3* db, std::filesystem::path filePath, bool readOnly);

    sqlite3_stmt* Statement(int index) const;
    bool Prepare();
    bool Write(sqlite3_stmt* statement, const char* operation, std::string_view key);
    bool CheckWritable(const char* operation, std::string_view key) const;

    sqlite3* _db;
    std::filesystem::path _filePath;
    bool _readOnly;
    std::vector<sqlite3_stmt*> _statements;
};

}  // namespace Kestrum::Engine
