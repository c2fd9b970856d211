#pragma once
// The bar that follows the decoration in hand (template "pnlDecorationEditor"): Confirm builds it
// where it stands, Cancel takes it away, Rotate turns it. One on the UI canvas for the whole game
// (hidden until the Add mode shows it).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
}

namespace Pebblefen::World {

class DecorationEditorPanel : public Engine::Component {
public:
    static constexpr const char* Template = "Templates/pnlDecorationEditor";

    Engine::Ref<Engine::Button> Confirm, Cancel, Rotate;

    void Construct(std::shared_ptr<Di::SignalBus> signals);
    void Start() override;

    void Build();
    void CancelDecoration();
    void RotateDecoration();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    bool wired_ = false;
};

}  // namespace Pebblefen::World
