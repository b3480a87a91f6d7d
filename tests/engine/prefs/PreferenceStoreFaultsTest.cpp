// Transaction scopes and disk faults: changes that belong together land in one commit, and a full
// disk or an I/O error never costs the player's store or the changes made meanwhile.
#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTransaction.h"
#include "support/FaultySqliteFiles.h"

namespace Kestrum::Engine {
namespace {

using Tests::FaultySqliteFiles;
using Tests::TempDirectory;
using Fault = FaultySqliteFiles::Fault;

// A missing file gives an empty string, because the stream fails to open and its iterator is
// already at the end. The fresh-store case below relies on this.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks only at the directory itself, not below it, and matches on the start of the name, so
// anything moved aside counts whatever its extension.
bool AnyMovedAside(const std::filesystem::path& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().starts_with("prefs.broken-")) return true;
    return false;
}

/// What another process would read from the file now.
int ReadIntFromDisk(const std::filesystem::path& directory, const char* key) {
    // Opens a second, read-only store, so changes the writer still holds in memory do not show.
    // The two fallbacks stay distinguishable: -1 means the key is absent or of another type, -2
    // means the store could not be opened.
    auto reader = PreferenceStore::Open(directory, PreferenceStore::Access::ReadOnly);
    return reader ? reader->GetInt(key, -1) : -2;
}

TEST(PreferenceTransaction, NestedScopesCommitOnceWhenTheOutermostEnds) {
    TempDirectory dir;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store);
    store->SetInt("coins", 10);
    int commits = 0;
    // The observer is static and refers to the local counter, so it has to be cleared before this
    // test returns. It is set after the first write, which therefore is not counted.
    PreferenceStore::SetCommitObserver([&](int) { ++commits; });
    {
        PreferenceTransaction outer(*store);
        store->SetInt("coins", 60);
        {
            PreferenceTransaction inner(*store);
            store->SetString("completed_models", "[60002]");
            store->DeleteKey("progress");
        }
        EXPECT_EQ(commits, 0) << "the inner scope joins the outer one";
        // This process reads its own changes at once; the file does not have them yet.
        EXPECT_EQ(store->GetInt("coins"), 60);
        EXPECT_FALSE(store->HasKey("progress"));
        // The 10 was committed outside any scope; the 60 is still pending.
        EXPECT_EQ(ReadIntFromDisk(dir.Path(), "coins"), 10);
        store->SetInt("tutorial_completed", 1);
    }
    PreferenceStore::SetCommitObserver(nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(store->IsWritten());
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "coins"), 60);
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "tutorial_completed"), 1);
    std::vector<std::string> keys = store->Keys();
    // "progress" was never set, so deleting it inside the scope must leave no trace in the list.
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "completed_models", "tutorial_completed"}));
}

TEST(PreferenceTransaction, AProcessKilledInsideAScopeLeavesNoneOfItsChanges) {
    TempDirectory dir;
    // The temporary store is destroyed at the end of this statement, so no SQLite connection is
    // open across the fork.
    PreferenceStore::Open(dir.Path())->SetInt("coins", 10);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferenceStore::Open(dir.Path());
        // The scope is opened by hand and has no matching end, so both writes below are pending
        // when the child exits.
        store->BeginTransaction();
        store->SetInt("coins", 60);
        store->SetInt("completed", 1);
        // _exit runs no destructors, so neither the store nor the directory object inherited from
        // the parent gets a chance to commit or clean up.
        _exit(0);  // killed before the scope ends
    }
    int status = 0;
    // The parent opens the store only after the child is gone.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_FALSE(store->HasKey("completed"));
}

