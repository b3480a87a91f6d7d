#pragma once
// Folds a preference store's write-ahead log back into its main file on a thread of its own.
//
// A checkpoint syncs the log and the main file to the disk, which takes milliseconds; done inside
// a commit (SQLite's automatic checkpoint) it made every few dozen saves stall the frame. Here the
// commit only asks, and the thread runs the checkpoint on a connection of its own. Checkpoints are
// crash-safe by themselves: a process killed in the middle leaves the log, which the next open reads.
//
// A background checkpoint can only fold the frames the log held when it started: a writer that
// commits while it runs always leaves some behind, and SQLite starts the log from its beginning
// again only once every frame is folded. So the thread folds in passes until little is left, and
// the store's own connection folds that rest (see PreferenceStore::OnWalCommit); without that last
// step the log of a busy writer grows without end.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace Kestrum::Engine {

class WalCheckpointer {
public:
    /// Watches the store in `file`; the thread and its connection start with the first request.
    explicit WalCheckpointer(std::filesystem::path file);
    /// Lets a running checkpoint finish, then stops the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon and returns at once. False when the thread can't checkpoint (its
    /// connection could not be opened): the caller checkpoints itself.
    bool Request();
    /// Waits until no request is waiting or running. For tests and for closing.
    void WaitUntilIdle();
    /// True while a request waits or runs.
    bool IsBusy() const;
    /// Checkpoints finished so far.
    int CompletedCount() const;

private:
    void Run();
    bool OpenConnection();
    /// Folds the log in a few passes, each taking what came during the one before, until little is left.
    void Checkpoint();

    const std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _requested = false;
    bool _running = false;
    bool _stop = false;
    bool _failed = false;
    int _completed = 0;
    sqlite3* _db = nullptr;  // used by the thread only
    std::thread _thread;
};

}  // namespace Kestrum::Engine
