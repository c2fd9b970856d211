#include "platform/engine/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

template <class F>
void Resolve(void* library, const char* name, F& into) {
    void* symbol = ::dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string("libcurl lacks ") + name);
    into = reinterpret_cast<F>(symbol);
}

CurlLibrary Open() {
    // The soname of the Debian package libcurl4 (the development link as a fallback).
    void* library = nullptr;
    std::string reason;
    for (const char* name : {"libcurl.so.4", "libcurl.so"}) {
        library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library) break;
        if (const char* e = ::dlerror()) reason = e;
    }
    if (!library) throw std::runtime_error("libcurl could not be opened: " + reason);
    CurlLibrary c;
    Resolve(library, "curl_global_init", c.global_init);
    Resolve(library, "curl_easy_init", c.easy_init);
    Resolve(library, "curl_easy_cleanup", c.easy_cleanup);
    Resolve(library, "curl_easy_setopt", c.easy_setopt);
    Resolve(library, "curl_easy_getinfo", c.easy_getinfo);
    Resolve(library, "curl_easy_strerror", c.easy_strerror);
    Resolve(library, "curl_multi_init", c.multi_init);
    Resolve(library, "curl_multi_cleanup", c.multi_cleanup);
    Resolve(library, "curl_multi_add_handle", c.multi_add_handle);
    Resolve(library, "curl_multi_remove_handle", c.multi_remove_handle);
    Resolve(library, "curl_multi_perform", c.multi_perform);
    Resolve(library, "curl_multi_info_read", c.multi_info_read);
    Resolve(library, "curl_multi_poll", c.multi_poll);
    Resolve(library, "curl_slist_append", c.slist_append);
    Resolve(library, "curl_slist_free_all", c.slist_free_all);
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    // The library stays open for the rest of the process: handles of it may live until exit.
    return c;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // A failure is thrown again from every later call (the static's initialisation is retried).
    static const CurlLibrary library = Open();
    return library;
}

bool CurlLibrary::IsLoaded() {
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
        if (void* library = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
            ::dlclose(library);  // only the reference this call took
            return true;
        }
    return false;
}

}  // namespace Engine
