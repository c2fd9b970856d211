#include "platform/base/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string ShortTypeName(std::type_index type) {
    std::string name = Demangle(type.name());
    // Qualifiers of the language's own making; a name can't contain them otherwise.
    for (std::string_view noise : {"(anonymous namespace)::", "std::", "__cxx11::", "__1::"}) {
        for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise, at)) {
            // Only whole qualifiers: "std::" but not the end of "mystd::".
            const bool whole =
                at == 0 || !(std::isalnum(static_cast<unsigned char>(name[at - 1])) || name[at - 1] == '_');
            if (whole)
                name.erase(at, noise.size());
            else
                at += noise.size();
        }
    }
    return name;
}

}  // namespace Engine
