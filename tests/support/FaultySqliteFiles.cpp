/*
 * Slips a thin file system between SQLite and the platform's default one. The constructor copies
 * the default VFS, swaps in Open and makes the copy the default; Open then gives each file a
 * method table whose functions look at the current fault and either answer an error or forward to
 * the real file. The fault, the refusal counter and both tables are shared by the whole process,
 * so only one instance may live at a time.
 */
#include "support/FaultySqliteFiles.h"

#include <atomic>
#include <cstring>

#include <sqlite3.h>

namespace Kestrum::Tests {
namespace {

// Atomic because a test may switch the fault while another thread is inside a database call.
std::atomic<FaultySqliteFiles::Fault> s_fault{FaultySqliteFiles::Fault::None};
std::atomic<int> s_refused{0};
sqlite3_vfs* s_real = nullptr;
sqlite3_vfs s_vfs{};
sqlite3_io_methods s_methods{};

/// Our file: the real file's state follows right behind it.
struct FaultyFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and Real casts it back to
    // FaultyFile.
    sqlite3_file base;
    // Points into the same block that SQLite allocated, so it is never freed separately.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

bool Full() { return s_fault.load() == FaultySqliteFiles::Fault::DiskFull; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (s_fault.load() == FaultySqliteFiles::Fault::ReadError) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Nothing reaches the real file, so a refused write leaves no partial data, and overwriting
    // existing bytes is refused too.
    if (Full()) {
        ++s_refused;
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Shrinking frees space and still works on a full disk. With a 4096-byte file, a size of 0 is
    // passed on while 8192 answers SQLITE_FULL; this refusal is not counted in s_refused.
    if (Full()) {
        sqlite3_int64 current = 0;
        if (Real(f)->pMethods->xFileSize(Real(f), &current) == SQLITE_OK && size > current) return SQLITE_FULL;
    }
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of time is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && Full()) return SQLITE_FULL;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// Shared memory calls carry no faults; SQLite uses them for the index of a write-ahead log.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // real open succeeds.
    faulty->base.pMethods = nullptr;
    if (Full() && (flags & SQLITE_OPEN_CREATE) != 0) {
        // A file that does not exist yet can't be made on a full disk.
        int exists = 0;
        // SQLite passes the create flag for existing databases as well, hence the look at the
        // disk. A null name, meaning a temporary file, skips this check.
        if (name && s_real->xAccess(s_real, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists)
            return SQLITE_FULL;
    }
    const int code = s_real->xOpen(s_real, name, faulty->real, flags, outFlags);
    if (code == SQLITE_OK) {
        if (faulty->real->pMethods == nullptr) return code;
        // Version 3 adds xFetch and xUnfetch, which the table does not fill. Capping at 2 keeps
        // SQLite from calling them, so reads go through Read: a real version 3 becomes 2, and 1
        // stays 1.
        s_methods.iVersion = std::min(faulty->real->pMethods->iVersion, 2);
        faulty->base.pMethods = &s_methods;
    }
    return code;
}

}  // namespace

FaultySqliteFiles::FaultySqliteFiles() {
    // Has to come before the registration below, after which the default would be s_vfs itself.
    s_real = sqlite3_vfs_find(nullptr);
    // Entries not replaced below, such as deletion and access checks, keep calling the real
    // functions.
    s_vfs = *s_real;
    s_vfs.zName = "kestrum-faulty";
    // SQLite allocates this many bytes per open file: our struct plus the room Open hands to the
    // real file.
    s_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + s_real->szOsFile;
    s_vfs.pNext = nullptr;
    s_vfs.xOpen = &Open;
    s_methods = sqlite3_io_methods{};
    s_methods.xClose = &Close;
    s_methods.xRead = &Read;
    s_methods.xWrite = &Write;
    s_methods.xTruncate = &Truncate;
    s_methods.xSync = &Sync;
    s_methods.xFileSize = &FileSize;
    s_methods.xLock = &Lock;
    s_methods.xUnlock = &Unlock;
    s_methods.xCheckReservedLock = &CheckReservedLock;
    s_methods.xFileControl = &FileControl;
    s_methods.xSectorSize = &SectorSize;
    s_methods.xDeviceCharacteristics = &DeviceCharacteristics;
    s_methods.xShmMap = &ShmMap;
    s_methods.xShmLock = &ShmLock;
    s_methods.xShmBarrier = &ShmBarrier;
    s_methods.xShmUnmap = &ShmUnmap;
    // The statics outlive an instance, so a fault left by an earlier one is cleared here.
    s_fault = Fault::None;
    s_refused = 0;
    sqlite3_vfs_register(&s_vfs, 1);
}

FaultySqliteFiles::~FaultySqliteFiles() {
    // Connections still open go on working against the real file, since s_vfs and s_methods are
    // static.
    s_fault = Fault::None;
    sqlite3_vfs_unregister(&s_vfs);
    if (s_real) sqlite3_vfs_register(s_real, 1);
}

void FaultySqliteFiles::Set(Fault fault) {
    s_fault = fault;
    s_refused = 0;
}

int FaultySqliteFiles::RefusedWrites() const { return s_refused.load(); }

}  // namespace Kestrum::Tests
