#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/WalCheckpointer.h"

namespace Kestrum::Engine {
namespace {

// A value column without a declared type keeps each value's own storage class (integer, real, text).
constexpr const char* CreateSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

enum StatementIndex {
    SelectValue,
    UpsertValue,
    DeleteValue,
    DeleteEverything,
    SelectKeys,
    BeginWrite,
    CommitWrite,
    StatementCount
};

constexpr const char* StatementSql[StatementCount] = {
    // clang-format off
    "SELECT value FROM prefs WHERE key = ?1;",
    "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2);",
    "DELETE FROM prefs WHERE key = ?1;",
    "DELETE FROM prefs;",
    // clang-format on
    "SELECT key FROM prefs ORDER BY key;",
    "BEGIN IMMEDIATE;",
    "COMMIT;",
};

constexpr int BusyTimeoutMs = 2000;

/// The item store is one value of tens of kilobytes, rewritten whole by each save: larger pages
/// spread it over fewer overflow pages, so a commit writes fewer log frames.
constexpr const char* NewStorePageSizeSql = "PRAGMA page_size=8192;";

/// Resets a statement when the read or write that used it is done, whatever path it leaves by.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementReset() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* _statement;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

/// Runs a statement that answers no rows (BEGIN, COMMIT) and readies it for the next time.
bool StepOnce(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

std::string ErrorText(sqlite3* db, int code) {
    if (db != nullptr) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

/// Why opening failed, and whether the file itself is at fault (then it is moved aside).
struct OpenFailure {
    std::string reason;
    bool fileIsBroken = true;
};

/// Only what SQLite itself calls a damaged file, or a file that is no database at all, is broken.
/// A full disk, an I/O error, a lock or missing rights say nothing about the file: it is kept.
bool IsBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// Runs one statement that answers a single text row, as the pragmas below do.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        result = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
        result = std::string();
    }
    sqlite3_finalize(statement);
    return result;
}

/// A file URI that opens `file` as immutable: read without locks, a write-ahead log or its index,
/// which a full disk could not make. Right only while no write-ahead log holds commits.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789abcdef";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

/// Opens and checks one database file. On failure `db` is closed and the failure is described.
sqlite3* TryOpenDatabase(const std::filesystem::path& file, bool readOnly, OpenFailure& failure,
                         bool immutable = false) {
    sqlite3* db = nullptr;
    const int flags = immutable  ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                      : readOnly ? SQLITE_OPEN_READONLY
                                 : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const std::string name = immutable ? ImmutableUri(file) : file.string();
    int code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const std::string& what) {
        failure.reason = what + ": " + ErrorText(db, code);
        failure.fileIsBroken = IsBrokenFile(code);
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (code != SQLITE_OK) return fail("cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Checks first, while nothing has been written: a file that is moved aside stays as it was.
    auto check = QueryText(db, "PRAGMA quick_check;", code);
    if (!check) return fail("integrity check could not run");
    if (*check != "ok") {
        std::string detail = check->substr(0, 200);
        std::replace(detail.begin(), detail.end(), '\n', ' ');
        failure.reason = "integrity check failed: " + detail;
        failure.fileIsBroken = true;
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto hasTable = QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs';", code);
    if (!hasTable) return fail("cannot read the schema");
    if (*hasTable != "0") {
        sqlite3_stmt* probe = nullptr;
        code = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0;", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (code != SQLITE_OK) {
            failure.reason = std::string("not a preference store: ") + sqlite3_errmsg(db);
            failure.fileIsBroken = true;
            sqlite3_close_v2(db);
            return nullptr;
        }
    }
    if (!readOnly) {
        // Takes effect only for a file that holds no page yet: a store keeps the page size it began with.
        QueryText(db, NewStorePageSizeSql, code);
        auto mode = QueryText(db, "PRAGMA journal_mode=WAL;", code);
        if (!mode) return fail("cannot switch to WAL");
        if (*mode != "wal") {
            failure.reason = "journal mode stays " + *mode;
            failure.fileIsBroken = false;
            sqlite3_close_v2(db);
            return nullptr;
        }
        // In WAL mode NORMAL keeps every commit atomic and durable across a killed process;
        // only a power cut may lose the last commits, never the file.
        QueryText(db, "PRAGMA synchronous=NORMAL;", code);
        if (code != SQLITE_OK) return fail("cannot set synchronous mode");
        code = sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail("cannot create the table");
    }
    return db;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Renames the store and its WAL and shared-memory files to "prefs.broken-<time>[-n].db" (and its
/// "-wal"/"-shm" companions), which keeps them openable together for a look at what went wrong.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo) {
    const auto directory = file.parent_path();
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    const std::string stamp = TimeStamp();
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem + ".broken-" + stamp + (attempt ? "-" + std::to_string(attempt) : "") + extension;
        auto target = directory / name;
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(file, target, ec);
        if (ec) return false;
        for (const char* companion : {"-wal", "-shm"}) {
            auto from = file;
            from += companion;
            if (!std::filesystem::exists(from, ec)) continue;
            auto to = target;
            to += companion;
            std::filesystem::rename(from, to, ec);
            if (ec) std::filesystem::remove(from, ec);  // a stale companion must not join the fresh store
        }
        movedTo = target;
        return true;
    }
    return false;
}

sqlite3* OpenMemoryDatabase() {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(":memory:", &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("[PreferenceStore] Cannot create a preference store in memory: {0}", ErrorText(db, SQLITE_ERROR));
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool HasPrefsTable(sqlite3* db) {
    int code = SQLITE_OK;
    auto count = QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs';", code);
    return count && *count != "0";
}

std::function<void(int)>& CommitObserver() {
    static std::function<void(int)> observer;
    return observer;
}

int s_commitCount = 0;

}  // namespace

void PreferenceStore::SetCommitObserver(std::function<void(int commitNumber)> observer) {
    CommitObserver() = std::move(observer);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dataDirectory, Access access) {
    const bool readOnly = access == Access::ReadOnly;
    const auto file = dataDirectory / FileName;
    std::error_code ec;
    if (readOnly) {
        if (!std::filesystem::is_regular_file(file, ec)) {
            Log::Error("[PreferenceStore] No preference store at {0}", file.string());
            return nullptr;
        }
    } else {
        std::filesystem::create_directories(dataDirectory, ec);
    }

    OpenFailure failure;
    sqlite3* db = TryOpenDatabase(file, readOnly, failure);
    if (db == nullptr && !readOnly && failure.fileIsBroken && std::filesystem::exists(file, ec)) {
        std::filesystem::path movedTo;
        if (MoveAside(file, movedTo)) {
            Log::Error(
                "[PreferenceStore] The preference store {0} is unusable ({1}); moved it aside to {2} and "
                "started a fresh store",
                file.string(), failure.reason, movedTo.string());
            db = TryOpenDatabase(file, readOnly, failure);
        } else {
            Log::Error("[PreferenceStore] The preference store {0} is unusable ({1}) and could not be moved aside",
                       file.string(), failure.reason);
            return nullptr;
        }
    }
    bool writingDeferred = false;
    if (db == nullptr && !readOnly && !failure.fileIsBroken && std::filesystem::is_directory(dataDirectory, ec)) {
        // A full disk or an I/O error: the player's store stays as it is. It is read as it stands
        // (a store not made yet reads as empty) and changes wait in memory until it takes writes.
        const std::string reason = failure.reason;
        OpenFailure readFailure;
        if (std::filesystem::exists(file, ec)) {
            db = TryOpenDatabase(file, true, readFailure);
            // Reading a store in WAL mode needs its index file, which a full disk may not give.
            // Without commits waiting in the log, the file alone holds everything.
            auto log = file;
            log += "-wal";
            const bool logHoldsCommits = std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > 0;
            if (db == nullptr && !logHoldsCommits) db = TryOpenDatabase(file, true, readFailure, true);
        } else {
            db = OpenMemoryDatabase();
        }
        if (db != nullptr && !HasPrefsTable(db)) {
            sqlite3_close_v2(db);
            db = OpenMemoryDatabase();
        }
        if (db == nullptr) {
            Log::Error(
                "[PreferenceStore] Cannot open the preference store {0} ({1}) nor read it ({2}); it is left as it is",
                file.string(), reason, readFailure.reason);
            return nullptr;
        }
        Log::Error(
            "[PreferenceStore] The preference store {0} can't be opened for writing ({1}); it is read as it is "
            "and changes are kept in memory until they can be written",
            file.string(), reason);
        writingDeferred = true;
    }
    if (db == nullptr) {
        Log::Error("[PreferenceStore] Cannot open the preference store {0}: {1}", file.string(), failure.reason);
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file, readOnly));
    store->_writingDeferred = writingDeferred;
    if (writingDeferred) store->_commitFailing = true;  // logged above
    if (!store->Prepare()) {
        // A database whose table has another shape than ours: a foreign or damaged file.
        const std::string reason = sqlite3_errmsg(db);
        store.reset();
        if (readOnly || writingDeferred) {
            Log::Error("[PreferenceStore] {0} is not a preference store: {1}", file.string(), reason);
            return nullptr;
        }
        std::filesystem::path movedTo;
        if (!MoveAside(file, movedTo)) {
            Log::Error("[PreferenceStore] {0} is not a preference store ({1}) and could not be moved aside",
                       file.string(), reason);
            return nullptr;
        }
        Log::Error(
            "[PreferenceStore] {0} is not a preference store ({1}); moved it aside to {2} and started a fresh "
            "store",
            file.string(), reason, movedTo.string());
        db = TryOpenDatabase(file, false, failure);
        if (db == nullptr) {
            Log::Error("[PreferenceStore] Cannot open the preference store {0}: {1}", file.string(), failure.reason);
            return nullptr;
        }
        store.reset(new PreferenceStore(db, file, false));
        if (!store->Prepare()) return nullptr;
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    sqlite3* db = OpenMemoryDatabase();
    if (db == nullptr) return nullptr;
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}, false));
    if (!store->Prepare()) return nullptr;
    return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path filePath, bool readOnly)
    : _db(db), _filePath(std::move(filePath)), _readOnly(readOnly) {
    WatchWriteAheadLog();
}

void PreferenceStore::WatchWriteAheadLog() {
    if (_readOnly || _filePath.empty()) return;
    if (!_checkpointer) _checkpointer = std::make_unique<WalCheckpointer>(_filePath);
    int code = SQLITE_OK;
    const auto pageSize = QueryText(_db, "PRAGMA page_size;", code);
    const int bytes = pageSize ? std::atoi(pageSize->c_str()) : 0;
    if (bytes > 0) _checkpointPages = static_cast<int>(CheckpointLogBytes / bytes);
    // Replaces SQLite's automatic checkpoint, which is a hook of the same kind.
    sqlite3_wal_hook(_db, &PreferenceStore::OnWalCommit, this);
}

int PreferenceStore::OnWalCommit(void* store, sqlite3* db, const char* /*name*/, int pages) {
    auto& self = *static_cast<PreferenceStore*>(store);
    if (pages < self._checkpointPages) return SQLITE_OK;
    auto* checkpointer = self._checkpointer.get();
    // The background is still folding: the commits go on into the log meanwhile.
    if (checkpointer != nullptr && checkpointer->IsBusy()) return SQLITE_OK;
    if (checkpointer != nullptr && !self._foldingInBackground && checkpointer->Request()) {
        self._foldingInBackground = true;
        return SQLITE_OK;
    }
    // The background has folded all but the frames committed while it ran (or can't fold at all):
    // this connection folds the rest, few frames, so that the next commit starts the log from its
    // beginning again instead of making it longer.
    self._foldingInBackground = false;
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

int PreferenceStore::WaitForCheckpoints() {
    if (!_checkpointer) return 0;
    _checkpointer->WaitUntilIdle();
    return _checkpointer->CompletedCount();
}

PreferenceStore::~PreferenceStore() {
    if (!_writesBeforeCommit.empty())
        Log::Error("[PreferenceStore] {0} waiting writes were dropped: the store closed before they ran",
                   _writesBeforeCommit.size());
    _transactionDepth = 0;
    if (!_readOnly && !IsWritten() && !Commit())
        Log::Error("[PreferenceStore] {0} changes could not be written before the store closed", _pending.size());
    // The background connection closes first, so that closing the last one folds and removes the log.
    _checkpointer.reset();
    for (auto* statement : _statements) sqlite3_finalize(statement);
    sqlite3_close_v2(_db);
}

bool PreferenceStore::Prepare() {
    for (auto* statement : _statements) sqlite3_finalize(statement);
    _statements.assign(StatementCount, nullptr);
    for (int i = 0; i < StatementCount; ++i) {
        if (_readOnly &&
            (i == UpsertValue || i == DeleteValue || i == DeleteEverything || i == BeginWrite || i == CommitWrite))
            continue;
        auto& statement = _statements[static_cast<std::size_t>(i)];
        if (sqlite3_prepare_v3(_db, StatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

sqlite3_stmt* PreferenceStore::Statement(int index) const { return _statements[static_cast<std::size_t>(index)]; }

// ---- reading ----

const std::optional<PreferenceStore::Value>* PreferenceStore::PendingChange(std::string_view key) const {
    auto found = _pending.find(key);
    return found == _pending.end() ? nullptr : &found->second;
}

std::optional<PreferenceStore::Value> PreferenceStore::ReadStored(std::string_view key) const {
    auto* statement = Statement(SelectValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    if (sqlite3_step(statement) != SQLITE_ROW) return std::nullopt;
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(statement, 0)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(statement, 0));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const int length = sqlite3_column_bytes(statement, 0);
            return Value(std::string(text ? text : "", static_cast<std::size_t>(length)));
        }
        default: return Value(std::monostate{});
    }
}

std::optional<PreferenceStore::Value> PreferenceStore::Read(std::string_view key) const {
    if (const auto* change = PendingChange(key)) return *change;
    if (_pendingDeleteAll) return std::nullopt;
    return ReadStored(key);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto value = Read(key);
    const auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*number);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto value = Read(key);
    const auto* number = value ? std::get_if<double>(&*value) : nullptr;
    return number ? static_cast<float>(*number) : defaultValue;
}

std::optional<std::string> PreferenceStore::TryGetString(std::string_view key) const {
    auto value = Read(key);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) return std::nullopt;
    return std::move(*text);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = TryGetString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    if (!_pendingDeleteAll) {
        auto* statement = Statement(SelectKeys);
        StatementReset reset(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            if (!_pending.contains(key)) keys.push_back(std::move(key));
        }
    }
    for (const auto& [key, change] : _pending)
        if (change) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---- writing ----

bool PreferenceStore::CheckWritable(const char* operation, std::string_view key) const {
    if (!_readOnly) return true;
    Log::Warning("[PreferenceStore] {0} on a read-only store is ignored. Key: {1}", operation, key);
    return false;
}

bool PreferenceStore::Change(std::string_view key, std::optional<Value> value) {
    auto found = _pending.find(key);
    if (found != _pending.end())
        found->second = std::move(value);
    else
        _pending.emplace(std::string(key), std::move(value));
    if (_transactionDepth == 0) Commit();
    return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    if (!CheckWritable("SetInt", key)) return false;
    return Change(key, Value(static_cast<std::int64_t>(value)));
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!CheckWritable("SetFloat", key)) return false;
    return Change(key, Value(static_cast<double>(value)));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!CheckWritable("SetString", key)) return false;
    return Change(key, Value(std::string(value)));
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!CheckWritable("DeleteKey", key)) return false;
    return Change(key, std::nullopt);
}

