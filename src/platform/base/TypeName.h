#pragma once
// Readable type names for error messages ("OrderService needs IRewardGranter").
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

std::string Demangle(const char* mangled);
// The name with namespaces dropped: "Pebblefen::OrderService" -> "OrderService",
// "Di::Factory<Pebblefen::Tile>" -> "Factory<Tile>".
std::string ShortTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return ShortTypeName(std::type_index(typeid(T)));
}

}  // namespace Engine
