#pragma once
// The game's privacy consent panel: the framework's panel that also reports to analytics, with
// the event "PrivacyPolicy" and "Action" "View" when it shows for missing consent and "Accept"
// when the player accepts. The preload container binds the one in its scene hierarchy.
#include <memory>

#include "framework/ui/PrivacyPolicyView.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Ui {

class PrivacyPolicyNewView final : public Framework::Ui::PrivacyPolicyView {
public:
    void Construct(std::shared_ptr<CoreSettingsSave> coreSettingsSave,
                   std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                   std::shared_ptr<Engine::IUrlOpener> urlOpener,
                   Di::Optional<Framework::Core::IAnalyticsProvider> analyticsProvider);

protected:
    void OnConsentMissing() override;
    void OnConsentGiven() override;

private:
    void Report(const char* action);

    Di::Optional<Framework::Core::IAnalyticsProvider> analyticsProvider_;
};

}  // namespace Pebblefen::Ui
