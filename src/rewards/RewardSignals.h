#pragma once
// Messages the granters send to the board effects, which come with later work: a currency
// particle flying to the balance bar, an object flying to its place. They are defined here,
// under the names the effects give them on the bus.
#include <functional>

#include "data/ConsumeData.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Rewards {

// Flies a currency particle to its counter on the balance bar; OnComplete runs on arrival.
struct SendCurrencySignal {
    ConsumeData::ConsumeType Type = ConsumeData::ConsumeType::Gold;
    Engine::GameObject* Item = nullptr;  // the particle; none when the flight has no object of its own
    std::function<void()> OnComplete;
};

// Flies a board object to its place; OnComplete runs on arrival.
struct SendObjectSignal {
    Engine::GameObject* Item = nullptr;
    std::function<void()> OnComplete;
};

}  // namespace Pebblefen::Rewards
