#pragma once
// The developer switch under which an island is tried out without tutorials: while it is on,
// the runner never starts. The debug settings serve it (src/debug); unbound, it is off.
namespace Pebblefen::Tutorial {

class IIslandTestingSwitch {
public:
    virtual ~IIslandTestingSwitch() = default;
    virtual bool IsTestingIsland() const = 0;
};

}  // namespace Pebblefen::Tutorial
