#pragma once
// Kept as a home for path helpers; it has none yet.
namespace Pebblefen::Scripts::Util {

class PathUtil {};

}  // namespace Pebblefen::Scripts::Util
