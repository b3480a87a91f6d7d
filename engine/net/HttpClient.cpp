/*
 * Runs web requests on one background thread and delivers their results in the input phase. Start
 * copies a request into a Transfer and puts it in the worker's inbox; the worker drives it through
 * a libcurl multi handle and leaves a Result in the outbox; Poll moves that into the waiting
 * request. The two sides meet only in the lists and the stop flag under the worker's mutex: the
 * thread doesn't touch the request states or _pending. The worker is created by the first request,
 * so a client that sends nothing has no thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/ResponseHeaders.h"

namespace Kestrum::Engine {

namespace {

/// The loaded web library; only called where a worker exists, which needs it loaded.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

// Rounds to whole milliseconds: 0.25 s gives 250. Zero and negative values give 0, which libcurl
// takes as no limit for the whole transfer and as its own default for the connect phase.
long Milliseconds(float seconds) { return seconds > 0.0f ? static_cast<long>(seconds * 1000.0f + 0.5f) : 0L; }

std::string TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return std::string(line);
}

/// What the worker sends back for one request.
struct Result {
    std::uint64_t id = 0;
    long responseCode = 0;
    std::string error;
    std::string body;
    std::map<std::string, std::string> headers;
};

/// One transfer as the worker thread sees it; it owns copies of everything curl reads.
struct Transfer {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::vector<std::string> headerLines;
    WebRequestSettings settings{};

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ResponseHeaders responseHeaders;
    bool bodyTooLarge = false;
    Result result;

    // The easy handle goes first because it still refers to the header list. It must have left the
    // multi handle by now; Run sees to that before it lets go of a transfer.
    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
        if (headers) Curl().slist_free_all(headers);
    }
};

// Appends one piece of the body, or ends the transfer when the piece would pass the cap. With a
// cap of 1000 and 900 bytes held, 100 more are accepted but 200 are refused whole. A cap of zero
// or less means no limit.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // curl hands over the body decoded, so the cap also holds for a compressed answer.
    const std::int64_t cap = transfer->settings.maxBodyBytes;
    if (cap > 0 && static_cast<std::int64_t>(transfer->result.body.size() + bytes) > cap) {
        transfer->bodyTooLarge = true;
        return 0;  // ends the transfer
    }
    transfer->result.body.append(data, bytes);
    return bytes;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    // Reports all bytes as taken, because any other count would make curl end the transfer.
    static_cast<Transfer*>(user)->responseHeaders.Feed(std::string_view(data, size * count));
    return size * count;
}

}  // namespace

// The transfer thread and the state it shares. The mutex guards inbox, aborts, outbox and stop.
// Once the thread runs, multi is its own, except for multi_wakeup, which libcurl allows from other
// threads.
struct HttpClient::Worker {
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> inbox;  // new transfers
    std::vector<std::uint64_t> aborts;             // ids the main thread gave up
    std::vector<Result> outbox;                    // finished, for the main thread
    bool stop = false;

    CURLM* multi = nullptr;
    std::thread thread;

    /// Without the web library there is no thread: every request fails with `unavailable`.
    std::string unavailable;

    Worker() {
        if (CurlLibrary::Get() == nullptr) {
            unavailable = "Web requests are unavailable: " + CurlLibrary::LoadError();
            Log::Error("[HttpClient] {0}", unavailable);
            return;
        }
        // Made before the thread starts, since Run uses it from its first round.
        multi = Curl().multi_init();
        thread = std::thread([this] { Run(); });
    }

    // Sets stop before the wake-up, so the thread sees it as soon as multi_poll returns. The join
    // comes before multi_cleanup because Run still removes its remaining transfers from multi on
    // the way out.
    ~Worker() {
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        Curl().multi_wakeup(multi);
        thread.join();
        Curl().multi_cleanup(multi);
    }

    void Wake() {
        if (thread.joinable()) Curl().multi_wakeup(multi);
    }

    /// Queues `transfer`; without the library it fails at once, delivered by the next poll.
    void Send(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex);
        if (unavailable.empty()) {
            inbox.push_back(std::move(transfer));
            return;
        }
        Result failed;
        failed.id = transfer->id;
        failed.error = unavailable;
        outbox.push_back(std::move(failed));
    }

    // Creates and sets up the easy handle. Curl keeps pointers to the transfer, its error buffer
    // and its body, so the transfer must not move in memory while it runs; holding it by
    // unique_ptr lets the vectors grow without moving it.
    static bool Configure(Transfer& t) {
        t.easy = Curl().easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        Curl().easy_setopt(e, CURLOPT_URL, t.url.c_str());
        Curl().easy_setopt(e, CURLOPT_PRIVATE, &t);
        // Keeps curl from using signals for its timeouts, as they don't go well with several
        // threads.
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
        Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &WriteHeader);
        Curl().easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // Only web protocols, also after redirects; peers and host names are always verified.
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.settings.maxRedirects > 0 ? 1L : 0L);
        // Clamped because curl reads -1 as an unlimited number of redirects.
        Curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, t.settings.maxRedirects)));
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(t.settings.connectTimeoutSeconds));
        Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(t.settings.timeoutSeconds));
        Curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // An announced length past the cap is refused before anything is read.
        if (t.settings.maxBodyBytes > 0)
            Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.settings.maxBodyBytes));
        static const std::string userAgent = "KestrumBricks/" + Application::version();
        Curl().easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
        if (t.method == HttpMethod::Post) {
            Curl().easy_setopt(e, CURLOPT_POST, 1L);
            // With the size given, a body containing zero bytes is sent whole. Curl doesn't copy
            // the data behind POSTFIELDS, so the body must stay unchanged until the transfer ends.
            Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
            Curl().easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
        }
        for (auto& line : t.headerLines) t.headers = Curl().slist_append(t.headers, line.c_str());
        if (t.headers) Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return true;
    }

    // Turns an ended transfer into a Result and queues it for Poll. An empty error means success.
    void Finish(Transfer& t, CURLcode code) {
        Result& r = t.result;
        r.id = t.id;
        r.headers = t.responseHeaders.TakeHeaders();
        Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
        // Checked first: when WriteBody refuses data, curl reports only a write error, which would
        // hide the real reason. The partial body is thrown away.
        if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "Response body larger than " + std::to_string(t.settings.maxBodyBytes) + " bytes";
            r.body.clear();
            r.body.shrink_to_fit();
        } else if (code != CURLE_OK) {
            r.error = t.errorBuffer[0] ? TrimLine(t.errorBuffer) : std::string(Curl().easy_strerror(code));
        } else if (r.responseCode >= 400) {
            // An HTTP error still delivers its body and headers. Without a status line, a 404
            // reads "HTTP 404".
            r.error = t.responseHeaders.StatusLine().empty() ? "HTTP " + std::to_string(r.responseCode)
                                                             : t.responseHeaders.StatusLine();
        }
        std::lock_guard lock(mutex);
        outbox.push_back(std::move(r));
    }

    // Each round takes over the shared lists, starts new transfers, drops aborted ones, lets curl
    // work, collects what is done and then sleeps until there is network activity, a wake-up or a
    // timeout.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> running;
        while (true) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            std::vector<std::uint64_t> dropped;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                // Swapping keeps the lock short, so the other side doesn't wait while curl works.
                incoming.swap(inbox);
                dropped.swap(aborts);
            }
            for (auto& t : incoming) {
                if (!Configure(*t) || Curl().multi_add_handle(multi, t->easy) != CURLM_OK) {
                    Result r;
                    r.id = t->id;
                    r.error = "Can't start the request";
                    std::lock_guard lock(mutex);
                    outbox.push_back(std::move(r));
                    continue;
                }
                running.push_back(std::move(t));
            }
            // Comes after the new transfers have started, so a request sent and aborted between
            // two rounds is found here too. An id that isn't found has already ended, and Poll
            // discards its result.
            for (auto id : dropped) {
                auto it = std::find_if(running.begin(), running.end(), [id](auto& t) { return t->id == id; });
                if (it == running.end()) continue;
                Curl().multi_remove_handle(multi, (*it)->easy);
                running.erase(it);
            }

            int stillRunning = 0;
            Curl().multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = Curl().multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* done = nullptr;
                Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
                // Copied out now, because the message is no longer valid after
                // multi_remove_handle.
                const CURLcode code = message->data.result;
                Finish(*done, code);
                Curl().multi_remove_handle(multi, done->easy);
                std::erase_if(running, [done](auto& t) { return t.get() == done; });
            }
            // A wake-up sent before this call isn't lost: it makes the call return at once, so
            // work queued during the round doesn't wait out the 1000 ms.
            Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& t : running) Curl().multi_remove_handle(multi, t->easy);
    }
};

HttpClient::HttpClient(FramePhases& phases) : _phases(phases) {
    _current = this;
    _pollSubscription = phases.InputPhase.Subscribe([this] { Poll(); });
}

// Stops the polling and joins the thread first, so no more results can arrive. Requests still
// waiting then complete with AbortedError and lose their pointer to this client.
HttpClient::~HttpClient() {
    if (_current == this) _current = nullptr;
    _phases.InputPhase.Unsubscribe(_pollSubscription);
    _worker.reset();
    auto pending = std::move(_pending);
    for (auto& [id, request] : pending) {
        request->completed = true;
        request->error = WebRequest::AbortedError;
        request->client = nullptr;
    }
}

HttpClient::Worker& HttpClient::worker() {
    if (!_worker) _worker = std::make_unique<Worker>();
    return *_worker;
}

// Registers the request under a new id before the worker hears of it, so that Poll can match the
// result. The transfer gets copies, so later changes to the request or to defaultSettings don't
// reach it.
void HttpClient::Start(const std::shared_ptr<WebRequest::State>& request) {
    request->id = ++_nextId;
    request->client = this;
    _pending[request->id] = request;

    auto transfer = std::make_unique<Transfer>();
    transfer->id = request->id;
    transfer->method = request->method;
    transfer->url = request->url;
    transfer->body = request->body;
    transfer->settings = request->hasSettings ? request->settings : defaultSettings;
    for (auto& [name, value] : request->requestHeaders) transfer->headerLines.push_back(name + ": " + value);
    Worker& transfers = worker();
    transfers.Send(std::move(transfer));
    transfers.Wake();
}

// Completes the request at once, without waiting for the worker. A result that arrives later finds
// no entry in _pending and is dropped by Poll. Aborting a completed request does nothing.
void HttpClient::Abort(WebRequest::State& request) {
    if (request.completed) return;
    request.completed = true;
    request.error = WebRequest::AbortedError;
    request.client = nullptr;
    const auto id = request.id;
    _pending.erase(id);  // the caller's handle keeps `request` alive
    if (!_worker) return;
    {
        std::lock_guard lock(_worker->mutex);
        _worker->aborts.push_back(id);
    }
    _worker->Wake();
}

void HttpClient::Poll() {
    if (!_worker) return;
    std::vector<Result> finished;
    {
        std::lock_guard lock(_worker->mutex);
        finished.swap(_worker->outbox);
    }
    for (auto& result : finished) {
        auto it = _pending.find(result.id);
        if (it == _pending.end()) continue;  // aborted meanwhile
        // This copy of the pointer keeps the state alive after its map entry is erased.
        auto request = it->second;
        _pending.erase(it);
        request->responseCode = result.responseCode;
        request->error = std::move(result.error);
        request->text = std::move(result.body);
        request->responseHeaders = std::move(result.headers);
        request->client = nullptr;
        // Set last, once the other fields hold the answer.
        request->completed = true;
    }
}

}  // namespace Kestrum::Engine
