/*
 * Decides the name under which a record type is saved. A process-wide registry, guarded by one
 * mutex, holds the explicitly registered names; a lookup tries it first and otherwise derives a
 * name from the demangled C++ type. Both ways apply the same file-name check, so a name with a
 * path separator is refused.
 */
#include "framework/data/RecordType.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/base/TypeName.h"

namespace Pebblefen::Framework::Data {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool IsFileName(const std::string& name) {
    // Inner dots are fine, but a leading, trailing or doubled one is refused: a.b passes, while
    // .a, a. and a..b don't.
    bool ok = !name.empty() && name.front() != '.' && name.back() != '.' && name.find("..") == std::string::npos;
    for (char c : name) ok = ok && IsNameChar(c);
    return ok;
}

struct RegisteredNames {
    std::mutex mutex;
    std::map<std::type_index, std::string> byType;
    std::map<std::string, std::type_index> byName;
};

RegisteredNames& Registered() {
    static RegisteredNames names;
    return names;
}

}  // namespace

// RecordTypeOf keeps the name it first gets in a static, so a name registered after that no longer
// reaches it.
void RegisterSaveTypeName(std::type_index type, std::string fullName) {
    if (!IsFileName(fullName)) throw std::logic_error("'" + fullName + "' can't name a save file");
    auto& names = Registered();
    std::lock_guard lock(names.mutex);
    if (auto it = names.byType.find(type); it != names.byType.end()) {
        // Repeating the same registration changes nothing.
        if (it->second == fullName) return;
        throw std::logic_error("Record type '" + Engine::Demangle(type.name()) + "' is already saved as " + it->second);
    }
    if (auto it = names.byName.find(fullName); it != names.byName.end())
        throw std::logic_error("Two record types are saved as " + fullName + ": '" +
                               Engine::Demangle(it->second.name()) + "' and '" + Engine::Demangle(type.name()) + "'");
    // Copies the name here, because the next line moves it away.
    names.byName.emplace(fullName, type);
    names.byType.emplace(type, std::move(fullName));
}

std::string SaveTypeName(std::type_index type) {
    {
        auto& names = Registered();
        std::lock_guard lock(names.mutex);
        if (auto it = names.byType.find(type); it != names.byType.end()) return it->second;
    }
    const std::string cpp = Engine::Demangle(type.name());
    std::string name;
    name.reserve(cpp.size());
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        // A demangled name such as A::B becomes A.B; the extra step skips the second colon.
        if (cpp.compare(i, 2, "::") == 0) {
            name += '.';
            ++i;
        } else {
            name += cpp[i];
        }
    }
    if (!IsFileName(name)) throw std::logic_error("Record type '" + cpp + "' can't name a save file");
    return name;
}

std::string ShortSaveTypeName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace Pebblefen::Framework::Data
