#pragma once
// Readable type names for error messages ("OrderService needs IRewardGranter"), and the names
// signals are known by on the signal bus ("WorldLoader::FinishedLoading").
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

std::string Demangle(const char* mangled);
// The name with the platform's and the game's namespaces dropped and enclosing classes kept:
// "Pebblefen::OrderService" -> "OrderService", "Di::Factory<Pebblefen::Tile>" -> "Factory<Tile>",
// "Pebblefen::Game::WorldLoader::FinishedLoading" -> "WorldLoader::FinishedLoading".
std::string ShortTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return ShortTypeName(std::type_index(typeid(T)));
}

}  // namespace Engine
