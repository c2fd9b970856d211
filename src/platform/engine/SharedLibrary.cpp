/*
 * Finds system libraries and their functions at run time through the dynamic loader, turning a
 * failed open or lookup into an exception.
 */
#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace Engine {

void* SharedLibrary::Open(std::initializer_list<const char*> names, const std::string& what) {
    std::string reason;
    for (const char* name : names) {
        if (void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
        // Each failure replaces the reason, so the exception carries the last one reported.
        if (const char* e = ::dlerror()) reason = e;
    }
    throw std::runtime_error(what + " could not be opened: " + reason);
}

// RTLD_NOLOAD yields a handle only for a library already in the process, so asking loads nothing.
bool SharedLibrary::IsLoaded(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (void* library = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
            ::dlclose(library);  // only the reference this call took
            return true;
        }
    return false;
}

void* SharedLibrary::Symbol(void* library, const char* name, const std::string& what) {
    void* symbol = ::dlsym(library, name);
    if (!symbol) throw std::runtime_error(what + " lacks " + name);
    return symbol;
}

}  // namespace Engine
