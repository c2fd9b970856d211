/*
 * Puts up a side tab when the feed reports an update and takes it down again when the tab is
 * tapped. The tab manager holds the tab and its click handler; this class keeps only the
 * subscription and a lifetime token that both callbacks are tied to.
 */
#include "hud/NewsNotification.h"

#include "data/GameData.h"
#include "framework/data/CoreSettings.h"
#include "platform/di/SignalBus.h"
#include "ui/FeedController.h"
#include "ui/FeedView.h"
#include "ui/TabManager.h"

namespace Pebblefen::Hud {

NewsNotification::NewsNotification(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::TabManager> tabManager,
                                   std::shared_ptr<Data::GameData> gameData,
                                   std::shared_ptr<CoreSettingsSave> coreSettings,
                                   std::shared_ptr<Ui::FeedController> feedController)
    : signals_(std::move(signals)),
      tabManager_(std::move(tabManager)),
      gameData_(std::move(gameData)),
      coreSettings_(std::move(coreSettings)),
      feedController_(std::move(feedController)) {}

void NewsNotification::Initialize() {
    update_ = signals_->Subscribe<Ui::FeedController::NewsUpdateSignal>([this] { ShowNewsTab(); },
                                                                        std::weak_ptr<void>(alive_));
}

std::string NewsNotification::TabLabel(Framework::Data::SaveTime date) {
    const std::string line = Ui::FeedView::DateLine(date);  // "Dec 20 2026"
    // Cuts the year off at the last space; a line without a space would come back whole.
    return line.substr(0, line.rfind(' '));
}

void NewsNotification::ShowNewsTab() {
    // Registered first, because the calls after it find the tab by its id.
    tabManager_->RegisterTab(TabId, gameData_->AppUpdateIcon, true, Ui::TabManager::TabSide::Right);
    tabManager_->SetSecondaryImage(TabId, gameData_->NotificationIcon, Engine::Color::White());
    // The click handler may outlive this object, so it checks the token before it touches this.
    std::weak_ptr<int> alive = alive_;
    tabManager_->AddClickHandler(TabId, [this, alive] {
        if (!alive.expired()) DismissNews();
    });
    tabManager_->SetLabel(TabId, TabLabel(coreSettings_->Data().LatestFeedEntry));
}

void NewsNotification::DismissNews() {
    feedController_->Show();
    tabManager_->RemoveTab(TabId);
}

}  // namespace Pebblefen::Hud
