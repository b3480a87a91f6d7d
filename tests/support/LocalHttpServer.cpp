/*
 * Runs one accept thread that gives each connection a thread of its own, where a single request is
 * read, recorded, matched to an answer and replied to. The mutex guards the answers, the recorded
 * requests and the list of connection threads, since the test's thread and the server's threads
 * all use them. Stopping goes through a pipe: the destructor writes one byte that no thread reads,
 * so the pipe stays readable and wakes every poll that watches it.
 */
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Kestrum::Tests {

namespace {

// An unlisted status still gets a phrase, so a test can serve any number and the status line keeps
// its three parts.
std::string ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 may be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace gives an empty string; without this check substr would throw
    // on npos.
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(int port) {
    if (::pipe(_stopPipe) != 0) throw std::runtime_error("pipe failed");
    _listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listenFd < 0) throw std::runtime_error("socket failed");
    // Allows binding a port again while old connections on it are still in TIME_WAIT, which a
    // restart on the same port needs.
    int yes = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));  // 0: the system picks a free port
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(_listenFd, 16) != 0)
        throw std::runtime_error("bind/listen on 127.0.0.1 failed");
    // With port 0 the real number exists only after bind, so it is read back from the socket.
    socklen_t length = sizeof(address);
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because the loop uses the pipe and the listening socket at once.
    _acceptThread = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    char byte = 1;
    (void)!::write(_stopPipe[1], &byte, 1);
    // Joined before the list is taken, so no connection can be added afterwards.
    _acceptThread.join();
    std::vector<std::thread> connections;
    {
        // The threads are moved out under the lock but joined without it: a handler may still need
        // the mutex to record its request, and joining while holding it would deadlock. The
        // descriptors close only after every thread that polls them has ended.
        std::lock_guard lock(_mutex);
        connections.swap(_connections);
    }
    for (auto& t : connections) t.join();
    ::close(_listenFd);
    ::close(_stopPipe[0]);
    ::close(_stopPipe[1]);
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void LocalHttpServer::Serve(const std::string& path, Response response) {
    std::lock_guard lock(_mutex);
    _responses[path] = std::move(response);
}

void LocalHttpServer::SetFallback(Response response) {
    std::lock_guard lock(_mutex);
    _fallback = std::move(response);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

// Compare with a path without its query, as Handle stores it. Requests are recorded before the
// answer is sent, so hanging and delayed ones count too.
int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(), [&](auto& r) { return r.path == path; }));
}

bool LocalHttpServer::WaitUnlessStopping(double seconds, int alsoWatchFd) const {
    pollfd fds[2] = {{_stopPipe[0], POLLIN, 0}, {alsoWatchFd, POLLIN, 0}};
    const int timeout = seconds < 0 ? -1 : static_cast<int>(seconds * 1000.0);
    // A fixed deadline keeps interruptions from restarting the wait: for 0.5 s, a poll interrupted
    // after 200 ms goes on with about 300 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout < 0 ? 0 : timeout);
    while (true) {
        int remaining =
            timeout < 0
                ? -1
                : static_cast<int>(std::max<long long>(
                      0, std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                             .count()));
        int n = ::poll(fds, alsoWatchFd >= 0 ? 2 : 1, remaining);
        if (n > 0 && (fds[0].revents & POLLIN)) return false;
        if (n > 0 && alsoWatchFd >= 0 && fds[1].revents) {
            // The client spoke or hung up: a hanging answer ends when the client goes away.
            char scratch[256];
            // Reading discards what the client sent; left unread, it would make the next poll
            // return at once, again and again. Zero or an error means the client is gone.
            if (::recv(alsoWatchFd, scratch, sizeof(scratch), MSG_DONTWAIT) <= 0) return false;
            continue;
        }
        // The full time passed without a stop. With a timeout of -1 poll doesn't return 0, so an
        // endless wait ends only by returning false.
        if (n == 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

void LocalHttpServer::AcceptLoop() {
    while (true) {
        pollfd fds[2] = {{_stopPipe[0], POLLIN, 0}, {_listenFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listening socket, so a connection still queued at stop time is not
        // accepted.
        if (fds[0].revents & POLLIN) return;
        if (!(fds[1].revents & POLLIN)) continue;
        int fd = ::accept(_listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        // Finished threads stay in the list until the destructor joins them. The lambda closes the
        // socket on every return from Handle.
        _connections.emplace_back([this, fd] {
            Handle(fd);
            ::close(fd);
        });
    }
}

void LocalHttpServer::Handle(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    // Reads more of the request; false when the client is gone, silent for 5 s, or the server stops.
    auto readSome = [&] {
        pollfd fds[2] = {{_stopPipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
        if (::poll(fds, 2, 5000) <= 0 || (fds[0].revents & POLLIN)) return false;
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // Searches all the data after each read, so a blank line split between two reads is still
    // found.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readSome()) return;
    Request request;
    std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // For "GET /config HTTP/1.1" the spaces are at 3 and 11, so the path is the 11 - 3 - 1 = 7
    // characters from 4.
    auto firstSpace = requestLine.find(' ');
    auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // The query is dropped before recording and lookup: "/a?x=1" is served as "/a".
    if (auto q = request.path.find('?'); q != std::string::npos) request.path.resize(q);
    std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        auto next = head.find("\r\n", pos);
        if (next == std::string::npos) next = head.size();
        std::string line = head.substr(pos, next - pos);
        if (auto colon = line.find(':'); colon != std::string::npos)
            request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        pos = next + 2;
    }
    std::size_t contentLength = 0;
    if (auto it = request.headers.find("content-length"); it != request.headers.end())
        contentLength = static_cast<std::size_t>(std::strtoul(it->second.c_str(), nullptr, 10));
    // Part of the body may have come with the headers; the 4 skips the blank line's "\r\n\r\n".
    // Without a Content-Length the body is empty.
    while (data.size() - (headerEnd + 4) < contentLength)
        if (!readSome()) return;
    request.body = data.substr(headerEnd + 4, contentLength);

    Response response;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
        auto it = _responses.find(request.path);
        // Copied under the lock, so a slow or hanging answer doesn't block other requests, and a
        // later Serve doesn't change this one.
        response = it != _responses.end() ? it->second : _fallback;
    }
    if (response.hang) {
        WaitUnlessStopping(-1, fd);
        return;
    }
    // Passing -1 leaves the client unwatched during the delay; only a server stop cancels the
    // answer.
    if (response.delaySeconds > 0 && !WaitUnlessStopping(response.delaySeconds, -1)) return;
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    // Counted from the body in bytes, so the client knows where the answer ends.
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    SendAll(fd, out);
}

}  // namespace Kestrum::Tests
