#pragma once
// A news button (the settings popup's): shown once the news feed is unlocked, greyed until a
// feed has arrived in this run, and from then on white, opening the news window when tapped (at
// priority 1). Its owner calls Refresh when it shows it; the button refreshes itself when a feed
// arrives.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
class CoreSettings;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Ui {

class FeedView;
class NewsFeedState;

class FeedButtonView : public Engine::Component {
public:
    // The button's tint while no news has come.
    static constexpr Engine::Color DisabledTint{185 / 255.0f, 174 / 255.0f, 169 / 255.0f, 1};

    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    void Construct(Di::Optional<FeedView> feedView, Di::Optional<NewsFeedState> newsFeedState,
                   Di::Optional<CoreSettingsSave> coreSettings, std::shared_ptr<Di::SignalBus> signals);

    void Start() override;
    // Shows the button while the feed is unlocked and tints it by whether news has come.
    void Refresh();
    // The tap: opens the news window once a feed has arrived; before, it does nothing.
    void Tap();

    bool IsFeedEnabled() const;
    bool IsNewsAvailable() const;

private:
    std::shared_ptr<FeedView> feedView_;
    std::shared_ptr<NewsFeedState> newsFeedState_;
    std::shared_ptr<CoreSettingsSave> coreSettings_;
    Di::Subscription update_;
    bool heardUpdate_ = false;
};

}  // namespace Pebblefen::Ui
