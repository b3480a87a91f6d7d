// Analytics events as JSON lines in the data directory, and their upload to a collector of the
// test's own on 127.0.0.1.
#include <fstream>
#include <limits>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/DataFile.h"
#include "engine/scene/GameObject.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsEventsManager.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Meta::Analytics;
using Kestrum::Tests::LocalHttpServer;

namespace {

// Reads back what is on disk and not yet uploaded. The upload tests take an empty result as the
// sign that every batch was delivered and removed. A line that is not valid JSON makes parse
// throw, which fails the test.
std::vector<nlohmann::json> StoredEvents(const std::filesystem::path& directory) {
    std::vector<nlohmann::json> events;
    for (const auto& line : AnalyticsEventStore::ReadAllLines(directory)) events.push_back(nlohmann::json::parse(line));
    return events;
}

// Splits an upload body into its events, one per line. In a body of two 7-character lines the
// first break is at 7, so the next line starts at 8, its break is at 15, and the start of 16
// equals the size and ends the loop.
std::vector<nlohmann::json> EventsInBody(const std::string& body) {
    std::vector<nlohmann::json> events;
    std::size_t start = 0;
    while (start < body.size()) {
        const auto end = body.find('\n', start);
        events.push_back(nlohmann::json::parse(body.substr(start, end - start)));
        start = end + 1;
    }
    return events;
}

// Events go from a service to the manager's recorder, from there to files in the data directory,
// and in batches to the collector if one is set. The tests check either end: the files through
// StoredEvents, or the requests that the local server has kept.
class AnalyticsTest : public Kestrum::Tests::EngineFixture {
protected:
    /// A manager as the start scene holds it, initialised with `settings`.
    AnalyticsEventsManager& StartManager(AnalyticsSettings settings = {}) {
        auto* manager = GameObject::Create("Analytics")->AddComponent<AnalyticsEventsManager>();
        // The settings must be in place before Init, which sets up the recorder.
        manager->_settings = std::move(settings);
        Task<std::string> status = manager->Init();
        // An expectation and not an assertion, because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_EQ(status.Result(), "available");
        return *manager;
    }
    // The recorder is asked for the folder, so the tests look where the events are really written.
    static std::filesystem::path Folder() { return AnalyticsRecorder::DefaultDirectory(); }

    AnalyticsSettings Collector(const std::string& path, int batchEvents) {
        AnalyticsSettings settings;
        // The path is appended as it is, so callers give it without a leading slash, while the
        // server and Collected use it with one.
        settings.collectorAddress = server.BaseUrl() + path;
        settings.batchEvents = batchEvents;
        // The times are short because uploads run in real time. A batch that is not full goes out
        // after 0.05 s, a refused one is retried after at most 0.05 s, and a collector that does
        // not answer is given up after 0.5 s.
        settings.uploadIntervalSeconds = 0.05f;
        settings.maxRetryDelaySeconds = 0.05f;
        settings.request.timeoutSeconds = 0.5f;
        return settings;
    }

    /// Every event the collector received, in order, from the bodies it answered 2xx to.
    std::vector<nlohmann::json> Collected(const std::string& path) {
        std::vector<nlohmann::json> events;
        // Every request to the path is taken, and a batch sent twice would appear twice. The
        // result is a true list of events only where the collector accepted each batch the first
        // time.
        for (const auto& request : server.Requests()) {
            if (request.path != path) continue;
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.headers.at("content-type"), "application/x-ndjson");
            for (auto& event : EventsInBody(request.body)) events.push_back(std::move(event));
        }
        return events;
    }

    LocalHttpServer server;
};

