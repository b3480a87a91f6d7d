// Web requests against a server of the test's own on 127.0.0.1.
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Component.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::LocalHttpServer;

namespace {

class WebRequestTest : public Kestrum::Tests::EngineFixture {
protected:
    // Steps the engine in real time until the request completes or the limit runs out, and answers
    // whether it completed. Sleeping alone would not do, since results are only delivered while
    // frames run.
    bool Wait(const WebRequest& request, double seconds = 10.0) {
        return Kestrum::Tests::StepUntilRealtime(
            *engine, [&] { return request.IsCompleted(); }, seconds);
    }
    // Googletest builds a new fixture for each test, so served paths and recorded requests do not
    // carry over from one test to the next.
    LocalHttpServer server;
};

/// Sends one request from a frame routine and remembers what it saw after the wait.
class Fetcher : public Component {
public:
    // Has to be set after AddComponent and before the first frame, because Start reads it when it
    // launches the routine.
    std::string url;
    bool done = false;
    bool completedAtResume = false;
    std::string body;
    Routine Fetch() {
        // The request is a local of the coroutine and lives in its frame, so it stays valid across
        // the wait.
        auto request = WebRequest::Get(url);
        request.Send();
        co_await request;
        // Taken right after resuming, to show that the routine is not woken before the request has
        // completed.
        completedAtResume = request.IsCompleted();
        body = request.text();
        done = true;
    }
    void Start() override { StartRoutine(Fetch()); }
};

}  // namespace

TEST_F(WebRequestTest, GetDeliversBodyStatusAndHeadersOnTheMainThread) {
    server.Serve("/hello.json", 200, R"({"a":1})");
    // The base address ends in a slash, so paths are added without a leading one, while Serve
    // takes them with it.
    auto request = WebRequest::Get(server.BaseUrl() + "hello.json");
    request.Send();
    EXPECT_FALSE(request.IsCompleted());
    // Completion happens only while the engine polls on the main thread, never behind its back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request.IsCompleted());
    ASSERT_TRUE(Wait(request));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.text(), R"({"a":1})");
    EXPECT_EQ(request.GetResponseHeader("content-type"), "application/json");
    // A completed request must also leave the client's pending list.
    EXPECT_EQ(HttpClient::Current()->PendingCount(), 0u);
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    server.Serve("/events", 204, "");
    auto request = WebRequest::Post(server.BaseUrl() + "events", R"({"e":"Start_model"})");
    // SetRequestHeader returns the request, so Send can be chained onto it.
    request.SetRequestHeader("X-Kestrum", "1").Send();
    ASSERT_TRUE(Wait(request));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.responseCode(), 204);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, R"({"e":"Start_model"})");
    // The test sets no content type, so JSON is what Post sends by default. The server keeps
    // header names in lower case, which is why X-Kestrum is looked up as x-kestrum.
    EXPECT_EQ(seen[0].headers["content-type"], "application/json");
    EXPECT_EQ(seen[0].headers["x-kestrum"], "1");
}

TEST_F(WebRequestTest, HeaderWithLineBreakIsRefused) {
    server.Serve("/h", 200, "ok");
    auto request = WebRequest::Get(server.BaseUrl() + "h");
    // A CR LF inside the value would start a second header line on the wire. The whole header is
    // left out, X-A included, and the request itself still goes through.
    request.SetRequestHeader("X-A", "1\r\nX-Injected: yes").Send();
    ASSERT_TRUE(Wait(request));
    EXPECT_EQ(server.Requests().at(0).headers.count("x-injected"), 0u);
    EXPECT_EQ(server.Requests().at(0).headers.count("x-a"), 0u);
}

