/*
 * Builds requests and passes them to the web client. A WebRequest is a thin handle on a shared
 * State, so its copies see the same progress and the client can keep a pending request alive after
 * the handles are gone. The setters fill the State first, Send then marks it sent and hands it to
 * HttpClient::Start, and the getters read whatever the State holds at that moment.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace Kestrum::Engine {

WebRequest WebRequest::Get(std::string url) {
    auto state = std::make_shared<State>();
    state->method = HttpMethod::Get;
    state->url = std::move(url);
    return WebRequest(std::move(state));
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto state = std::make_shared<State>();
    state->method = HttpMethod::Post;
    state->url = std::move(url);
    state->body = std::move(body);
    // An empty content type leaves the header out altogether.
    if (!contentType.empty()) state->requestHeaders["Content-Type"] = std::move(contentType);
    return WebRequest(std::move(state));
}

WebRequest& WebRequest::SetSettings(const WebRequestSettings& settings) {
    _state->settings = settings;
    _state->hasSettings = true;
    return *this;
}

// A refused header is logged and left out, and the request itself can still be sent. Setting the
// same spelling of a name again replaces its value.
WebRequest& WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // Header text goes to the wire as is: line breaks would smuggle in headers of their own.
    auto unsafe = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    if (std::any_of(name.begin(), name.end(), unsafe) || std::any_of(value.begin(), value.end(), unsafe) ||
        name.find(':') != std::string::npos) {
        Log::Error("[WebRequest] Header {0} refused: it holds a line break or a colon in its name", name);
        return *this;
    }
    _state->requestHeaders[name] = value;
    return *this;
}

WebRequest& WebRequest::Send() {
    if (HttpClient* client = HttpClient::Current()) return Send(*client);
    // Completing with an error keeps a routine that waits for this request from waiting forever. A
    // request sent earlier keeps its own result.
    if (!_state->sent) {
        _state->sent = true;
        _state->completed = true;
        _state->error = "No engine runs web requests";
    }
    return *this;
}

WebRequest& WebRequest::Send(HttpClient& client) {
    if (_state->sent) {
        Log::Warning("[WebRequest] {0} was already sent", _state->url);
        return *this;
    }
    // Set in the shared State before the client takes over, so a second Send through any copy of
    // the handle stops at the warning above.
    _state->sent = true;
    client.Start(_state);
    return *this;
}

void WebRequest::Abort() {
    if (_state->completed) return;
    // With a client the abort has to go through it, as it keeps its own table of pending requests;
    // otherwise the State is completed right here.
    if (_state->client)
        _state->client->Abort(*_state);
    else {
        _state->completed = true;
        _state->error = AbortedError;
    }
}

bool WebRequest::IsCompleted() const { return _state->completed; }
bool WebRequest::isSent() const { return _state->sent; }
const std::string& WebRequest::error() const { return _state->error; }
long WebRequest::responseCode() const { return _state->responseCode; }
const std::string& WebRequest::text() const { return _state->text; }
const std::string& WebRequest::url() const { return _state->url; }
HttpMethod WebRequest::method() const { return _state->method; }

// Response headers are stored under lower-case names, so "Content-Type" is looked up as
// "content-type". A header that is present but empty gives the same result as a missing one.
std::string WebRequest::GetResponseHeader(const std::string& name) const {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = _state->responseHeaders.find(key);
    return it == _state->responseHeaders.end() ? std::string() : it->second;
}

}  // namespace Kestrum::Engine
