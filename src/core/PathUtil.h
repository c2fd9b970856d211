#pragma once
// Kept as a home for path helpers; it has none yet.
namespace Pebblefen::Core {

class PathUtil {};

}  // namespace Pebblefen::Core
