#pragma once
// A system library opened by its name while the game runs, for the ones a run may never need
// (CurlLibrary.h, FontLibrary.h): they are left out of the program's link and opened on first use.
//
//   void* lib = SharedLibrary::Open({"libcurl.so.4", "libcurl.so"}, "libcurl");
//   SharedLibrary::Resolve(lib, "curl_easy_init", table.easy_init, "libcurl");
#include <initializer_list>
#include <string>

namespace Engine {

class SharedLibrary {
public:
    // The first of `names` that opens; std::runtime_error "<what> could not be opened: <reason>".
    // A library opened here stays open for the rest of the process.
    static void* Open(std::initializer_list<const char*> names, const std::string& what);
    // Whether one of `names` is loaded in this process.
    static bool IsLoaded(std::initializer_list<const char*> names);

    template <class F>
    static void Resolve(void* library, const char* name, F& into, const std::string& what) {
        into = reinterpret_cast<F>(Symbol(library, name, what));
    }

private:
    // std::runtime_error "<what> lacks <name>" when it is not there.
    static void* Symbol(void* library, const char* name, const std::string& what);
};

}  // namespace Engine
