#pragma once
// The engine's log: three levels, numbered placeholders, pluggable sinks.
// Game lines start with their class in brackets: Log::Error("[ServicesProvider] Can't get service {0}!", name).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace Kestrum::Engine {

enum class LogLevel { Info, Warning, Error };

std::string ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... A>
    static void Info(std::string_view pattern, const A&... args) {
        Write(LogLevel::Info, Format(pattern, args...));
    }
    template <class... A>
    static void Warning(std::string_view pattern, const A&... args) {
        Write(LogLevel::Warning, Format(pattern, args...));
    }
    template <class... A>
    static void Error(std::string_view pattern, const A&... args) {
        Write(LogLevel::Error, Format(pattern, args...));
    }

    /// Sends one finished line to every sink. Safe from any thread.
    static void Write(LogLevel level, const std::string& message);

    /// Adds a sink and answers its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    /// Echo to standard error (on by default) at or above `minimum`.
    static void SetConsole(bool enabled, LogLevel minimum = LogLevel::Info);
    /// Appends every line, with a time stamp, to `path`; an empty path closes the file. False when it cannot be opened.
    static bool SetFile(const std::string& path);
};

/// Collects log lines while it lives; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// True when some line at `level` contains `text`.
    bool Contains(std::string_view text, LogLevel level) const;
    /// True when some line contains `text`, at any level.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    int _sinkId;
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace Kestrum::Engine
