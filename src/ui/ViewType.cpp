/*
 * Keeps one process-wide table from short class names to view types, and derives those names from
 * C++ type information. Register keeps an existing holder of a name, while Replace overwrites it.
 */
#include "ui/ViewType.h"

#include <map>

#include "platform/base/TypeName.h"

namespace Pebblefen::Ui {

namespace {
// Being a function-local static, the map is built on first use, so registrations made during
// static initialisation find it ready.
std::map<std::string, ViewType, std::less<>>& Registry() {
    static std::map<std::string, ViewType, std::less<>> registry;
    return registry;
}
}  // namespace

ViewType ViewType::Named(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? ViewType() : it->second;
}

bool ViewType::Register(const ViewType& type) { return Registry().emplace(type.Name(), type).second; }

ViewType ViewType::Replace(const ViewType& type) {
    ViewType previous = Named(type.Name());
    Registry().insert_or_assign(type.Name(), type);
    return previous;
}

void ViewType::Unregister(std::string_view name) {
    if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

std::string ViewType::ShortName(std::type_index type) {
    std::string full = Engine::Demangle(type.name());
    // The last segment at nesting depth zero (template arguments may hold "::" of their own).
    int depth = 0;
    std::size_t start = 0;
    // For "A::Box<B::C>" the first "::" sets start to 3, the one inside the brackets is skipped at
    // depth 1, and "Box<B::C>" is returned.
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Pebblefen::Ui
