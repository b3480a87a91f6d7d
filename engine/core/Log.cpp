/*
 * Sends each log line to standard error, an optional file and the registered sinks, in that order.
 * One LogState, reached through State(), holds the settings, the open file and the sinks, and its
 * mutex guards them. LogCapture registers a sink of its own and stores what it receives under a
 * separate mutex until its destructor removes that sink.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>

namespace Kestrum::Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
    std::ofstream file;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

}  // namespace

std::string ToString(LogLevel level) { return LevelTag(level); }

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    // The sinks are copied under the lock and called after it is released. The mutex is not
    // recursive, so a sink that calls AddSink or RemoveSink would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.console && level >= s.consoleMinimum) std::fprintf(stderr, "%-5s %s\n", LevelTag(level), message.c_str());
        if (s.file.is_open()) {
            auto now = std::chrono::system_clock::now();
            auto t = std::chrono::system_clock::to_time_t(now);
            // strftime has no field below seconds, so the milliseconds are added by hand: a count
            // ending in 5042 leaves 42 and prints as ".042".
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
            std::tm tm{};
            gmtime_r(&t, &tm);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
            char msPart[8];
            std::snprintf(msPart, sizeof msPart, ".%03d", static_cast<int>(ms));
            s.file << stamp << msPart << ' ' << LevelTag(level) << ' ' << message << '\n';
            s.file.flush();
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, and the map is ordered by id, so sinks run in the order they were added.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsole(bool enabled, LogLevel minimum) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
    s.consoleMinimum = minimum;
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Opening an ofstream that is already open fails, so the old file is closed first. If the new
    // path cannot be opened, file output stays off.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

LogCapture::LogCapture() {
    _sinkId = Log::AddSink([this](LogLevel level, const std::string& message) {
        std::lock_guard lock(_mutex);
        _entries.push_back({level, message});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace Kestrum::Engine