TEST_F(AnalyticsTest, ParametersArriveAsTextIntegerOrFloatAndBooleansAsTrueOrFalse) {
    AnalyticService service(StartManager().Recorder());
    service.SendCustomData("Start_model",
                           {{"Name", std::string("Duck")}, {"Number", std::int64_t{3}}, {"Rebuild", true}});
    service.SendCustomData("Currency_earn", {{"Amount", std::int64_t{-5}}, {"Ratio", 0.25}, {"Rebuild", false}});
    service.SendCustomData("Tutorial_Completed");
    // The last byte opens a two-byte character whose second byte is missing. It comes back as
    // U+FFFD, the three bytes EF BF BD, and the rest of the text is kept.
    service.SendCustomData("Odd", {{"Name", std::string("caf\xC3")}});  // cut-off UTF-8 is kept, replaced

    const auto events = StoredEvents(Folder());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "Start_model");
    EXPECT_EQ(events[0]["params"], nlohmann::json::parse(R"({"Name": "Duck", "Number": 3, "Rebuild": "True"})"));
    EXPECT_EQ(events[1]["params"], nlohmann::json::parse(R"({"Amount": -5, "Ratio": 0.25, "Rebuild": "False"})"));
    // The comparison above would also accept -5.0, since the JSON library compares integers and
    // floats by value. The type needs its own check.
    EXPECT_TRUE(events[1]["params"]["Amount"].is_number_integer());
    // Without parameters the field is still there as an empty object, so a reader need not handle
    // a missing or null one.
    EXPECT_EQ(events[2]["params"], nlohmann::json::object());
    EXPECT_EQ(events[3]["params"]["Name"], "caf\xEF\xBF\xBD");
    // The time is in milliseconds; a value in seconds would be about a thousand times too small to
    // pass.
    EXPECT_GT(events[0]["time"].get<std::int64_t>(), 1'600'000'000'000);
}