bool PreferenceStore::DeleteAll() {
    if (!CheckWritable("DeleteAll", "")) return false;
    _pending.clear();
    _pendingDeleteAll = true;
    if (_transactionDepth == 0) Commit();
    return true;
}

void PreferenceStore::BeginTransaction() { ++_transactionDepth; }

bool PreferenceStore::EndTransaction() {
    if (_transactionDepth == 0) {
        Log::Warning("[PreferenceStore] A transaction scope was ended that was never begun");
        return false;
    }
    // The waiting writes run while the scope is still open, so that they join its commit.
    if (_transactionDepth == 1) RunWritesBeforeCommit();
    if (--_transactionDepth > 0) return true;
    return Commit();
}

void PreferenceStore::WriteBeforeCommit(const void* owner, std::function<void()> write) {
    if (_transactionDepth == 0) {
        write();
        return;
    }
    for (const auto& entry : _writesBeforeCommit)
        if (entry.first == owner) return;
    _writesBeforeCommit.emplace_back(owner, std::move(write));
}

void PreferenceStore::CancelWriteBeforeCommit(const void* owner) {
    std::erase_if(_writesBeforeCommit, [owner](const auto& entry) { return entry.first == owner; });
}

void PreferenceStore::RunWritesBeforeCommit() {
    // A write may ask for another one: run until none waits.
    while (!_writesBeforeCommit.empty()) {
        auto writes = std::move(_writesBeforeCommit);
        _writesBeforeCommit.clear();
        for (auto& [owner, write] : writes) write();
    }
}

