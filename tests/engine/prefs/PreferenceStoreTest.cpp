/*
 * Exercises the preference store through real files in temporary directories: typed reads and
 * writes, read-only access, the write-ahead log, damaged files and the static facade. Most tests
 * follow one path, which is to write through one store, close it by leaving a block or resetting
 * the pointer, and open the directory again to see what was really kept. The log tests instead
 * measure the log file while the store is open, because closing removes it. The damaged files come
 * from small functions that one parameterised test runs in turn. The facade keeps its store in
 * static state, so its test closes it at both ends.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "common/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace Kestrum::Engine {
namespace {

using Tests::TempDirectory;

// Only names whose extension is exactly ".db" count. A log kept beside a moved database, with a
// name ending in ".db-wal", has the extension ".db-wal" and is left out, so one broken store gives
// one entry.
std::vector<std::filesystem::path> BrokenFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().starts_with("prefs.broken-") && entry.path().extension() == ".db")
            found.push_back(entry.path());
    return found;
}

// Binary mode keeps the bytes unchanged, which both the comparison of broken files and the reading
// of the log header need.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PreferenceStore, TypedValuesSurviveReopeningAndKeepTheirType) {
    TempDirectory dir;
    // The quote and semicolon would end the statement early if keys were pasted into the SQL text.
    const std::string trickyKey = "it's'; DROP TABLE prefs; --";
    {
        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->SetInt("coins", -42));
        EXPECT_TRUE(store->SetFloat("volume", 0.25f));
        EXPECT_TRUE(store->SetString("name", "Zoë \"the builder\""));
        EXPECT_TRUE(store->SetString("empty", ""));
        EXPECT_TRUE(store->SetString(trickyKey, "value with ' quote"));
        // The lengths are given because a string built from the literal alone would stop at the
        // zero byte: "nul", zero, "key" is 7 bytes, and "a", zero, "b" is 3.
        EXPECT_TRUE(store->SetString(std::string("nul\0key", 7), std::string("a\0b", 3)));
    }
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), -42);
    EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Zoë \"the builder\"");
    // The optional tells a stored empty string from an absent key, which GetString with its
    // default cannot do.
    EXPECT_EQ(store->TryGetString("empty"), std::optional<std::string>(""));
    EXPECT_EQ(store->GetString(trickyKey), "value with ' quote");
    EXPECT_EQ(store->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    // A key of another type answers the default, as an absent key does.
    EXPECT_EQ(store->GetInt("name", 7), 7);
    EXPECT_EQ(store->GetString("coins", "d"), "d");
    EXPECT_FALSE(store->TryGetString("coins"));
    // Numbers are not converted either: the integer -42 does not answer as a float.
    EXPECT_FLOAT_EQ(store->GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store->GetInt("missing", 3), 3);
    // Six keys were written, and the reads of missing or mistyped keys above must not have added
    // any.
    EXPECT_EQ(store->Keys().size(), 6u);
}

TEST(PreferenceStore, WritesReplaceAcrossTypesAndDeletesRemove) {
    TempDirectory dir;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    // A key holds one value whatever its type, so the text takes the place of the integer and
    // GetInt falls back to its default.
    store->SetString("a", "text");
    EXPECT_EQ(store->GetString("a"), "text");
    EXPECT_EQ(store->GetInt("a", -1), -1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->DeleteKey("a"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    // Deleting reports that the key is gone afterwards, not that it was there before, so an absent
    // key is no failure.
    EXPECT_TRUE(store->DeleteKey("never-there"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->Save());
}

TEST(PreferenceStore, ReadOnlyStoreReadsButNeverWritesOrCreates) {
    TempDirectory dir;
    // Opening to read must neither succeed without a store nor leave a new directory behind.
    EXPECT_FALSE(PreferenceStore::Open(dir.Path() / "nothing", PreferenceStore::Access::ReadOnly));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "nothing"));
    {
        auto store = PreferenceStore::Open(dir.Path());
        store->SetInt("coins", 5);
    }
    LogCapture capture;
    auto reader = PreferenceStore::Open(dir.Path(), PreferenceStore::Access::ReadOnly);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->IsReadOnly());
    EXPECT_EQ(reader->GetInt("coins"), 5);
    // Refused at once, unlike a write on a full disk, which is accepted and held. The value read
    // at the end is still 5.
    EXPECT_FALSE(reader->SetInt("coins", 6));
    EXPECT_FALSE(reader->DeleteAll());
    EXPECT_TRUE(capture.Contains("read-only", LogLevel::Warning));
    EXPECT_EQ(reader->GetInt("coins"), 5);
}

TEST(PreferenceStore, ReaderSeesWritesOfALiveWriter) {
    TempDirectory dir;
    auto writer = PreferenceStore::Open(dir.Path());
    writer->SetInt("coins", 1);
    auto reader = PreferenceStore::Open(dir.Path(), PreferenceStore::Access::ReadOnly);
    ASSERT_TRUE(reader);
    // Written after the reader was opened, so the reader passes only if it does not answer from
    // values loaded at opening.
    writer->SetInt("coins", 2);
    EXPECT_EQ(reader->GetInt("coins"), 2);
}

// Commits leave the checkpoints to the background: the log is folded back and reused, so it
// stays near its checkpoint size however much is written, and nothing written is lost.
TEST(PreferenceStore, WriteAheadLogIsFoldedInTheBackgroundAndStaysBounded) {
    TempDirectory dir;
    const auto log = dir.Path() / (std::string(PreferenceStore::FileName) + "-wal");
    const std::string big(9000, 'b');  // three pages of the log a commit
    std::uintmax_t largestLog = 0;
    int checkpoints = 0;
    {
        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(store->SetString("record", big + std::to_string(i)));
            ASSERT_TRUE(store->SetInt("count", i));
            if (i % 100 == 99) {
                // Waits for the background before measuring, so the size is taken when the folding
                // has caught up. This happens after every 100th round, 20 times in all.
                checkpoints = store->WaitForCheckpoints();
                largestLog = std::max(largestLog, std::filesystem::file_size(log));
            }
        }
        EXPECT_GE(checkpoints, 3);
        // A log that were never folded would hold every commit: 2000 x 4 pages.
        EXPECT_LT(largestLog, 3u * PreferenceStore::CheckpointLogBytes);
    }
    EXPECT_FALSE(std::filesystem::exists(log)) << "closing the store folds and removes the log";
    auto reopened = PreferenceStore::Open(dir.Path());
    // The number appended to each record makes every commit different, so only the last round,
    // 1999, satisfies the check.
    EXPECT_EQ(reopened->GetString("record"), big + "1999");
    EXPECT_EQ(reopened->GetInt("count"), 1999);
}

// A writer that commits all the time leaves the background no pause in which to fold the whole
// log; the log must still be used again from its beginning rather than grow with every commit.
TEST(PreferenceStore, WriteAheadLogOfAWriterThatNeverPausesStaysBounded) {
    TempDirectory dir;
    const auto log = dir.Path() / (std::string(PreferenceStore::FileName) + "-wal");
    const std::string big(9000, 'c');  // two or three pages of the log a commit
    constexpr int Commits = 4000;
    std::uintmax_t largestLog = 0;
    std::uint32_t restarts = 0;
    {
        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store);
        for (int i = 0; i < Commits; ++i) {
            ASSERT_TRUE(store->SetString("record", big + std::to_string(i)));
            // Measures without waiting for the checkpoints, since a wait would give the background
            // the pause this test is meant to deny it.
            if (i % 100 == 99) largestLog = std::max(largestLog, std::filesystem::file_size(log));
        }
        EXPECT_EQ(store->GetString("record"), big + std::to_string(Commits - 1));
        // The log's header counts the times it was started from its beginning again.
        const std::string header = ReadFile(log).substr(0, 16);
        // The header must be read while the store is open, and its length is checked before bytes
        // 12 to 15 are indexed.
        ASSERT_EQ(header.size(), 16u);
        // Joins four bytes, the highest first: 00 00 00 02 gives 2. The cast to unsigned char
        // matters, because a signed byte of 0x80 or more would fill the upper bits with ones.
        for (int i = 12; i < 16; ++i) restarts = (restarts << 8) | static_cast<unsigned char>(header[i]);
    }
    // Never used again, the log would hold every commit (over 60 MB); used again, it stays within a
    // few times its checkpoint size: room for the commits made while the background syncs.
    EXPECT_GE(restarts, 2u);
    EXPECT_LT(largestLog, 5u * PreferenceStore::CheckpointLogBytes);
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetString("record"), big + std::to_string(Commits - 1));
}

struct BrokenStoreCase {
    const char* name;
    // Receives the full path of the database and must leave a damaged file there. Two of the
    // functions open a real store in its parent directory, so the path has to be the one the store
    // itself uses.
    void (*make)(const std::filesystem::path& file);
};

// GoogleTest finds this by argument lookup and prints the name for a parameter instead of its raw
// bytes.
void PrintTo(const BrokenStoreCase& c, std::ostream* os) { *os << c.name; }

// Lacks the header every SQLite database starts with, so it fails as soon as it is recognised as
// no database.
void WriteGarbage(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << std::string(3000, '\x5a') << "not a database";
}

void WriteForeignTable(const std::filesystem::path& file) {
    // A real SQLite database (page size 512), but not ours: "CREATE TABLE prefs (x INTEGER)".
    struct Run {
        std::size_t offset;
        // Two hex digits a byte, ended by the terminating zero. The number of digits must be even,
        // or the loop below steps over the end.
        const char* hex;
    };
    const Run runs[] = {
        {0, "53514c69746520666f726d61742033000200010100402020"},
        {27, "02"},
        {31, "02"},
        {43, "02"},
        {47, "04"},
        {59, "01"},
        {95, "02002e63010d"},
        {104, "0101ca0001ca"},
        {458,
         "34010617171701497461626c657072656673707265667302435245415445205441424c4520707265667320287820494e5445"
         "474552290d"},
        {517, "02"},
    };
    // Two pages of 512 bytes, zero except where a run writes.
    std::string bytes(1024, '\0');
    // Digit pair i becomes the byte at offset + i. The run at 27 holds "02": i = 0 sets byte 27 to
    // 2, then hex[2] is the terminator and the run ends.
    for (const auto& run : runs)
        for (std::size_t i = 0; run.hex[2 * i] != '\0'; ++i)
            bytes[run.offset + i] = static_cast<char>(std::stoi(std::string(run.hex + 2 * i, 2), nullptr, 16));
    std::ofstream(file, std::ios::binary) << bytes;
}

void WriteTruncated(const std::filesystem::path& file) {
    {
        auto store = PreferenceStore::Open(file.parent_path());
        // 400 values of 300 bytes make at least 120,000 bytes, enough to spread over many pages.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
        store->Save();
    }
    // The store is closed by now. Any log left beside the file could otherwise supply the pages
    // that are about to be cut off.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    // Cut the file in the middle of its b-tree pages.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 100);
}

void WriteCorruptPages(const std::filesystem::path& file) {
    {
        auto store = PreferenceStore::Open(file.parent_path());
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
        store->Save();
    }
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    // Opening for both input and output keeps the existing contents, where output alone would
    // empty the file.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    // Starts at 4104 and goes on to 8200, 12296, 16392 and 20488, which damages five blocks of
    // 4096 bytes. The first block stays intact, so the file still looks like a database from its
    // header.
    for (std::streamoff offset = 4096 + 8; offset < 4096 * 6; offset += 4096) {
        io.seekp(offset);
        io << std::string(64, '\xff');
    }
}

class BrokenStore : public ::testing::TestWithParam<BrokenStoreCase> {};

TEST_P(BrokenStore, IsMovedAsideWithAnErrorAndAFreshStoreStarts) {
    TempDirectory dir;
    const auto file = dir.Path() / "prefs.db";
    GetParam().make(file);
    // Taken before Open, which moves the file away and puts a new one in its place.
    const std::string original = ReadFile(file);

    LogCapture capture;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store) << GetParam().name;
    EXPECT_TRUE(capture.Contains("moved it aside", LogLevel::Error)) << GetParam().name;
    auto broken = BrokenFiles(dir.Path());
    // Stops here if the count is wrong, because the next line indexes the first entry.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(ReadFile(broken[0]), original) << "the broken file is kept as it was";
    EXPECT_TRUE(store->Keys().empty());
    // The replacement must be a working store on disk, not just an empty one, which the reopening
    // below confirms.
    EXPECT_TRUE(store->SetInt("coins", 3));
    store.reset();
    auto reopened = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStore,
                         ::testing::Values(BrokenStoreCase{"garbage", &WriteGarbage},
                                           BrokenStoreCase{"foreign table", &WriteForeignTable},
                                           BrokenStoreCase{"truncated", &WriteTruncated},
                                           BrokenStoreCase{"corrupt pages", &WriteCorruptPages}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "foreign table" becomes "foreign_table". The change is made on a
                             // copy and leaves the parameter as it is.
                             std::string name = info.param.name;
                             for (auto& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(PlayerPrefs, FacadeUsesTheOpenedStoreAndFallsBackToMemory) {
    TempDirectory dir;
    {
        LogCapture capture;
        // The facade is shared by the whole process, so an earlier test may have left a store
        // open.
        PlayerPrefs::Close();
        PlayerPrefs::SetInt("early", 1);
        EXPECT_TRUE(capture.Contains("before Open", LogLevel::Warning));
        EXPECT_FALSE(PlayerPrefs::IsOpen());
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    // The write made before Open was dropped with a warning; it is not saved up for the store
    // opened later.
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    PlayerPrefs::Close();

    // A data directory that cannot exist (a file is in the way) still gives working preferences.
    std::ofstream(dir.Path() / "file").put('x');
    LogCapture capture;
    // "file" is a regular file, so no directory can be created below it and Open has to fall back.
    EXPECT_FALSE(PlayerPrefs::Open(dir.Path() / "file" / "sub"));
    EXPECT_TRUE(capture.Contains("in memory only", LogLevel::Error));
    PlayerPrefs::SetInt("coins", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
    // Leaves the facade closed for whichever test runs next.
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace Kestrum::Engine