// FormatEvent is static and needs neither an engine nor a folder, so the test runs without the
// fixture.
TEST(AnalyticsEventLine, EveryTextAndNumberSurvivesTheRoundTripThroughJson) {
    struct Case {
        const char* name;
        AnalyticsRecorder::ParameterValue value;
        nlohmann::json expected;
    };
    // Each byte that cannot belong to valid UTF-8 is replaced on its own: the two bytes of the
    // overlong slash give two replacement characters, the three of the surrogate half give three.
    // The split literals keep the letter b from being read as part of the hex escape before it.
    // JSON has no way to write NaN, so null is expected for it.
    const Case cases[] = {
        {"quotes and backslashes", std::string(R"(say "hi" \ C:\path)"), R"(say "hi" \ C:\path)"},
        {"line breaks and controls", std::string("a\nb\r\tc\x01\x1f\x7f"), "a\nb\r\tc\x01\x1f\x7f"},
        {"multi-byte UTF-8", std::string("Zamek \xC5\x9Bwi\xC4\x99ty \xF0\x9F\xA7\xB1"),
         "Zamek \xC5\x9Bwi\xC4\x99ty \xF0\x9F\xA7\xB1"},
        {"a lone continuation byte",
         std::string("a\x80"
                     "b"),
         "a\xEF\xBF\xBD"
         "b"},
        {"an overlong slash", std::string("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate half", std::string("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"the smallest integer", std::int64_t{std::numeric_limits<std::int64_t>::min()},
         std::numeric_limits<std::int64_t>::min()},
        {"the largest integer", std::int64_t{std::numeric_limits<std::int64_t>::max()},
         std::numeric_limits<std::int64_t>::max()},
        {"a fraction", 0.1, 0.1},
        {"a whole float", 2.0, 2.0},
        {"a huge float", 1e300, 1e300},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event name holds a quote and the parameter name a line break, so that names are
        // shown to be escaped as well as values.
        const std::string line = AnalyticsRecorder::FormatEvent("E\"vent", 5, {{"p\n", c.value}});
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        const auto event = nlohmann::json::parse(line);
        EXPECT_EQ(event["event"], "E\"vent");
        EXPECT_EQ(event["time"], 5);
        EXPECT_EQ(event["params"]["p\n"], c.expected);
        // A whole float such as 2.0 has to be written so that it is read back as a float, which
        // the comparison by value would not notice. NaN is left out, as it became null.
        EXPECT_EQ(event["params"]["p\n"].is_number_float(),
                  std::holds_alternative<double>(c.value) && !c.expected.is_null());
        EXPECT_EQ(line.find('\n'), std::string::npos);  // one event, one line
    }
}

TEST_F(AnalyticsTest, TheInstallerEventIsSentOncePerInstallation) {
    auto recorder = StartManager().Recorder();
    // Each service is a new object, so the memory of the first send must lie outside of it. It is
    // kept in the preferences, which the last check reads.
    AnalyticService(recorder).SendInstallerEvent();
    AnalyticService(recorder).SendInstallerEvent();  // a second start of the same installation
    const auto events = StoredEvents(Folder());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "InstallerName");
    EXPECT_EQ(events[0]["params"], nlohmann::json::parse(R"({"Source": "unknown", "Version": "1.0.0"})"));
    EXPECT_EQ(PlayerPrefs::GetInt("InstallerName"), 1);
}

TEST_F(AnalyticsTest, EventsAreDroppedWhileTheBackEndIsUnavailable) {
    // A file where the analytics folder belongs: the folder can't be made.
    std::string error;
    // With a plain file under the folder's name, creating the folder has to fail.
    ASSERT_TRUE(DataFile::WriteAtomically(Folder(), "in the way", error));
    // StartManager is no use here, since it expects the start to succeed.
    auto* manager = GameObject::Create("Analytics")->AddComponent<AnalyticsEventsManager>();
    LogCapture log;
    Task<std::string> status = manager->Init();
    EXPECT_NE(status.Result(), "available");
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies", LogLevel::Error));
    // The recorder exists even after a failed start, with collection off. Callers can go on
    // sending and need not ask first; a service without any recorder has to cope in the same way.
    EXPECT_FALSE(manager->Recorder()->isCollectionEnabled());
    AnalyticService(manager->Recorder()).SendCustomData("Start_model", {{"Number", std::int64_t{1}}});
    AnalyticService(nullptr).SendCustomData("Start_model");
    Step(3);  // the frame goes on
    // The file in the way is left as it was, neither replaced nor written to.
    EXPECT_EQ(DataFile::Read(Folder()), "in the way");
}

TEST_F(AnalyticsTest, TheStoreStaysBoundedRotatesIntoBatchesAndDropsALineCutShortByACrash) {
    const auto folder = dataDir.Path() / "bounded";
    {
        // Three events make a batch and 400 bytes are the limit for the whole store. The block
        // closes the store before the folder is read and opened again.
        AnalyticsEventStore store(folder, 3, 400);
        std::string error;
        ASSERT_TRUE(store.Open(error)) << error;
        LogCapture log;
        // A line has 19 characters for one digit and 20 for two. With line breaks, the 20 events
        // need 10 x 20 + 10 x 21 = 410 bytes, just over the limit, so the oldest batch has to go.
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.Append(R"({"event":"E","n":)" + std::to_string(i) + "}"));
        EXPECT_LE(store.storedBytes(), 400u);
        EXPECT_TRUE(log.Contains("the oldest batch of 3 events was dropped", LogLevel::Warning));
    }
    auto lines = AnalyticsEventStore::ReadAllLines(folder);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), R"({"event":"E","n":19})");  // newest kept, oldest gone, order intact
    // Neighbours must differ by exactly 1: events may be missing at the front, where whole batches
    // were dropped, but not in between.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i])["n"].get<int>(),
                  nlohmann::json::parse(lines[i - 1])["n"].get<int>() + 1);

    // A crash in the middle of a line: the next run drops the partial line and goes on.
    std::ofstream(folder / AnalyticsEventStore::OpenFileName, std::ios::app) << R"({"event":"Cut)";
    AnalyticsEventStore store(folder, 3, 400);
    std::string error;
    // Open has to remove the partial line before anything is appended. If it stayed, the next
    // event would be joined to it on one line and both would be unreadable.
    ASSERT_TRUE(store.Open(error));
    ASSERT_TRUE(store.Append(R"({"event":"After"})"));
    lines = AnalyticsEventStore::ReadAllLines(folder);
    EXPECT_EQ(lines.back(), R"({"event":"After"})");
    for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AnalyticsTest, BatchesReachTheCollectorInOrderAndLeaveTheDataDirectory) {
    server.Serve("/collect", 200, "ok");
    auto& manager = StartManager(Collector("collect", 4));
    AnalyticService service(manager.Recorder());
    for (int i = 0; i < 10; ++i) service.SendCustomData("Complete_step", {{"Step", std::int64_t{i}}});
    // The upload runs on a worker over a real socket, so the wait goes by real time and not by a
    // number of frames. An empty folder means that each accepted batch was also deleted.
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return StoredEvents(Folder()).empty(); }));
    const auto collected = Collected("/collect");
    ASSERT_EQ(collected.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(collected[i]["params"]["Step"], i);
    // Ten events in batches of four give 4 + 4 + 2, so three requests.
    EXPECT_EQ(server.RequestCount("/collect"), 3);  // two full batches and the rest after the interval
}

