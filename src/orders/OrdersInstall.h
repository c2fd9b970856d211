#pragma once
// The orders subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in OrdersInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Orders {

// The global container's records of the orders and the dynamic order slots, bound where the
// save managers are.
void InstallGlobalRecords(Di::Container& c);

}  // namespace Pebblefen::Orders
