#pragma once
// Kept for scenes that still carry it; it does nothing at run time.
namespace Tesk::Core::Util {

class AspectFinder {};

}  // namespace Tesk::Core::Util
