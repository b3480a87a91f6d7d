/*
 * Opens libcurl at run time with dlopen and fills a table of function pointers by symbol name. The
 * first Get does this once for the whole process, and later calls return the same answer, a
 * failure included. The reason for a failure stays in one shared string, which LoadError reads
 * after calling Get, so that a load has been tried by then.
 */
#include "engine/net/CurlLibrary.h"

#include <mutex>

#include <dlfcn.h>

namespace Kestrum::Engine {
namespace {

constexpr const char* LibraryName = "libcurl.so.4";

std::string& LastError() {
    static std::string error;
    return error;
}

// Looks up one symbol and stores it as the type of the pointer passed in, so the declaration in
// the header must match the library's function. On failure the pointer is null and error names the
// symbol.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) error = std::string(LibraryName) + " has no " + name;
    return function != nullptr;
}

}  // namespace

bool CurlLibrary::Load(std::string& error) {
    // The library stays loaded until the process ends: its worker and TLS state may outlive any owner.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, which a std::string can't be built from.
        const char* reason = dlerror();
        error = reason ? reason : std::string(LibraryName) + " can't be loaded";
        return false;
    }
    // The chain stops at the first missing symbol, so error names that one, for example
    // "libcurl.so.4 has no curl_multi_poll", and the pointers after it stay null.
    const bool resolved = Resolve(library, "curl_global_init", global_init, error) &&
                          Resolve(library, "curl_easy_init", easy_init, error) &&
                          Resolve(library, "curl_easy_setopt", easy_setopt, error) &&
                          Resolve(library, "curl_easy_getinfo", easy_getinfo, error) &&
                          Resolve(library, "curl_easy_cleanup", easy_cleanup, error) &&
                          Resolve(library, "curl_easy_strerror", easy_strerror, error) &&
                          Resolve(library, "curl_slist_append", slist_append, error) &&
                          Resolve(library, "curl_slist_free_all", slist_free_all, error) &&
                          Resolve(library, "curl_multi_init", multi_init, error) &&
                          Resolve(library, "curl_multi_add_handle", multi_add_handle, error) &&
                          Resolve(library, "curl_multi_remove_handle", multi_remove_handle, error) &&
                          Resolve(library, "curl_multi_perform", multi_perform, error) &&
                          Resolve(library, "curl_multi_info_read", multi_info_read, error) &&
                          Resolve(library, "curl_multi_poll", multi_poll, error) &&
                          Resolve(library, "curl_multi_wakeup", multi_wakeup, error) &&
                          Resolve(library, "curl_multi_cleanup", multi_cleanup, error);
    if (!resolved) return false;
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(LibraryName) + " could not be initialised";
        return false;
    }
    return true;
}

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag once;
    static CurlLibrary* loaded = nullptr;
    std::call_once(once, [] {
        static CurlLibrary library;
        // The pointer is set only after a complete load, so callers of Get don't see a half-filled
        // table.
        if (library.Load(LastError())) loaded = &library;
    });
    return loaded;
}

std::string CurlLibrary::LoadError() {
    Get();
    return LastError();
}

}  // namespace Kestrum::Engine
