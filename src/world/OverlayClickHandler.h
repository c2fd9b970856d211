#pragma once
// A tap on the dim overlay behind a popup that closes on such a tap hides the popup on top,
// unless the overlay came up no more than 0.75 s of game time (the fixed-step clock) before: a
// tap that was meant for what was there a moment ago closes nothing.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
class IViewDisplayManager;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::World {

class OverlayClickHandler final : public Di::IInitializable {
public:
    static constexpr double kGraceSeconds = 0.75;

    using Deps =
        Di::Deps<Di::SignalBus, Framework::Ui::IViewDisplayManager, Framework::Ui::ISharedOverlayView, Engine::Runtime>;
    OverlayClickHandler(std::shared_ptr<Di::SignalBus> signals,
                        std::shared_ptr<Framework::Ui::IViewDisplayManager> views,
                        std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay,
                        std::shared_ptr<Engine::Runtime> runtime);

    void Initialize() override;
    void ClickedOverlay();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::World
