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
bool IsNamespace(std::string_view word) {
    static constexpr std::string_view kNamespaces[] = {
        "std", "__cxx11", "__1", "(anonymous namespace)", "Engine", "Di", "Async", "Automation", "Detail",
        "Pebblefen", "Tesk", "TeskCore", "TeskStore", "TeskAds", "Merge", "Scripts", "Rewards", "Ui"};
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
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            if (IsNamespace(std::string_view(out).substr(wordStart))) out.resize(wordStart);
            else out += "::";
            ++i;
            wordStart = out.size();
            continue;
        }
        out.push_back(c);
        bool wordChar = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '(' || c == ')' ||
                        (c == ' ' && out.size() >= 2 && std::string_view(out).substr(wordStart).starts_with("(anonymous"));
        if (!wordChar) wordStart = out.size();
    }
    return out;
}

}  // namespace Engine
