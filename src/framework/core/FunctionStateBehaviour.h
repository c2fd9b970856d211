#pragma once
// A state behaviour made of three functions, each of which may be left out: without a tick
// function the state never leaves by itself.
#include <functional>
#include <utility>

#include "framework/core/StateBehaviour.h"

namespace Pebblefen::Framework::Core {

template <class TState>
class FunctionStateBehaviour final : public StateBehaviour<TState> {
public:
    using TickFunc = std::function<OptionalEnum<TState>()>;
    using Action = std::function<void()>;

    FunctionStateBehaviour(TickFunc tickFunc, Action onEnabledFunc, Action onDisabledFunc)
        : _tickFunc(std::move(tickFunc)),
          _onEnabledFunc(std::move(onEnabledFunc)),
          _onDisabledFunc(std::move(onDisabledFunc)) {}

    OptionalEnum<TState> Tick() override { return _tickFunc ? _tickFunc() : OptionalEnum<TState>::None(); }
    void OnEnabled() override {
        if (_onEnabledFunc) _onEnabledFunc();
    }
    void OnDisabled() override {
        if (_onDisabledFunc) _onDisabledFunc();
    }

private:
    TickFunc _tickFunc;
    Action _onEnabledFunc;
    Action _onDisabledFunc;
};

}  // namespace Pebblefen::Framework::Core
