#pragma once
// The HUD's "News" tab: when newer news arrives (FeedController::NewsUpdateSignal) a visible tab
// on the right shows the game data's AppUpdateIcon with the NotificationIcon on white and the
// newest entry's day ("Dec 20"); tapping it opens the news window and removes the tab.
#include <memory>
#include <string>

#include "framework/data/ISaveData.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
class CoreSettings;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Ui {
class FeedController;
class TabManager;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Hud {

class NewsNotification final : public Di::IInitializable {
public:
    static constexpr const char* TabId = "News";

    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using Deps = Di::Deps<Di::SignalBus, Ui::TabManager, Data::GameData, CoreSettingsSave, Ui::FeedController>;
    NewsNotification(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::TabManager> tabManager,
                     std::shared_ptr<Data::GameData> gameData, std::shared_ptr<CoreSettingsSave> coreSettings,
                     std::shared_ptr<Ui::FeedController> feedController);

    void Initialize() override;
    void ShowNewsTab();
    // Opens the news window and removes the tab.
    void DismissNews();

    // "Dec 20": abbreviated month, two-digit day.
    static std::string TabLabel(Framework::Data::SaveTime date);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Ui::TabManager> tabManager_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<CoreSettingsSave> coreSettings_;
    std::shared_ptr<Ui::FeedController> feedController_;
    Di::Subscription update_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Hud