TEST(PreferenceTransaction, AWaitingWriteRunsOnceJustBeforeTheOutermostCommitAndJoinsIt) {
    TempDirectory dir;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store);
    int writes = 0;
    // Each run stores ten times its own number, so the value on disk tells which run was
    // committed: 10, 20, then 30.
    auto write = [&] {
        ++writes;
        store->SetInt("items", writes * 10);
    };
    write();
    EXPECT_EQ(writes, 1);
    int commits = 0;
    int writesAtCommit = -1;
    // Records how many writes had run when the commit was observed. A write made after the commit
    // would leave 1 here instead of 2.
    PreferenceStore::SetCommitObserver([&](int) {
        ++commits;
        writesAtCommit = writes;
    });
    {
        PreferenceTransaction outer(*store);
        for (int i = 0; i < 3; ++i) {
            PreferenceTransaction inner(*store);
            // The address of the counter identifies the write, so the three requests count as one.
            store->WriteBeforeCommit(&writes, write);
        }
        EXPECT_EQ(writes, 1) << "inner scopes do not run the waiting write";
        store->SetInt("coins", 5);
        int otherWrites = 0;
        store->WriteBeforeCommit(&otherWrites, [&] { ++otherWrites; });
        // Cancelling is required here: otherWrites is declared after the outer scope and so is
        // destroyed before that scope commits, and a write still waiting would touch a dead
        // variable.
        store->CancelWriteBeforeCommit(&otherWrites);
        EXPECT_EQ(otherWrites, 0);
    }
    PreferenceStore::SetCommitObserver(nullptr);
    EXPECT_EQ(writes, 2) << "asked three times, written once";
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(writesAtCommit, 2) << "the write lands in the scope's own commit";
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "items"), 20);
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "coins"), 5);

    // Outside a scope the write is made at once.
    store->WriteBeforeCommit(&writes, write);
    // No scope is open any more, so the third run has already happened and its 30 is on disk.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "items"), 30);
}

TEST(PreferenceTransaction, AFrameScopeCommitsTheFramesWritesOnceAndAStoreClosedMidFrameKeepsThem) {
    TempDirectory dir;
    PlayerPrefs::Open(dir.Path());
    int commits = 0;
    PreferenceStore::SetCommitObserver([&](int) { ++commits; });
    PlayerPrefs::BeginFrame();
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetInt("gems", 2);
    // Counts over both frames: one run in the first, a second when the store is closed.
    int itemWrites = 0;
    PlayerPrefs::WriteBeforeCommit(&itemWrites, [&] {
        ++itemWrites;
        PlayerPrefs::SetString("items", "x");
    });
    EXPECT_EQ(commits, 0);
    PlayerPrefs::EndFrame();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(itemWrites, 1);
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "gems"), 2);

    PlayerPrefs::BeginFrame();
    PlayerPrefs::SetInt("coins", 3);
    PlayerPrefs::WriteBeforeCommit(&itemWrites, [&] {
        ++itemWrites;
        PlayerPrefs::SetInt("items", 4);
    });
    // Closing in the middle of the frame has to run the waiting write and commit it together with
    // "coins", since no later EndFrame can reach this store.
    PlayerPrefs::Close();
    PlayerPrefs::EndFrame();  // the scope ended with its store
    PreferenceStore::SetCommitObserver(nullptr);
    EXPECT_EQ(itemWrites, 2);
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "coins"), 3);
    // The first frame stored "items" as text. Reading 4 rather than -1 shows that the integer
    // replaced it.
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "items"), 4);
}

TEST(PreferenceStoreFaults, AFullDiskKeepsTheChangesInMemoryLogsOnceAndWritesThemWhenSpaceReturns) {
    TempDirectory dir;
    // Created before the store is opened, and so destroyed after it.
    FaultySqliteFiles files;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store);
    store->SetInt("coins", 10);

    LogCapture capture;
    files.Set(Fault::DiskFull);
    // The write reports success although the disk refuses it, because the value is kept and can be
    // read back.
    EXPECT_TRUE(store->SetInt("coins", 60));
    {
        PreferenceTransaction scope(*store);
        store->SetString("completed_models", "[60002]");
        store->SetInt("tutorial_completed", 1);
    }
    store->DeleteKey("coins_old");
    // Guards the test itself: without a refused write the checks below would prove nothing about
    // the fault.
    EXPECT_GT(files.RefusedWrites(), 0);
    // Save reports whether the changes reached the file, unlike SetInt above, which succeeds as
    // soon as the value is held.
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->IsWritten());
    EXPECT_EQ(capture.Count("kept in memory"), 1) << "logged once, not at every write";
    EXPECT_EQ(store->GetInt("coins"), 60) << "the game reads what it wrote";
    EXPECT_EQ(store->GetString("completed_models"), "[60002]");
    EXPECT_EQ(ReadIntFromDisk(dir.Path(), "coins"), 10) << "the file holds the last commit";
    EXPECT_FALSE(AnyMovedAside(dir.Path()));

    files.Set(Fault::None);
    store->SetInt("rank", 2);  // the next write takes every waiting change along
    EXPECT_TRUE(store->IsWritten());
    EXPECT_TRUE(capture.Contains("written to", LogLevel::Info));
    // Closes the store first, so the values below come from the file and not from this store's
    // memory.
    store.reset();
    auto reopened = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("coins"), 60);
    EXPECT_EQ(reopened->GetString("completed_models"), "[60002]");
    EXPECT_EQ(reopened->GetInt("tutorial_completed"), 1);
    EXPECT_EQ(reopened->GetInt("rank"), 2);
}

