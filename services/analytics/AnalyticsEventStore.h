#pragma once
// Where analytics events wait in the data directory, as JSON lines. New events go to the open file
// "events.jsonl", written through at once, so a crash loses nothing that was logged. When it holds
// a batch's worth (or the uploader asks) it is closed under the next batch name
// ("batch-0000000001.jsonl", ...); a batch is removed only once the collector took it. All stored
// events together stay under a bound: past it the oldest batch is dropped, with a warning.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrum::Meta::Analytics {

class AnalyticsEventStore {
public:
    struct Batch {
        std::filesystem::path file;
        std::string text;
        std::size_t events = 0;
    };

    static constexpr const char* OpenFileName = "events.jsonl";

    AnalyticsEventStore(std::filesystem::path directory, std::size_t batchEvents, std::size_t maxStoredBytes);
    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    /// Makes the folder, takes over what an earlier run left and opens the file for new events.
    /// False with `error` set when the folder can't be written.
    bool Open(std::string& error);
    bool isOpen() const { return _file != nullptr; }
    const std::filesystem::path& directory() const { return _directory; }

    /// Appends one event (a line without line breaks). False when it could not be written.
    bool Append(std::string_view line);
    /// Closes the open file as a batch when it holds events.
    void Seal();

    /// The oldest closed batch with its text; nullopt when there is none.
    std::optional<Batch> OldestBatch();
    /// Forgets a batch the collector took.
    void Remove(const Batch& batch);

    std::size_t openEvents() const { return _openEvents; }
    std::size_t batchCount() const { return _batches.size(); }
    std::size_t storedBytes() const;

    /// Every stored event of a data directory's analytics folder, oldest first (for tools).
    static std::vector<std::string> ReadAllLines(const std::filesystem::path& directory);

private:
    struct StoredBatch {
        std::filesystem::path file;
        std::size_t bytes = 0;
    };
    static std::vector<std::filesystem::path> BatchFiles(const std::filesystem::path& directory);
    bool OpenFile(std::string& error);
    void DropOldestBatch();

    std::filesystem::path _directory;
    std::size_t _batchEvents;
    std::size_t _maxStoredBytes;
    std::FILE* _file = nullptr;
    std::size_t _openEvents = 0;
    std::size_t _openBytes = 0;
    std::deque<StoredBatch> _batches;
    std::uint64_t _nextSequence = 1;
    bool _writeErrorLogged = false;
};

}  // namespace Kestrum::Meta::Analytics
