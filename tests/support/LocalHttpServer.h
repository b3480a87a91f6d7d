#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port for tests: canned answers by path,
// any status, slow answers and answers that never come. One request per connection.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kestrum::Tests {

class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        /// Seconds to wait before answering.
        double delaySeconds = 0.0;
        /// Never answers; the connection stays open until the client gives up or the server stops.
        bool hang = false;
        /// Further headers ("Content-Encoding": "gzip").
        std::map<std::string, std::string> headers;
    };

    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // lower-case names
        std::string body;
    };

    /// Listens on `port` (0: a free port the system picks; another port lets a test bring a server
    /// back on the address of one it stopped).
    explicit LocalHttpServer(int port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    int port() const { return _port; }

    /// The answer for `path` (with its leading slash, without the query).
    void Serve(const std::string& path, Response response);
    void Serve(const std::string& path, int status, std::string body) {
        Serve(path, Response{status, std::move(body)});
    }
    /// The answer for paths without their own (404 by default).
    void SetFallback(Response response);

    std::vector<Request> Requests() const;
    int RequestCount(const std::string& path) const;

private:
    void AcceptLoop();
    void Handle(int fd);
    /// Waits up to `seconds` (negative: until stop); false when the server is stopping.
    bool WaitUnlessStopping(double seconds, int alsoWatchFd = -1) const;

    int _listenFd = -1;
    int _stopPipe[2] = {-1, -1};
    int _port = 0;
    std::thread _acceptThread;
    mutable std::mutex _mutex;
    std::vector<std::thread> _connections;
    std::map<std::string, Response> _responses;
    Response _fallback{404, "not found", "text/plain"};
    std::vector<Request> _requests;
};

}  // namespace Kestrum::Tests
