#pragma once
// The engine's web client: one worker thread runs every transfer; finished transfers wait in a
// queue until the main thread polls it (each frame, in the engine's input phase), so requests
// complete on the main thread only. TLS peers are always verified.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/FramePhases.h"
#include "engine/net/WebRequest.h"

namespace Kestrum::Engine {

class HttpClient final : public EngineSubsystem {
public:
    /// Polls itself in the input phase; the worker thread starts with the first request.
    explicit HttpClient(FramePhases& phases);
    /// Stops the worker; requests still running complete with WebRequest::AbortedError.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The running engine's client; null without one.
    static HttpClient* Current() { return _current; }

    /// Limits for requests sent without their own.
    WebRequestSettings defaultSettings{};

    /// Hands finished transfers to their requests. Main thread only.
    void Poll();
    /// Requests sent and not yet completed.
    std::size_t PendingCount() const { return _pending.size(); }

private:
    friend class WebRequest;
    struct Worker;

    void Start(const std::shared_ptr<WebRequest::State>& request);
    void Abort(WebRequest::State& request);

    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest::State>> _pending;  // main thread only
    std::uint64_t _nextId = 0;
    Worker& worker();

    std::unique_ptr<Worker> _worker;
    FramePhases& _phases;
    SubscriptionId _pollSubscription = 0;
    static inline HttpClient* _current = nullptr;
};

}  // namespace Kestrum::Engine
