#pragma once
// Fires the identified UserInterfaceSignal named by CommandName, with no data: from a button on
// the same object when it is pressed, or from Fire.
//
// Template fields: "CommandName".
#include <memory>
#include <string>

#include "platform/di/SignalBus.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class SignalBehaviour final : public Engine::Component {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals);
    void Awake() override;
    void Fire();

    std::string CommandName;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Ui
