#pragma once
// Kept as a home for enum helpers; it has none yet.
namespace Pebblefen::Core {

class EnumUtil {};

}  // namespace Pebblefen::Core