TEST_F(AnalyticsTest, ACollectorAnswering500LosesNoEvent) {
    server.Serve("/collect", 500, "busy");
    auto& manager = StartManager(Collector("collect", 3));
    AnalyticService service(manager.Recorder());
    for (int i = 0; i < 7; ++i) service.SendCustomData("Complete_step", {{"Step", std::int64_t{i}}});
    // Waiting for three refusals makes sure that retries have happened before the files are
    // counted.
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return server.RequestCount("/collect") >= 3; }));
    EXPECT_EQ(StoredEvents(Folder()).size(), 7u);  // refused batches stay
    // These two arrive while the collector still refuses, so they have to queue behind the batches
    // that are being retried.
    for (int i = 7; i < 9; ++i) service.SendCustomData("Complete_step", {{"Step", std::int64_t{i}}});

    // The count is taken before the answer changes, so the refused requests are skipped below. A
    // request may still be refused in between and sent again, which is why the steps are collected
    // in a set.
    const int refused = server.RequestCount("/collect");
    server.Serve("/collect", 200, "ok");
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return StoredEvents(Folder()).empty(); }));
    const auto requests = server.Requests();
    std::set<int> steps;
    for (std::size_t i = static_cast<std::size_t>(refused); i < requests.size(); ++i)
        for (const auto& event : EventsInBody(requests[i].body)) steps.insert(event["params"]["Step"].get<int>());
    EXPECT_EQ(steps, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(AnalyticsTest, AHangingCollectorKeepsFramesAndEventsGoingAndLosesNothing) {
    LocalHttpServer::Response hang;
    // The server takes the request and never answers it.
    hang.hang = true;
    server.Serve("/collect", hang);
    auto& manager = StartManager(Collector("collect", 2));
    AnalyticService service(manager.Recorder());
    service.SendCustomData("Start_model", {{"Number", std::int64_t{0}}});
    service.SendCustomData("Start_model", {{"Number", std::int64_t{1}}});
    // Two events fill the batch, and one frame is enough for the upload to start.
    Step();
    ASSERT_TRUE(manager.Recorder()->uploader().isUploading());

    // While the upload hangs on the worker, frames and logging go on.
    const auto frameBefore = Kestrum::Engine::Time::frameCount();
    // The loop runs 38 times, for 2 to 39, with one frame each. If sending or stepping waited for
    // the upload, it would stall here.
    for (int i = 2; i < 40; ++i) {
        service.SendCustomData("Start_model", {{"Number", std::int64_t{i}}});
        Step();
    }
    EXPECT_EQ(Kestrum::Engine::Time::frameCount() - frameBefore, 38);
    // All 40 are still on disk, including the two in the hanging request: a batch is deleted only
    // after it was accepted.
    EXPECT_EQ(StoredEvents(Folder()).size(), 40u);

    // The hung upload times out and the batch stays; a collector that answers later gets everything.
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine,
                                                  [&] { return manager.Recorder()->uploader().failedAttempts() > 0; }));
    server.Serve("/collect", 200, "ok");
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return StoredEvents(Folder()).empty(); }));
    // The batch that timed out reaches the server at least twice, so distinct numbers are counted
    // and not events. The empty folder before it shows that the later attempt was accepted.
    std::set<int> numbers;
    for (const auto& request : server.Requests())
        for (const auto& event : EventsInBody(request.body)) numbers.insert(event["params"]["Number"].get<int>());
    EXPECT_EQ(numbers.size(), 40u);
}

}  // namespace