bool PreferenceStore::TryReopenForWriting(std::string& reason) {
    OpenFailure failure;
    sqlite3* db = TryOpenDatabase(_filePath, false, failure);
    if (db == nullptr) {
        reason = failure.reason;
        return false;
    }
    for (auto* statement : _statements) sqlite3_finalize(statement);
    _statements.clear();
    sqlite3_close_v2(_db);
    _db = db;
    if (!Prepare()) {
        reason = std::string("not a preference store: ") + sqlite3_errmsg(_db);
        return false;
    }
    WatchWriteAheadLog();
    _writingDeferred = false;
    return true;
}

bool PreferenceStore::TryCommit(std::string& reason) {
    if (_writingDeferred && !TryReopenForWriting(reason)) return false;
    auto fail = [&](const char* what) {
        reason = std::string(what) + ": " + sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    };
    if (!StepOnce(Statement(BeginWrite))) return fail("cannot begin");
    if (_pendingDeleteAll) {
        auto* statement = Statement(DeleteEverything);
        StatementReset reset(statement);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            sqlite3_reset(statement);
            return fail("cannot delete every key");
        }
    }
    for (const auto& [key, change] : _pending) {
        auto* statement = Statement(change ? UpsertValue : DeleteValue);
        StatementReset reset(statement);
        BindKey(statement, key);
        if (change) {
            if (const auto* number = std::get_if<std::int64_t>(&*change)) {
                sqlite3_bind_int64(statement, 2, *number);
            } else if (const auto* real = std::get_if<double>(&*change)) {
                sqlite3_bind_double(statement, 2, *real);
            } else {
                const auto& text = std::get<std::string>(*change);
                // A zero-length text must still be text, not NULL, so that it reads back as "".
                static const char empty = '\0';
                sqlite3_bind_text(statement, 2, text.empty() ? &empty : text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            sqlite3_reset(statement);
            return fail(change ? "cannot write" : "cannot delete");
        }
    }
    ++s_commitCount;
    if (CommitObserver()) CommitObserver()(s_commitCount);
    if (!StepOnce(Statement(CommitWrite))) return fail("cannot commit");
    return true;
}

bool PreferenceStore::Commit() {
    if (IsWritten()) return true;
    std::string reason;
    if (TryCommit(reason)) {
        if (_commitFailing)
            Log::Info("[PreferenceStore] The changes kept in memory are written to {0} now ({1} keys)",
                      _filePath.string(), _pending.size());
        _pending.clear();
        _pendingDeleteAll = false;
        _commitFailing = false;
        return true;
    }
    if (!_commitFailing)
        Log::Error(
            "[PreferenceStore] Changes can't be written to {0} ({1}); they are kept in memory and written as soon "
            "as the store takes them",
            _filePath.empty() ? std::string("the store in memory") : _filePath.string(), reason);
    _commitFailing = true;
    return false;
}

bool PreferenceStore::Save() {
    if (_readOnly) return true;
    const bool written = Commit();
    if (!written || _filePath.empty()) return written;
    int logFrames = 0;
    int checkpointed = 0;
    const int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
    if (code == SQLITE_OK || (code & 0xff) == SQLITE_BUSY) return true;  // busy: a reader holds it; the log stays valid
    Log::Error("[PreferenceStore] Save failed: {0}", sqlite3_errmsg(_db));
    return false;
}

}  // namespace Kestrum::Engine
