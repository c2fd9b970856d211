#pragma once
// libcurl, opened the first time a request needs it (a remote address; a local file is read
// without it), so a run that only reads local folders never loads it, nor the TLS, HTTP/2, SSH,
// LDAP and other libraries it brings. The table is filled once per process and then only read.
//
//   const auto& curl = Engine::CurlLibrary::Get();   // throws when libcurl can't be opened
//   CURL* easy = curl.easy_init();
#include <curl/curl.h>

namespace Engine {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;

    // Opens libcurl and starts it once; std::runtime_error (with the loader's reason) when it is
    // missing, lacks a function or fails to start (every later call throws the same).
    static const CurlLibrary& Get();
    // Whether this process has opened it (for tests and measurements).
    static bool IsLoaded();
};

}  // namespace Engine
