/*
 * Derives the name a record's save file carries from the C++ type itself, with dots for the
 * namespaces, and cuts the short name from it.
 */
#include "data/framework/RecordType.h"

#include <stdexcept>

#include "platform/base/TypeName.h"

namespace Tesk::Core::Save {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

}  // namespace

std::string SaveTypeName(std::type_index type) {
    const std::string cpp = Engine::Demangle(type.name());
    std::string name;
    name.reserve(cpp.size());
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        if (cpp.compare(i, 2, "::") == 0) {
            name += '.';
            // Steps over the second colon, so "A::B" becomes "A.B".
            ++i;
        } else {
            name += cpp[i];
        }
    }
    bool ok = !name.empty() && name.front() != '.' && name.back() != '.' && name.find("..") == std::string::npos;
    // A template's angle brackets fail here, and so does the space in an anonymous namespace's
    // demangled name.
    for (char c : name) ok = ok && IsNameChar(c);
    if (!ok) throw std::logic_error("Record type '" + cpp + "' can't name a save file");
    return name;
}

std::string ShortSaveTypeName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace Tesk::Core::Save
