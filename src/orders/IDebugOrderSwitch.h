#pragma once
// The debug switch that asks for one debug order after the next finished order (served from
// above the orders by the run's debug settings).
namespace Pebblefen::Orders {

class IDebugOrderSwitch {
public:
    virtual ~IDebugOrderSwitch() = default;
    // Whether the switch was on; it is off afterwards.
    virtual bool TakeDebugOrder() = 0;
};

}  // namespace Pebblefen::Orders
