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

namespace {
// Namespaces left out of readable names; class qualifiers stay ("SwapCostumeCommand::Signal").
// Every namespace of the game belongs here, so that a game class reads as its plain qualified
// class name wherever it lives: signals are known on the bus by that name. A class can't be
// told from a namespace in a demangled name, so a class that shares its name with one of these
// is recognised only directly inside the namespace of the same name
// (Pebblefen::Scripts::Social::Social::InitializeSignal reads "Social::InitializeSignal").
bool IsNamespace(std::string_view word) {
    static constexpr std::string_view kNamespaces[] = {
        // language and platform
        "std", "__cxx11", "__1", "(anonymous namespace)", "Engine", "Di", "Async", "Automation", "Detail",
        // the game and its framework
        "Pebblefen", "Brisquel", "Tesk", "TeskCore", "TeskStore", "TeskAds", "Scripts", "Game", "Core", "Views",
        "Commands", "Installers", "Data", "Definition", "Fix", "Save", "Util", "System", "Config", "Time", "Locale",
        "Network", "Storage", "SessionData", "Debugging", "Haptics", "Analytics", "External", "Singular", "Ads",
        "Store", "Binding", "Ui", "Merge", "Rewards", "Producers", "Board", "Orders", "Tutorial", "World", "Adventures", "Achievements",
        "Achievement", "Notifications", "Social", "Editor"};
    for (auto n : kNamespaces)
        if (word == n) return true;
    return false;
}
}  // namespace

std::string ShortTypeName(std::type_index type) {
    std::string full = Demangle(type.name());
    std::string out;
    out.reserve(full.size());
    std::size_t wordStart = 0;  // where the current qualifier chain segment began in `out`
    // Namespaces only ever lead a qualified name: once a segment is kept, the rest of the chain
    // is classes. `lastDropped` is the innermost named namespace dropped so far in the chain.
    bool leading = true;
    std::string lastDropped;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            std::string_view segment = std::string_view(out).substr(wordStart);
            if (leading && IsNamespace(segment) && segment != lastDropped) {
                if (!segment.starts_with("(")) lastDropped = segment;
                out.resize(wordStart);
            } else {
                leading = false;
                out += "::";
            }
            ++i;
            wordStart = out.size();
            continue;
        }
        out.push_back(c);
        bool wordChar = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '(' || c == ')' ||
                        (c == ' ' && out.size() >= 2 && std::string_view(out).substr(wordStart).starts_with("(anonymous"));
        if (!wordChar) {
            wordStart = out.size();
            leading = true;  // a new name starts (a template argument, a pointer's pointee...)
            lastDropped.clear();
        }
    }
    return out;
}

}  // namespace Engine
