#pragma once
// Kept for scenes that still carry it; it does nothing at run time.
namespace Pebblefen::Framework::Core {

class AspectFinder {};

}  // namespace Pebblefen::Framework::Core
