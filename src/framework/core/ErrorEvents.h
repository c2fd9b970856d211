#pragma once
// A hub through which the save layer announces failed saves: after a write attempt failed, the
// save manager's next tick calls OnSaveException with that failure when something is set here.
// One per container level (app-wide and global).
#include <exception>
#include <functional>

namespace Pebblefen::Framework::Core {

class ErrorEvents {
public:
    std::function<void(const std::exception&)> OnSaveException;
};

}  // namespace Pebblefen::Framework::Core
