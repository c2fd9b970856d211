#pragma once
// The guard at every engine callback site, apart from the log it writes to so that headers
// which only guard a call don't pull the log in.
#include <functional>
#include <string_view>

namespace Engine {

// Runs fn; an escaping exception is logged at the exception level with `where` and swallowed.
// Returns false when fn threw.
bool Guarded(std::string_view where, const std::function<void()>& fn);

}  // namespace Engine
