#pragma once
// Disk faults for SQLite on demand: while an instance lives it is the default file system of every
// database opened, passing everything to the real one except the faults switched on: a full disk
// (every write and growth answers SQLITE_FULL, as ENOSPC does) or unreadable files.
namespace Kestrum::Tests {

class FaultySqliteFiles {
public:
    enum class Fault { None, DiskFull, ReadError };

    FaultySqliteFiles();
    ~FaultySqliteFiles();
    FaultySqliteFiles(const FaultySqliteFiles&) = delete;
    FaultySqliteFiles& operator=(const FaultySqliteFiles&) = delete;

    void Set(Fault fault);
    /// Writes refused since the last Set.
    int RefusedWrites() const;
};

}  // namespace Kestrum::Tests
