#pragma once
// Errors of the container and the signal bus. Both are programming or content errors found
// at start-up; their messages name both sides:
//   "OrderService needs IRewardGranter: not bound in GameStart"
//   "cycle: A -> B -> A (in GameStart)"
//   "Signal TileUpdateSignal is not declared in GameStart (subscribed by TaskList)"
#include <stdexcept>
#include <string>

namespace Di {

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SignalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Di
