#pragma once
// Readable type names for messages ("Pebblefen::OrderService needs IRewardGranter"): the
// demangled name without the language's own noise (the "std::" and inline "__cxx11::"
// qualifiers and anonymous namespaces), so a class reads as it is written in the code:
//   "Pebblefen::Startup::WorldLoader::FinishedLoading", "Di::Factory<Pebblefen::World::RandomCloud>",
//   "std::vector<int>" -> "vector<int>", a test's local class -> "OrderService".
// They are for messages (and a stable order of plug-ins); nothing is looked up by them: types
// are keys by their std::type_index.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

std::string Demangle(const char* mangled);
std::string ShortTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return ShortTypeName(std::type_index(typeid(T)));
}

}  // namespace Engine
