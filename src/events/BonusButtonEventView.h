#pragma once
// The bonus-button event's view: the bonus ("+50%") and the time left, redrawn every second while
// the view shows; "0M 0S" once the end has passed. Its close button closes it (a tap on the
// overlay does not).
//
// Template fields: "EventTimeRemaining", "BonusText" (Text), "CloseButton" (Button).
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/data/ISaveData.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Events {

class BonusButtonEventView : public Ui::SignalView {
public:
    struct BonusButtonEventViewData {
        Framework::Data::SaveTime EndDate{};
        float Bonus = 0;
    };

    void Construct(std::shared_ptr<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::IntervalTimers> timers,
                   Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    // The bonus as a whole percentage: 0.5 is "50%".
    static std::string FormatBonus(float bonus);
    // The time left: "0M 0S" once the end has passed, else the formatter's duration.
    static std::string CountdownText(Framework::Data::SaveTime end, Framework::Data::SaveTime now,
                                     const Framework::Core::INumberFormatter* numberFormatter);
    // Redraws the time left.
    void UpdateCountdown();

    Engine::Ref<Engine::Text> EventTimeRemaining, BonusText;
    Engine::Ref<Engine::Button> CloseButton;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter_;
    Framework::Data::SaveTime endDate_{};
    std::uint64_t secondListener_ = 0;
};

}  // namespace Pebblefen::Events
