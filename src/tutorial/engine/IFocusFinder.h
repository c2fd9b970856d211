#pragma once
// A thing the task camera can focus, looked up when it is needed; null when there is none.
namespace Pebblefen::Tasks {
class IFocusTarget;
}

namespace Pebblefen::Tutorial {

class IFocusFinder {
public:
    virtual ~IFocusFinder() = default;
    virtual Tasks::IFocusTarget* GetFocus() = 0;
};

}  // namespace Pebblefen::Tutorial
