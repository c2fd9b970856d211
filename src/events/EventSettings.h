/*
 * Puts six typed getters in front of the shared server settings, so that event code depends on
 * IEventSettings and not on key strings or on the settings service itself.
 */
#pragma once
// The event features' settings read from the game's remote settings.
#include <memory>

#include "events/IEventSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Events {

class EventSettings final : public IEventSettings {
public:
    using Interfaces = Di::Interfaces<IEventSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    // The getters dereference this pointer without a check, so it must not be null.
    explicit EventSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    std::string BonusButtonEventTrigger() override;
    float BonusButtonEventPercentage() override;
    bool IsGrandOpeningEnabled() override;
    std::string GrandOpeningTaskTrigger() override;
    bool GrandOpeningExclusiveEvents() override;
    bool GrandOpeningWindDownHorizon() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Events