TEST(PreferenceStoreFaults, AStoreOpenedOnAFullDiskIsKeptAndReadAndTakesTheChangesLater) {
    TempDirectory dir;
    {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetInt("coins", 60);
    }
    // A fresh store (no file yet) and the player's store, both on a full disk.
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing store" : "fresh store");
        TempDirectory fresh;
        const auto& directory = existing ? dir.Path() : fresh.Path();
        // Empty for the fresh store, which has no file yet; the comparison further down then
        // demands that the file is still absent or empty.
        const std::string before = ReadFile(directory / "prefs.db");
        FaultySqliteFiles files;
        files.Set(Fault::DiskFull);
        LogCapture capture;
        auto store = PreferenceStore::Open(directory);
        ASSERT_TRUE(store);
        EXPECT_FALSE(AnyMovedAside(directory));
        EXPECT_FALSE(capture.Contains("moved it aside"));
        // The existing store must still be readable, because only writes fail on a full disk. The
        // fresh one has no such key and answers the default.
        EXPECT_EQ(store->GetInt("coins", -1), existing ? 60 : -1);
        store->SetInt("gems", 5);
        store->SetInt("coins", 70);
        EXPECT_EQ(store->GetInt("coins"), 70);
        EXPECT_EQ(ReadFile(directory / "prefs.db"), before) << "nothing reached the file";
        EXPECT_LE(capture.Count("[PreferenceStore]"), 1) << "one line for the whole fault";

        files.Set(Fault::None);
        // No new change is needed to recover: Save alone writes what has been waiting.
        EXPECT_TRUE(store->Save());
        store.reset();
        auto reopened = PreferenceStore::Open(directory);
        EXPECT_EQ(reopened->GetInt("coins"), 70);
        EXPECT_EQ(reopened->GetInt("gems"), 5);
    }
}

TEST(PreferenceStoreFaults, AnUnreadableFileIsLeftAsItIsAndThePreferencesLiveInMemory) {
    TempDirectory dir;
    PreferenceStore::Open(dir.Path())->SetInt("coins", 60);
    PreferenceStore::Open(dir.Path())->Save();
    const std::string before = ReadFile(dir.Path() / "prefs.db");
    {
        FaultySqliteFiles files;
        // Set before Open, so the very first reads of the file fail.
        files.Set(Fault::ReadError);
        LogCapture capture;
        // False reports that the file is not in use, yet the calls below still work on a store in
        // memory.
        EXPECT_FALSE(PlayerPrefs::Open(dir.Path()));
        EXPECT_TRUE(capture.Contains("in memory only", LogLevel::Error));
        EXPECT_FALSE(capture.Contains("moved it aside"));
        // This 0 must vanish with the store in memory. If it reached the file, the player's 60
        // would be lost.
        PlayerPrefs::SetInt("coins", 0);
        PlayerPrefs::Close();
    }
    EXPECT_FALSE(AnyMovedAside(dir.Path()));
    // Compares the bytes, so even a change that keeps the values would be noticed.
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.db"), before);
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetInt("coins"), 60);
}

}  // namespace
}  // namespace Kestrum::Engine
