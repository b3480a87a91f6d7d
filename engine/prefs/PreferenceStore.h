#pragma once
// A key/value preference store in one SQLite file, "<dataDirectory>/prefs.db", in WAL mode.
// String keys hold an integer, a float or a string.
//
// Writes: every change outside a transaction scope is its own SQLite transaction, committed before
// the call returns, so a process killed at any instant leaves the old or the new value. Inside a
// scope (BeginTransaction/EndTransaction, or PreferenceTransaction) changes wait in memory and the
// outermost scope's end commits them all at once; nested scopes join the outer one. Reads always
// see the latest change, committed or not.
//
// Faults: a commit that fails (a full disk, an I/O error) keeps its changes in memory, logs once,
// and every later write or Save tries them again, so they land when space returns. Only a file that
// SQLite reports corrupt, that is not a database, or whose table is not ours is moved aside (renamed
// with a time stamp) for a fresh store; a file that cannot be opened for writing is read as it is.
//
// Checkpoints: once the write-ahead log holds CheckpointLogBytes a commit asks a WalCheckpointer,
// which folds the log into the main file on a thread of its own; the first commit after it is done
// folds the few frames that came meanwhile, so that the log is used again from its beginning.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kestrum::Engine {

class WalCheckpointer;

class PreferenceStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    /// The file name of the store inside the data directory.
    static constexpr std::string_view FileName = "prefs.db";
    /// The size of the write-ahead log at which a checkpoint is asked for: over a hundred saves of a
    /// large item store, so that the commit that folds the rest (and syncs) comes seldom.
    static constexpr std::int64_t CheckpointLogBytes = std::int64_t{8} << 20;

    /// Opens the store of `dataDirectory`, creating directory and file when needed (ReadWrite).
    /// ReadOnly never creates, repairs or moves anything and answers null when no usable store is there.
    /// ReadWrite answers null only when the file can be neither written nor read (an error line says why).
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

    /// Writes replace whatever the key held, of any type. True once the change is accepted: written,
    /// waiting for its scope to end, or kept in memory after a failed commit. False only on a
    /// read-only store.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Opens a transaction scope; scopes nest and the outermost end commits.
    void BeginTransaction();
    /// Ends a scope; the outermost commits every change made inside. False when that commit failed
    /// (the changes are kept in memory and retried).
    bool EndTransaction();
    /// True inside a scope.
    bool InTransaction() const { return _transactionDepth > 0; }

    /// A write that a scope lets wait until its end: `write` runs once, just before the outermost
    /// scope commits, however often `owner` asks in between, and its changes land in that commit.
    /// Outside a scope it runs at once. Lets a large value that changes many times in a frame be
    /// made and stored once.
    void WriteBeforeCommit(const void* owner, std::function<void()> write);
    /// Drops the waiting write of `owner`, if any (an owner that goes away writes itself first).
    void CancelWriteBeforeCommit(const void* owner);
    /// Runs every waiting write now, inside the open scope (before the store is closed or replaced).
    void RunWritesBeforeCommit();

    /// Commits changes kept after a failed commit, then folds the write-ahead log into the main file.
    /// False while changes are still waiting.
    bool Save();
    /// True when no change waits in memory.
    bool IsWritten() const { return _pending.empty() && !_pendingDeleteAll; }

    /// Every key, in byte order.
    std::vector<std::string> Keys() const;

    bool IsReadOnly() const { return _readOnly; }
    /// The database file, or an empty path for a store in memory.
    const std::filesystem::path& FilePath() const { return _filePath; }

    /// Waits until the background checkpoints asked for so far are done; answers how many ran in all.
    int WaitForCheckpoints();

    /// Called just before each commit of every store, with the number of commits so far in this
    /// process (1 for the first). Crash tests stop the process there; null removes it.
    static void SetCommitObserver(std::function<void(int commitNumber)> observer);

private:
    /// A stored value; monostate for a key that holds a NULL or a blob (present, of no type read here).
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    PreferenceStore(sqlite3* db, std::filesystem::path filePath, bool readOnly);

    sqlite3_stmt* Statement(int index) const;
    bool Prepare();
    /// Hands the write-ahead log's checkpoints to the background (a writable store in a file only).
    void WatchWriteAheadLog();
    static int OnWalCommit(void* store, sqlite3* db, const char* name, int pages);
    bool CheckWritable(const char* operation, std::string_view key) const;
    /// Records a change (nullopt deletes) and commits it unless a scope is open.
    bool Change(std::string_view key, std::optional<Value> value);
    /// Commits every waiting change in one transaction; on failure keeps them and logs once.
    bool Commit();
    bool TryCommit(std::string& reason);
    /// A store opened read-only after a fault: tries to open the file for writing again.
    bool TryReopenForWriting(std::string& reason);
    /// The waiting change of `key`, if any: set means a value, nullopt inside means deleted.
    const std::optional<Value>* PendingChange(std::string_view key) const;
    std::optional<Value> ReadStored(std::string_view key) const;
    std::optional<Value> Read(std::string_view key) const;

    sqlite3* _db;
    std::filesystem::path _filePath;
    bool _readOnly;
    /// Opened read-only because the file could not be opened for writing; writes wait in memory.
    bool _writingDeferred = false;
    std::vector<sqlite3_stmt*> _statements;
    std::unique_ptr<WalCheckpointer> _checkpointer;
    /// The background was asked to fold the log; the commit after it is done folds the rest.
    bool _foldingInBackground = false;
    /// CheckpointLogBytes in pages of this file.
    int _checkpointPages = 2000;

    std::map<std::string, std::optional<Value>, std::less<>> _pending;
    /// Writes waiting for the outermost scope's end, in the order they were first asked for.
    std::vector<std::pair<const void*, std::function<void()>>> _writesBeforeCommit;
    bool _pendingDeleteAll = false;
    int _transactionDepth = 0;
    /// A commit failed and nothing has been written since: the error was logged once.
    bool _commitFailing = false;
};

}  // namespace Kestrum::Engine
