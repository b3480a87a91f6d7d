#pragma once
// The web transfer library, loaded when the first request is sent rather than when the program
// starts: it brings two dozen libraries of its own (TLS, compression, name lookups), and loading them
// was a fifth of the start-up of a run that never goes online.
#include <string>

#include <curl/curl.h>

namespace Kestrum::Engine {

class CurlLibrary {
public:
    /// The library, loaded and initialised on the first call (thread-safe). Null when it can't be
    /// loaded; `LoadError` says why.
    static const CurlLibrary* Get();
    /// Why the last Get answered null.
    static std::string LoadError();

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;

private:
    CurlLibrary() = default;
    bool Load(std::string& error);
};

}  // namespace Kestrum::Engine
