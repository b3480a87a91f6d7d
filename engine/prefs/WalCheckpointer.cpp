#include "engine/prefs/WalCheckpointer.h"

#include <utility>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {
constexpr int BusyTimeoutMs = 2000;
/// A pass that leaves at most this many frames unfolded ends the background's share.
constexpr int FramesLeftToWriter = 64;
/// Each pass is shorter than the one before it (it folds only what came during that one).
constexpr int MaxPasses = 4;
}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : _file(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
    sqlite3_close_v2(_db);
}

bool WalCheckpointer::Request() {
    {
        std::lock_guard lock(_mutex);
        if (_failed) return false;
        _requested = true;
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
    return true;
}

void WalCheckpointer::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return (!_requested && !_running) || _failed || !_thread.joinable(); });
}

bool WalCheckpointer::IsBusy() const {
    std::lock_guard lock(_mutex);
    return (_requested || _running) && !_failed;
}

int WalCheckpointer::CompletedCount() const {
    std::lock_guard lock(_mutex);
    return _completed;
}

void WalCheckpointer::Checkpoint() {
    for (int pass = 0; pass < MaxPasses; ++pass) {
        int logFrames = 0;
        int folded = 0;
        // Passive: never waits for readers or the writer, which go on while the pages are copied.
        const int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
        if ((code & 0xff) == SQLITE_BUSY) return;
        if (code != SQLITE_OK) {
            Log::Warning("[PreferenceStore] A background checkpoint of {0} failed: {1}", _file.string(),
                         sqlite3_errmsg(_db));
            return;
        }
        if (logFrames - folded <= FramesLeftToWriter) return;
    }
}

bool WalCheckpointer::OpenConnection() {
    if (_db != nullptr) return true;
    int code = sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A connection knows the file is in WAL mode only once it has read it: until then a checkpoint
    // does nothing.
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(_db, BusyTimeoutMs);
        code = sqlite3_exec(_db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) return true;
    Log::Error(
        "[PreferenceStore] The write-ahead log of {0} can't be folded in the background ({1}); the game does "
        "it itself",
        _file.string(), _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    sqlite3_close_v2(_db);
    _db = nullptr;
    return false;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _requested || _stop; });
        if (!_requested) break;
        _requested = false;
        _running = true;
        lock.unlock();
        const bool opened = OpenConnection();
        if (opened) Checkpoint();
        lock.lock();
        _running = false;
        if (!opened)
            _failed = true;
        else
            ++_completed;
        _idle.notify_all();
        if (_failed) break;
    }
    _idle.notify_all();
}

}  // namespace Kestrum::Engine
