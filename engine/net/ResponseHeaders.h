#pragma once
// The header block of an HTTP response as it arrives, line by line: the status line and the
// headers by lower-case name. A new status line (after a redirect or a 100 Continue) starts over.
#include <map>
#include <string>
#include <string_view>

namespace Kestrum::Engine {

class ResponseHeaders {
public:
    /// One header line as the transfer hands it over (with or without its line break).
    void Feed(std::string_view line);

    /// "HTTP/1.1 404 Not Found", trimmed; empty before one arrived.
    const std::string& StatusLine() const { return _statusLine; }
    /// Lower-case names; a repeated header keeps its last value.
    const std::map<std::string, std::string>& Headers() const { return _headers; }
    std::map<std::string, std::string> TakeHeaders() { return std::move(_headers); }

private:
    std::string _statusLine;
    std::map<std::string, std::string> _headers;
};

}  // namespace Kestrum::Engine
