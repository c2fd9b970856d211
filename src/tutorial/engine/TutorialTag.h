#pragma once
// Marks a scene object so that tutorials and hints find it by name: when the component is
// injected it registers its object under TagId with the tag registry, and when the object is
// destroyed it unregisters. A tag never injected never registers.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tutorial {

class TutorialTag : public Engine::Component {
public:
    std::string TagId;  // set in the scene

    // The injection: keeps the bus and registers a non-empty TagId.
    void Construct(std::shared_ptr<Di::SignalBus> signals);
    // Registers the object under the new name and drops the old one.
    void UpdateTag(const std::string& tag);
    void OnDestroy() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Tutorial
