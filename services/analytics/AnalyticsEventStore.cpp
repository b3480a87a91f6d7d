/*
 * Keeps analytics events on disk as lines of text until a sender has taken them. Append writes to
 * one open file; when that holds enough events, Seal renames it to a numbered batch and starts a
 * new one. OldestBatch hands out the batches in order and Remove deletes one that is done with.
 * The list of batches and the counters of the open file mirror the directory, and Open rebuilds
 * them after a restart, so it must succeed before Append can store anything.
 */
#include "services/analytics/AnalyticsEventStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/DataFile.h"

namespace Kestrum::Meta::Analytics {

using Engine::Log;

namespace {

constexpr std::string_view BatchPrefix = "batch-";
constexpr std::string_view BatchSuffix = ".jsonl";

// Reads the number out of a batch file's name, so "batch-0000000012.jsonl" gives 12. Other names,
// the open file's among them, give nothing and are left out of the batch list.
std::optional<std::uint64_t> BatchSequence(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (name.size() <= BatchPrefix.size() + BatchSuffix.size() || name.rfind(BatchPrefix, 0) != 0 ||
        name.compare(name.size() - BatchSuffix.size(), BatchSuffix.size(), BatchSuffix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(BatchPrefix.size(), name.size() - BatchPrefix.size() - BatchSuffix.size());
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(digits);
}

std::string BatchName(std::uint64_t sequence) {
    std::string digits = std::to_string(sequence);
    // Padded to ten digits, so 12 becomes "0000000012" and a plain listing by name is in order
    // too. Longer numbers are kept whole, as BatchFiles sorts by the number and not by the name.
    if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
    return std::string(BatchPrefix) + digits + std::string(BatchSuffix);
}

// Counts line ends, so a last line without one is not counted as an event.
std::size_t CountLines(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

AnalyticsEventStore::AnalyticsEventStore(std::filesystem::path directory, std::size_t batchEvents,
                                         std::size_t maxStoredBytes)
    : _directory(std::move(directory)),
      _batchEvents(std::max<std::size_t>(1, batchEvents)),
      _maxStoredBytes(maxStoredBytes) {}

AnalyticsEventStore::~AnalyticsEventStore() {
    if (_file) std::fclose(_file);
}

// Answers the batches from oldest to newest. A directory that is missing or can't be read gives an
// empty list, not an error.
std::vector<std::filesystem::path> AnalyticsEventStore::BatchFiles(const std::filesystem::path& directory) {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> found;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(directory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (auto sequence = BatchSequence(it->path())) found.emplace_back(*sequence, it->path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [sequence, file] : found) files.push_back(std::move(file));
    return files;
}

bool AnalyticsEventStore::Open(std::string& error) {
    if (_file) return true;
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    if (ec) {
        error = "can't create " + _directory.string() + ": " + ec.message();
        return false;
    }
    _batches.clear();
    for (auto& file : BatchFiles(_directory)) {
        const auto bytes = std::filesystem::file_size(file, ec);
        _batches.push_back({file, ec ? 0 : static_cast<std::size_t>(bytes)});
        // Goes one past the highest number found: with batches 3 and 7 the next is 8. Gaps left by
        // removed batches are not filled, so a new batch sorts after the older ones.
        _nextSequence = std::max(_nextSequence, *BatchSequence(file) + 1);
    }

    // The open file of an earlier run goes on; a line cut short by a crash is dropped.
    const auto openPath = _directory / OpenFileName;
    if (auto text = Engine::DataFile::Read(openPath); text && !text->empty()) {
        if (text->back() != '\n') {
            // Cuts after the last line end: "a\nb\nc" keeps "a\nb\n". With no line end at all,
            // everything goes.
            text->erase(text->find_last_of('\n') == std::string::npos ? 0 : text->find_last_of('\n') + 1);
            Log::Warning("[AnalyticsEventStore] An event cut short by an earlier run was dropped");
            std::string writeError;
            // The shortened text must be on disk before the file is opened for appending, or the
            // next event would be joined to the broken line.
            if (!Engine::DataFile::WriteAtomically(openPath, *text, writeError)) {
                error = writeError;
                return false;
            }
        }
        _openEvents = CountLines(*text);
        _openBytes = text->size();
    }
    return OpenFile(error);
}

bool AnalyticsEventStore::OpenFile(std::string& error) {
    const auto openPath = _directory / OpenFileName;
    // Append mode keeps the events already in the file, which Open has just counted.
    _file = std::fopen(openPath.c_str(), "ab");
    if (!_file) {
        error = "can't open " + openPath.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::size_t AnalyticsEventStore::storedBytes() const {
    std::size_t bytes = _openBytes;
    for (const auto& batch : _batches) bytes += batch.bytes;
    return bytes;
}

void AnalyticsEventStore::DropOldestBatch() {
    // A copy, because pop_front destroys the entry while its path is still needed.
    const StoredBatch oldest = _batches.front();
    _batches.pop_front();
    // Read before the file is removed, only to count the lost events for the warning.
    const auto text = Engine::DataFile::Read(oldest.file);
    std::error_code ec;
    std::filesystem::remove(oldest.file, ec);
    Log::Warning("[AnalyticsEventStore] The stored events passed {0} bytes; the oldest batch of {1} events was dropped",
                 _maxStoredBytes, text ? CountLines(*text) : 0);
}

bool AnalyticsEventStore::Append(std::string_view line) {
    if (!_file) return false;
    // The line end counts as well, so a line of 20 bytes takes 21. If that would pass the limit,
    // the oldest batches go first, one at a time, until it fits or none is left; the open file is
    // not touched by this.
    const std::size_t bytes = line.size() + 1;
    while (!_batches.empty() && storedBytes() + bytes > _maxStoredBytes) DropOldestBatch();
    // Flushed after each event, so that it doesn't wait in the process's own buffer, where a crash
    // would lose it.
    const bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() &&
                         std::fputc('\n', _file) != EOF && std::fflush(_file) == 0;
    if (!written) {
        // Logged once for a run of failures; the next successful write arms the message again.
        if (!_writeErrorLogged) Log::Error("[AnalyticsEventStore] Can't write events to {0}", _directory.string());
        _writeErrorLogged = true;
        return false;
    }
    _writeErrorLogged = false;
    ++_openEvents;
    _openBytes += bytes;
    if (_openEvents >= _batchEvents) Seal();
    return true;
}

void AnalyticsEventStore::Seal() {
    if (!_file || _openEvents == 0) return;
    // Closed before the rename, and reopened below whether or not the rename worked. After a
    // failed rename the counters stay as they are, so the events remain in the open file and the
    // next Append tries to seal again.
    std::fclose(_file);
    _file = nullptr;
    const auto openPath = _directory / OpenFileName;
    const auto batchPath = _directory / BatchName(_nextSequence);
    std::error_code ec;
    std::filesystem::rename(openPath, batchPath, ec);
    if (ec) {
        Log::Error("[AnalyticsEventStore] Can't close a batch: {0}", ec.message());
    } else {
        ++_nextSequence;
        _batches.push_back({batchPath, _openBytes});
        _openEvents = 0;
        _openBytes = 0;
    }
    std::string error;
    if (!OpenFile(error)) Log::Error("[AnalyticsEventStore] {0}", error);
}

// Leaves the batch in the store, so the same one is answered again until Remove is called for it.
// An unreadable batch leaves the list but not the disk, and Open will list it again in a later
// run.
std::optional<AnalyticsEventStore::Batch> AnalyticsEventStore::OldestBatch() {
    while (!_batches.empty()) {
        const auto& oldest = _batches.front();
        if (auto text = Engine::DataFile::Read(oldest.file)) {
            Batch batch{oldest.file, std::move(*text), 0};
            batch.events = CountLines(batch.text);
            return batch;
        }
        Log::Error("[AnalyticsEventStore] The batch {0} can't be read; it is skipped", oldest.file.string());
        _batches.pop_front();
    }
    return std::nullopt;
}

void AnalyticsEventStore::Remove(const Batch& batch) {
    std::error_code ec;
    std::filesystem::remove(batch.file, ec);
    if (ec) Log::Error("[AnalyticsEventStore] Can't remove the sent batch {0}: {1}", batch.file.string(), ec.message());
    // The entry goes even if the file couldn't be deleted; otherwise OldestBatch would keep
    // answering it during this run.
    std::erase_if(_batches, [&](const StoredBatch& stored) { return stored.file == batch.file; });
}

std::vector<std::string> AnalyticsEventStore::ReadAllLines(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files = BatchFiles(directory);
    // The open file holds the newest events, so it comes after the sealed batches.
    files.push_back(directory / OpenFileName);
    std::vector<std::string> lines;
    for (const auto& file : files) {
        auto text = Engine::DataFile::Read(file);
        if (!text) continue;
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            // A last line without a line end is included here, and empty lines are skipped.
            if (end == std::string::npos) end = text->size();
            if (end > start) lines.push_back(text->substr(start, end - start));
            start = end + 1;
        }
    }
    return lines;
}

}  // namespace Kestrum::Meta::Analytics
