#pragma once
// What one state of a StateMachine does: each tick answers None to stay or the next state;
// OnEnabled and OnDisabled run when the state is entered and left.
#include "framework/core/OptionalEnum.h"

namespace Pebblefen::Framework::Core {

template <class TState>
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual OptionalEnum<TState> Tick() { return OptionalEnum<TState>::None(); }
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
};

}  // namespace Pebblefen::Framework::Core
