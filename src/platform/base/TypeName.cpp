#include "platform/base/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace Engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string ShortTypeName(std::type_index type) {
    std::string full = Demangle(type.name());
    // Drop every "ns::" qualifier, inside template arguments too.
    std::string out;
    out.reserve(full.size());
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(wordStart);
            ++i;
            continue;
        }
        out.push_back(c);
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) wordStart = out.size();
    }
    return out;
}

}  // namespace Engine
