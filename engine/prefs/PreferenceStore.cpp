#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {

// A value column without a declared type keeps each value's own storage class (integer, real, text).
constexpr const char* CreateSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

enum StatementIndex { SelectValue, UpsertValue, DeleteValue, DeleteEverything, SelectKeys, StatementCount };

constexpr const char* StatementSql[StatementCount] = {
    // clang-format off
    "SELECT value FROM prefs WHERE key = ?1;",
    "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2);",
    "DELETE FROM prefs WHERE key = ?1;",
    "DELETE FROM prefs;",
    // clang-format on
    "SELECT key FROM prefs ORDER BY key;",
};

constexpr int BusyTimeoutMs = 2000;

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

std::string ErrorText(sqlite3* db, int code) {
    if (db != nullptr) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

/// Why opening failed, and whether the file itself is at fault (then it is moved aside).
struct OpenFailure {
    std::string reason;
    bool fileIsBroken = true;
};

bool IsTransient(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_INTERRUPT;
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

/// Opens and checks one database file. On failure `db` is closed and the failure is described.
sqlite3* TryOpenDatabase(const std::filesystem::path& file, bool readOnly, OpenFailure& failure) {
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int code = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const std::string& what) {
        failure.reason = what + ": " + ErrorText(db, code);
        failure.fileIsBroken = !IsTransient(code);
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

}  // namespace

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
    if (db == nullptr) {
        Log::Error("[PreferenceStore] Cannot open the preference store {0}: {1}", file.string(), failure.reason);
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file, readOnly));
    if (!store->Prepare()) {
        // A database whose table has another shape than ours: a foreign or damaged file.
        const std::string reason = sqlite3_errmsg(db);
        store.reset();
        if (readOnly) {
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
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(":memory:", &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("[PreferenceStore] Cannot create a preference store in memory: {0}", ErrorText(db, SQLITE_ERROR));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}, false));
    if (!store->Prepare()) return nullptr;
    return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path filePath, bool readOnly)
    : _db(db), _filePath(std::move(filePath)), _readOnly(readOnly) {}

PreferenceStore::~PreferenceStore() {
    for (auto* statement : _statements) sqlite3_finalize(statement);
    sqlite3_close_v2(_db);
}

bool PreferenceStore::Prepare() {
    _statements.assign(StatementCount, nullptr);
    for (int i = 0; i < StatementCount; ++i) {
        if (_readOnly && (i == UpsertValue || i == DeleteValue || i == DeleteEverything)) continue;
        auto& statement = _statements[static_cast<std::size_t>(i)];
        if (sqlite3_prepare_v3(_db, StatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

sqlite3_stmt* PreferenceStore::Statement(int index) const { return _statements[static_cast<std::size_t>(index)]; }

bool PreferenceStore::HasKey(std::string_view key) const {
    auto* statement = Statement(SelectValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto* statement = Statement(SelectValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto* statement = Statement(SelectValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_FLOAT) return defaultValue;
    return static_cast<float>(sqlite3_column_double(statement, 0));
}

std::optional<std::string> PreferenceStore::TryGetString(std::string_view key) const {
    auto* statement = Statement(SelectValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int length = sqlite3_column_bytes(statement, 0);
    return std::string(text ? text : "", static_cast<std::size_t>(length));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = TryGetString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool PreferenceStore::CheckWritable(const char* operation, std::string_view key) const {
    if (!_readOnly) return true;
    Log::Warning("[PreferenceStore] {0} on a read-only store is ignored. Key: {1}", operation, key);
    return false;
}

bool PreferenceStore::Write(sqlite3_stmt* statement, const char* operation, std::string_view key) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return true;
    Log::Error("[PreferenceStore] {0} failed for key {1}: {2}", operation, key, sqlite3_errmsg(_db));
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    if (!CheckWritable("SetInt", key)) return false;
    auto* statement = Statement(UpsertValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, value);
    return Write(statement, "SetInt", key);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!CheckWritable("SetFloat", key)) return false;
    auto* statement = Statement(UpsertValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    sqlite3_bind_double(statement, 2, static_cast<double>(value));
    return Write(statement, "SetFloat", key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!CheckWritable("SetString", key)) return false;
    auto* statement = Statement(UpsertValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    // A zero-length text must still be text, not NULL, so that it reads back as "".
    static const char empty = '\0';
    sqlite3_bind_text(statement, 2, value.empty() ? &empty : value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    return Write(statement, "SetString", key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!CheckWritable("DeleteKey", key)) return false;
    auto* statement = Statement(DeleteValue);
    StatementReset reset(statement);
    BindKey(statement, key);
    return Write(statement, "DeleteKey", key);
}

bool PreferenceStore::DeleteAll() {
    if (!CheckWritable("DeleteAll", "")) return false;
    auto* statement = Statement(DeleteEverything);
    StatementReset reset(statement);
    return Write(statement, "DeleteAll", "");
}

bool PreferenceStore::Save() {
    if (_readOnly || _filePath.empty()) return true;
    int logFrames = 0;
    int checkpointed = 0;
    const int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
    if (code == SQLITE_OK || (code & 0xff) == SQLITE_BUSY) return true;  // busy: a reader holds it; the log stays valid
    Log::Error("[PreferenceStore] Save failed: {0}", sqlite3_errmsg(_db));
    return false;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    auto* statement = Statement(SelectKeys);
    StatementReset reset(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    return keys;
}

}  // namespace Kestrum::Engine
