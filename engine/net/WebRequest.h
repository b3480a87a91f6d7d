#pragma once
// HTTP requests for the game. A request runs on the web client's worker thread; its result is
// handed back on the main thread, so game code reads it without locks. A frame routine waits for
// one with `co_await request;`:
//   auto request = WebRequest::Get(url);
//   request.Send();
//   co_await request;
//   if (!request.error().empty()) ...; else use request.text();
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Kestrum::Engine {

class HttpClient;

enum class HttpMethod { Get, Post };

/// Limits of one request. A limit of 0 or less means none.
struct WebRequestSettings {
    /// Seconds to wait for the connection (name lookup, TCP and TLS handshakes).
    float connectTimeoutSeconds = 10.0f;
    /// Seconds for the whole exchange; a server that stops answering cannot hold a request forever.
    float timeoutSeconds = 30.0f;
    /// Redirects followed (http and https only).
    int maxRedirects = 5;
    /// Largest response body taken, counted after decompression (a small gzip body can unpack to
    /// gigabytes); a larger one ends the request with an error. 0 or less means none.
    std::int64_t maxBodyBytes = DefaultMaxBodyBytes;

    static constexpr std::int64_t DefaultMaxBodyBytes = 16 * 1024 * 1024;
};

class WebRequest {
public:
    /// Text of the error of a request aborted by the caller or by the client shutting down.
    static constexpr const char* AbortedError = "Request aborted";

    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body, std::string contentType = "application/json");

    /// Before Send: replaces the limits (the client's defaults otherwise).
    WebRequest& SetSettings(const WebRequestSettings& settings);
    /// Before Send: adds a request header.
    WebRequest& SetRequestHeader(const std::string& name, const std::string& value);

    /// Starts the request on the running engine's web client. Without an engine it completes at once with an error.
    WebRequest& Send();
    /// Starts the request on `client` (tools and tests that run no engine poll the client themselves).
    WebRequest& Send(HttpClient& client);
    /// Stops a running request; it completes at once with AbortedError. Nothing happens once it has completed.
    void Abort();

    /// The request finished: with a response, an error, or aborted. Makes the request awaitable in routines.
    bool IsCompleted() const;
    bool isSent() const;
    /// Empty on success. A transport failure gives the transfer's error message, an HTTP status of
    /// 400 and above the status line ("HTTP/1.1 404 Not Found"), a body past the settings' cap
    /// "Response body larger than N bytes" (and no body).
    const std::string& error() const;
    /// The HTTP status, 0 when no response arrived.
    long responseCode() const;
    /// The response body (also for error statuses).
    const std::string& text() const;
    /// A response header by name (any case); empty when absent.
    std::string GetResponseHeader(const std::string& name) const;

    const std::string& url() const;
    HttpMethod method() const;

    /// What the worker and the client share with the request; engine-internal.
    struct State;
    const std::shared_ptr<State>& state() const { return _state; }

private:
    explicit WebRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

struct WebRequest::State {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::map<std::string, std::string> requestHeaders;
    WebRequestSettings settings{};
    bool hasSettings = false;

    HttpClient* client = nullptr;
    bool sent = false;
    bool completed = false;
    long responseCode = 0;
    std::string error;
    std::string text;
    std::map<std::string, std::string> responseHeaders;  // lower-case names
};

}  // namespace Kestrum::Engine
