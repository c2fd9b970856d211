#pragma once
// One entry of the debug menu: its button label (read again after every tap, so a switch shows
// its state) and what a tap does.
#include <string>

namespace Pebblefen::Debug {

class IDebugMenuItem {
public:
    virtual ~IDebugMenuItem() = default;
    virtual std::string Name() const = 0;
    virtual void Invoke() = 0;
};

}  // namespace Pebblefen::Debug
