#pragma once
// The table and summary that analytics-log prints for a data directory's stored events.
#include <ostream>
#include <string>
#include <vector>

namespace Kestrum::Tools {

class AnalyticsLogReport {
public:
    /// Reads one stored line; a line that is not an event is counted as unreadable.
    void Add(const std::string& line);
    /// The table (event, time in UTC, parameters), then the summary.
    void Print(std::ostream& out) const;

private:
    struct Row {
        std::string event;
        std::string time;
        std::string parameters;
    };
    std::vector<Row> _rows;
    int _unreadable = 0;
    int _modelsStarted = 0;
    int _modelsCompleted = 0;
    int _adsWatched = 0;
    int _purchases = 0;
};

}  // namespace Kestrum::Tools
