#pragma once
// A small finite-state machine over an enumeration. The owner ticks it once a frame; the
// current state's behaviour answers None to stay or the next state, and the machine leaves the
// old state, enters the new one and ticks that in the same frame, until an answer is None:
//
//   Walk.Tick -> Idle   =>   Walk.OnDisabled, Idle.OnEnabled, Idle.Tick -> None   (one frame)
//
// It starts in the default state without entering it; the first Tick enters it. Dispose leaves
// the current state. Every state that can become current must be registered before the first
// tick: ticking or disposing in an unregistered state throws std::out_of_range naming it.
// Behaviours must stop answering states at some point (two states that always answer each
// other would keep Tick from returning).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/FunctionStateBehaviour.h"
#include "framework/core/StateBehaviour.h"

namespace Pebblefen::Framework::Core {

template <class TState>
class StateMachine {
public:
    explicit StateMachine(TState defaultState) : _currentState(defaultState) {}

    // A second registration of a state replaces the first.
    void RegisterStateBehaviour(TState stateType, std::shared_ptr<StateBehaviour<TState>> stateBehaviour) {
        _stateDictionary[stateType] = std::move(stateBehaviour);
    }

    void Tick() {
        if (_isFirstFrame) {
            Behaviour(_currentState).OnEnabled();
            _isFirstFrame = false;
        }
        while (true) {
            const OptionalEnum<TState> next = Behaviour(_currentState).Tick();
            if (!next.HasValue) return;
            auto& target = Behaviour(next.Value);  // an unregistered target fails before the current state is left
            Behaviour(_currentState).OnDisabled();
            _currentState = next.Value;
            target.OnEnabled();
        }
    }

    void Dispose() { Behaviour(_currentState).OnDisabled(); }

    TState CurrentState() const { return _currentState; }

private:
    StateBehaviour<TState>& Behaviour(TState state) const {
        auto it = _stateDictionary.find(state);
        if (it == _stateDictionary.end() || !it->second)
            throw std::out_of_range(
                "No behaviour registered for state " +
                std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<TState>>(state))));
        return *it->second;
    }

    std::map<TState, std::shared_ptr<StateBehaviour<TState>>> _stateDictionary;
    TState _currentState;
    bool _isFirstFrame = true;
};

namespace StateMachineExtension {

// Registers three functions, each of which may be left out, as the behaviour of a state.
template <class TState>
void RegisterStateBehaviour(StateMachine<TState>& stateMachine, TState stateType,
                            typename FunctionStateBehaviour<TState>::TickFunc tickFunc = {},
                            typename FunctionStateBehaviour<TState>::Action onEnabledFunc = {},
                            typename FunctionStateBehaviour<TState>::Action onDisabledFunc = {}) {
    stateMachine.RegisterStateBehaviour(
        stateType, std::make_shared<FunctionStateBehaviour<TState>>(std::move(tickFunc), std::move(onEnabledFunc),
                                                                    std::move(onDisabledFunc)));
}

}  // namespace StateMachineExtension

}  // namespace Pebblefen::Framework::Core
