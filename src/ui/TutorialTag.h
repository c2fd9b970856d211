#pragma once
// Marks a scene object so that tutorials and hints find it by name: when the component is
// injected it announces its object under TagId (TaggedSignal), a new name announces the object
// again and drops the old name, and when the object is destroyed the name is dropped
// (UntaggedSignal). The tutorial's tag registry hears both; a scene without it (a feature's own
// test world, where neither signal is declared) keeps its tags to itself. A tag never injected
// never announces anything. Any view's template may carry one.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
}

namespace Pebblefen::Ui {

class TutorialTag : public Engine::Component {
public:
    struct TaggedSignal {
        std::string Tag;
        Engine::Ref<Engine::GameObject> Object;
    };
    // Without an object the name goes whatever holds it; with one, only while that object holds
    // it (a renamed tag drops its old name so, without taking it from a later owner).
    struct UntaggedSignal {
        std::string Tag;
        Engine::Ref<Engine::GameObject> Object;
    };

    std::string TagId;  // set in the scene

    // The injection: keeps the bus and announces a non-empty TagId.
    void Construct(std::shared_ptr<Di::SignalBus> signals);
    // Announces the object under the new name and drops the old one.
    void UpdateTag(const std::string& tag);
    void OnDestroy() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Ui
