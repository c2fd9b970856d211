/*
 * Links a button press to an identified signal: Awake hooks the click to Fire, and Fire sends
 * through the bus stored by Construct, so injection has to come before the first press.
 */
#include "ui/SignalBehaviour.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/ui/Button.h"
#include "ui/UserInterfaceSignal.h"

namespace Pebblefen::Ui {

void SignalBehaviour::Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }

void SignalBehaviour::Awake() {
    // An object without a button is allowed; Fire then has to be called directly.
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { Fire(); }, Lifetime());
}

void SignalBehaviour::Fire() {
    if (!signals_) {
        Engine::Log::Error("SignalBehaviour " + CommandName + " was never injected; nothing fired");
        return;
    }
    signals_->FireId(CommandName, UserInterfaceSignal{});
}

PF_INJECTABLE_COMPONENT(SignalBehaviour, "SignalBehaviour", .Field("CommandName", &SignalBehaviour::CommandName));

}  // namespace Pebblefen::Ui
