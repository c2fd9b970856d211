#pragma once
// The card-pack event's window: what the event is about and the time it has left, counted down
// every second while the window shows ("0M 0S" once it has ended). One object of the
// user-interface scene.
//
// Template ("Templates/Views/CardPackEventView"): "Title", "Description" (rich texts),
// "EventTimeRemaining" (text), "CloseButton".
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Collections {

class CardPackEventView final : public Ui::SignalView {
public:
    struct CardPackEventViewData {
        std::string Title, Description;
        Engine::UtcTime EndDate{};
    };

    void Construct(Di::Optional<Framework::Core::IntervalTimers> timers,
                   Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::INumberFormatter> formatter,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    Engine::Ref<Engine::Text> Title, Description, EventTimeRemaining;
    Engine::Ref<Engine::GameObject> CloseButton;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateTime();
    bool IsTicking() const { return ticking_; }

protected:
    // Takes the texts and the end; the count-down runs from now until the window is disabled
    // (one tick however often the data is set).
    void SetData(const std::any& data) override;

private:
    void StopTicking();

    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    Di::Optional<Framework::Core::INumberFormatter> formatter_;
    Engine::UtcTime end_{};
    std::uint64_t tick_ = 0;
    bool ticking_ = false;
};

}  // namespace Pebblefen::Collections
