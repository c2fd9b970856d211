#pragma once
// Messages of the reward effects: a currency particle or an object flying to its place (the
// board effects fly them, MergeGridVfx), and the balance bar moving above the reward popups
// while their items land.
#include <functional>
#include <string>

#include "data/ConsumeData.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Rewards {

// Flies a currency particle to its counter on the balance bar (or to the event button that
// counts it); OnComplete runs on arrival.
struct SendCurrencySignal {
    Data::ConsumeData::ConsumeType Type = Data::ConsumeData::ConsumeType::Gold;
    Engine::GameObject* Item = nullptr;  // the particle; none: nothing flies and OnComplete runs at once
    std::function<void()> OnComplete;
    float Duration = 1;
};

// Flies an object to the board's reward queue; OnComplete runs on arrival.
struct SendObjectSignal {
    Engine::GameObject* Item = nullptr;  // none: nothing flies and OnComplete runs at once
    std::function<void()> OnComplete;
    float Duration = 1;
};

// The balance bar and the bottom bar's buttons draw on this sorting layer: "Popups" while a
// reward popup lands its items (so they show above the popup's dimming), "UI" afterwards.
struct CurrencyVisibilitySignal {
    std::string Layer;
};

}  // namespace Pebblefen::Rewards