TEST_F(WebRequestTest, ErrorStatusesAndTransportFailuresReportAnErrorText) {
    server.Serve("/boom", 500, "broken");
    struct Case {
        std::string url;
        long status;
        std::string error;  // empty: any non-empty text
    };
    // A port that was free a moment ago: nothing listens there.
    std::string closedPort;
    {
        // The server takes a port and gives it up at the end of this block. Only the address text
        // is kept.
        LocalHttpServer other;
        closedPort = other.BaseUrl();
    }
    // A status of 0 means that no HTTP answer arrived. The text of such failures depends on the
    // transport, so it only has to be non-empty, while HTTP errors are compared word for word.
    const std::vector<Case> cases = {
        {server.BaseUrl() + "missing.json", 404, "HTTP/1.1 404 Not Found"},
        {server.BaseUrl() + "boom", 500, "HTTP/1.1 500 Internal Server Error"},
        {closedPort + "x", 0, ""},
        {"ftp://127.0.0.1/x", 0, ""},  // only web protocols are spoken
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        request.Send();
        ASSERT_TRUE(Wait(request));
        EXPECT_EQ(request.responseCode(), c.status);
        if (c.error.empty())
            EXPECT_FALSE(request.error().empty());
        else
            EXPECT_EQ(request.error(), c.error);
    }
}

TEST_F(WebRequestTest, HangingServerEndsAtTheTotalTimeout) {
    server.Serve("/hang", LocalHttpServer::Response{.hang = true});
    auto request = WebRequest::Get(server.BaseUrl() + "hang");
    // The connect limit of 1 s is longer than the total of 0.3 s, so it is the total that ends
    // this request. The server accepts and then never answers.
    request.SetSettings({.connectTimeoutSeconds = 1.0f, .timeoutSeconds = 0.3f}).Send();
    const auto start = std::chrono::steady_clock::now();
    // The 5 s allowed here lie well above the request's own limit, so a missing timeout shows up
    // as a failed wait.
    ASSERT_TRUE(Wait(request, 5.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 3.0);
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_FALSE(request.error().empty());
}

TEST_F(WebRequestTest, ClientDefaultsApplyToRequestsWithoutTheirOwnSettings) {
    server.Serve("/slow", LocalHttpServer::Response{.body = "late", .delaySeconds = 2.0});
    // The default of 0.2 s is a tenth of the server's delay. The request sets nothing itself, so
    // an error can only come from the client's default being applied.
    HttpClient::Current()->defaultSettings.timeoutSeconds = 0.2f;
    auto request = WebRequest::Get(server.BaseUrl() + "slow");
    request.Send();
    ASSERT_TRUE(Wait(request, 5.0));
    EXPECT_FALSE(request.error().empty());
}

TEST_F(WebRequestTest, AbortCompletesAtOnceAndALateAnswerIsIgnored) {
    server.Serve("/slow", LocalHttpServer::Response{.body = "late", .delaySeconds = 0.2});
    auto request = WebRequest::Get(server.BaseUrl() + "slow");
    request.Send();
    Step();
    // No Step follows before the checks, so Abort has to complete the request by itself.
    request.Abort();
    EXPECT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.error(), WebRequest::AbortedError);
    // The 400 ms outlast the server's delay of 200 ms, and the frames after it give the late
    // answer a chance to be delivered. Neither the text nor the error may change.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Step(3);
    EXPECT_EQ(request.text(), "");
    EXPECT_EQ(request.error(), WebRequest::AbortedError);
}

TEST_F(WebRequestTest, EngineShutdownAbortsRunningRequests) {
    server.Serve("/hang", LocalHttpServer::Response{.hang = true});
    auto request = WebRequest::Get(server.BaseUrl() + "hang");
    request.Send();
    Step();
    // Destroys the engine while the server still holds the request open. The request object
    // outlives it and must remain readable, with the same error as after Abort.
    engine.reset();
    EXPECT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.error(), WebRequest::AbortedError);
}

TEST_F(WebRequestTest, FrameRoutineAwaitsTheRequest) {
    server.Serve("/r", 200, "routine");
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->url = server.BaseUrl() + "r";
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return fetcher->done; }));
    EXPECT_TRUE(fetcher->completedAtResume);
    EXPECT_EQ(fetcher->body, "routine");
}

// A plain TEST without the fixture, so no engine exists to poll for a result. Send has to finish
// the request with an error straight away, or a caller would wait forever.
TEST(WebRequestWithoutEngine, CompletesWithAnError) {
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    request.Send();
    EXPECT_TRUE(request.IsCompleted());
    EXPECT_FALSE(request.error().empty());
}
