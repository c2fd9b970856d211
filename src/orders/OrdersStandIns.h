#pragma once
// The orders' stand-ins for features that are not built yet, each in a file of its own and bound
// by the orders' install in one place (OrdersInstall.cpp). The feature that comes deletes the
// file and its line here, and binds its own service under the port instead.
namespace Di {
class Container;
}  // namespace Di

namespace Pebblefen::Orders {

// None is bound today.

}  // namespace Pebblefen::Orders
