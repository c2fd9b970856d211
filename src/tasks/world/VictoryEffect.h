#pragma once
// The victory banner of a completed area or island: rays, a ribbon and the place's name over the
// world, shown by the celebration between its camera move and its rewards popup.
//
//   victory.Begin();                  // a banner starts
//   victory.ShowText("Café Patio");   // and comes up with the place's name
//   victory.Clear();                  // gone again
//
// It drives the "VictoryEffectView" window through the view signals; without a signal bus it
// only logs.
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tasks {

class VictoryEffect {
public:
    using Deps = Di::Deps<Di::Optional<Di::SignalBus>>;
    explicit VictoryEffect(Di::Optional<Di::SignalBus> signals = {});

    void Begin();
    void ShowText(const std::string& text);
    void Clear();

    bool IsShowing() const { return showing_; }
    const std::string& ShownText() const { return text_; }

private:
    void Fire();

    Di::Optional<Di::SignalBus> signals_;
    bool showing_ = false;
    std::string text_;
};

}  // namespace Pebblefen::Tasks
