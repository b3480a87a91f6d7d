// analytics-log: prints the analytics events a data directory holds (those not yet taken by a
// collector) as a table of event, time and parameters, then a summary: models started and
// completed, ads watched to the end, and purchases (models paid for with coins, gems or a video,
// and offers taken in the shop).
//
//   tools/analytics-log DIR
#include <filesystem>
#include <iostream>

#include "AnalyticsLogReport.h"
#include "services/analytics/AnalyticsEventStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: analytics-log DIR\nPrints the analytics events of the data directory DIR.\n";
        return 2;
    }
    const std::filesystem::path dataDirectory = argv[1];
    std::filesystem::path folder = dataDirectory / "Analytics";
    if (!std::filesystem::is_directory(folder)) {
        if (!std::filesystem::is_directory(dataDirectory)) {
            std::cerr << "analytics-log: " << dataDirectory.string() << " is not a directory\n";
            return 1;
        }
        folder = dataDirectory;  // the analytics folder itself
    }
    Kestrum::Tools::AnalyticsLogReport report;
    for (const auto& line : Kestrum::Meta::Analytics::AnalyticsEventStore::ReadAllLines(folder)) report.Add(line);
    report.Print(std::cout);
    return 0;
}
