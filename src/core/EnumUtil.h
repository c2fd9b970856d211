#pragma once
// Kept as a home for enum helpers; it has none yet.
namespace Pebblefen::Scripts::Util {

class EnumUtil {};

}  // namespace Pebblefen::Scripts::Util
