/*
 * Fills a table of libcurl function pointers by name at run time, so nothing here links against
 * the library directly. Get runs Open inside a function-local static: the first caller loads,
 * resolves and starts libcurl while other threads wait, and later callers get the same finished
 * table.
 */
#include "platform/engine/CurlLibrary.h"

#include <initializer_list>
#include <stdexcept>

#include "platform/engine/SharedLibrary.h"

namespace Engine {

namespace {

// The soname of the Debian package libcurl4 (the development link as a fallback).
constexpr std::initializer_list<const char*> kNames = {"libcurl.so.4", "libcurl.so"};

CurlLibrary Open() {
    void* library = SharedLibrary::Open(kNames, "libcurl");
    CurlLibrary c;
    // The generic lambda lets Resolve see each member's own pointer type, so a single helper
    // serves all the signatures.
    const auto resolve = [library](const char* name, auto& into) {
        SharedLibrary::Resolve(library, name, into, "libcurl");
    };
    resolve("curl_global_init", c.global_init);
    resolve("curl_easy_init", c.easy_init);
    resolve("curl_easy_cleanup", c.easy_cleanup);
    resolve("curl_easy_setopt", c.easy_setopt);
    resolve("curl_easy_getinfo", c.easy_getinfo);
    resolve("curl_easy_strerror", c.easy_strerror);
    resolve("curl_multi_init", c.multi_init);
    resolve("curl_multi_cleanup", c.multi_cleanup);
    resolve("curl_multi_add_handle", c.multi_add_handle);
    resolve("curl_multi_remove_handle", c.multi_remove_handle);
    resolve("curl_multi_perform", c.multi_perform);
    resolve("curl_multi_info_read", c.multi_info_read);
    resolve("curl_multi_poll", c.multi_poll);
    resolve("curl_slist_append", c.slist_append);
    resolve("curl_slist_free_all", c.slist_free_all);
    // Started before the table is returned, so no caller can reach easy_init or multi_init ahead
    // of it.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    return c;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // A failure is thrown again from every later call (the static's initialisation is retried).
    static const CurlLibrary library = Open();
    return library;
}

// Asks about the same names without going through Get, so the question itself doesn't load
// libcurl.
bool CurlLibrary::IsLoaded() { return SharedLibrary::IsLoaded(kNames); }

}  // namespace Engine
