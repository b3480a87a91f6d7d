/*
 * Turns stored event lines into a readable table with totals. Each line passed to Add is either
 * counted as unreadable or kept as a row of finished text, and the totals are updated along the
 * way. Print measures the kept rows to set the column widths and then writes them in the order
 * they were added, so lines added after it miss that output. Printing changes none of the
 * collected data and can be repeated.
 */
#include "AnalyticsLogReport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iomanip>

#include <nlohmann/json.hpp>

namespace Kestrum::Tools {

namespace {

// Splits the time into whole seconds for the calendar and a rest printed with three digits:
// 1714000000123 gives 2024-04-24 23:06:40 and .123.
std::string UtcText(std::int64_t unixMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", static_cast<int>(unixMilliseconds % 1000));
    return std::string(text) + millis;
}

// A missing or non-string parameter gives an empty text, so callers can compare the result without
// checking first.
std::string Text(const nlohmann::ordered_json& params, const char* name) {
    auto it = params.find(name);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void AnalyticsLogReport::Add(const std::string& line) {
    // With exceptions turned off, a malformed line yields a discarded value, which isn't an object
    // and so ends up among the unreadable ones. The ordered type keeps parameters in the order
    // they were written.
    const auto event = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("event") || !event["event"].is_string() || !event.contains("time") ||
        !event["time"].is_number_integer()) {
        ++_unreadable;
        return;
    }
    // An event without a usable parameter object is still listed and counted, just with an empty
    // last column.
    const auto params =
        event.contains("params") && event["params"].is_object() ? event["params"] : nlohmann::ordered_json::object();
    Row row{event["event"].get<std::string>(), UtcText(event["time"].get<std::int64_t>()), {}};
    // dump puts strings in quotes and escapes line breaks, so an event stays on one row:
    // Name="Duck" Number=1. The replace handler substitutes invalid UTF-8, where the default would
    // throw.
    for (auto it = params.begin(); it != params.end(); ++it)
        row.parameters += (row.parameters.empty() ? "" : " ") + it.key() + "=" +
                          it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    if (row.event == "Start_model") ++_modelsStarted;
    if (row.event == "Complete_model") ++_modelsCompleted;
    if (row.event == "Video_Ads_Watch" && Text(params, "Result") == "watched") ++_adsWatched;
    // A model paid for (with coins, gems or a video) or an offer taken in the shop.
    const std::string place = Text(params, "Place");
    // Spending counts whatever it was for, but earning only when its place is one of the two shop
    // ones; a level reward leaves the total alone.
    if (row.event == "Currency_spend" || (row.event == "Currency_earn" && (place == "shop" || place == "shop_ads")))
        ++_purchases;
    _rows.push_back(std::move(row));
}

void AnalyticsLogReport::Print(std::ostream& out) const {
    // Starts at the heading's own width, so the columns line up even with short names or no rows
    // at all.
    std::size_t eventWidth = std::string("event").size();
    for (const Row& row : _rows) eventWidth = std::max(eventWidth, row.event.size());
    const std::size_t timeWidth = std::string("2000-01-01 00:00:00.000").size();
    out << std::left << std::setw(static_cast<int>(eventWidth)) << "event"
        << "  " << std::setw(static_cast<int>(timeWidth)) << "time (UTC)"
        << "  parameters\n";
    // setw holds for one output only and is repeated for each cell, while the left alignment set
    // for the heading stays in force.
    for (const Row& row : _rows)
        out << std::setw(static_cast<int>(eventWidth)) << row.event << "  " << std::setw(static_cast<int>(timeWidth))
            << row.time << "  " << row.parameters << "\n";
    out << "\n"
        << _rows.size() << " events\n"
        << "models started:   " << _modelsStarted << "\n"
        << "models completed: " << _modelsCompleted << "\n"
        << "ads watched:      " << _adsWatched << "\n"
        << "purchases:        " << _purchases << "\n";
    if (_unreadable > 0) out << "unreadable lines: " << _unreadable << "\n";
}

}  // namespace Kestrum::Tools
