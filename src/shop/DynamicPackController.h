#pragma once
// The controller of the home-screen slots' pack offers, as far as it is written: the request to
// pick the slots' offers again now. The controller itself comes with the slots' screen.
namespace Pebblefen::Shop {

class DynamicPackController {
public:
    struct RefreshSignal {};
};

}  // namespace Pebblefen::Shop
