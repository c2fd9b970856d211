/*
 * Mirrors the controller's active survey as one HUD tab. The active event registers the tab under
 * the survey's id, the one-second tick refreshes its countdown, a tap hands the survey to the
 * window, and the inactive event removes the tab. All of these steps share the remembered survey,
 * and while it is empty the tick and the inactive event do nothing.
 */
#include "hud/survey/SurveyTab.h"

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/IntervalTimers.h"
#include "hud/survey/SurveyData.h"
#include "hud/survey/SurveyView.h"
#include "platform/base/Log.h"
#include "ui/TabManager.h"

namespace Pebblefen::Hud {

SurveyTab::SurveyTab(std::shared_ptr<Ui::TabManager> tabManager, std::shared_ptr<SurveyController> controller,
                     std::shared_ptr<SurveyView> view, std::shared_ptr<SurveyController::SurveyRecord> saveData,
                     std::shared_ptr<Framework::Core::IntervalTimers> timers,
                     std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics)
    : tabManager_(std::move(tabManager)),
      controller_(std::move(controller)),
      view_(std::move(view)),
      saveData_(std::move(saveData)),
      timers_(std::move(timers)),
      analytics_(std::move(analytics)) {}

SurveyTab::~SurveyTab() { Dispose(); }

void SurveyTab::Initialize() {
    activeListener_ = controller_->OnSurveyActive.Add([this](const SurveyController::Survey& s) { OnSurveyActive(s); });
    inactiveListener_ =
        controller_->OnSurveyInactive.Add([this](const SurveyController::Survey& s) { OnSurveyInactive(s); });
    // The tick stays subscribed for as long as this object is initialized, with or without a
    // survey; UpdateTimeRemaining returns early when there is none.
    tickListener_ = timers_->AddOnOneSecond([this] { UpdateTimeRemaining(); });
}

void SurveyTab::Dispose() {
    // Ids are zeroed as they are removed, so Dispose can run again from the destructor without
    // removing anything twice.
    if (activeListener_) controller_->OnSurveyActive.Remove(std::exchange(activeListener_, 0));
    if (inactiveListener_) controller_->OnSurveyInactive.Remove(std::exchange(inactiveListener_, 0));
    if (tickListener_) timers_->RemoveOnOneSecond(std::exchange(tickListener_, 0));
}

void SurveyTab::OnSurveyActive(const SurveyController::Survey& data) {
    if (!data) return;
    // The first survey keeps the tab until it goes inactive. The same id reported again is dropped
    // silently, which avoids a second tab and a second click handler; a different id is also
    // dropped, but logged.
    if (surveyData_) {
        if (surveyData_->SurveyId != data->SurveyId) Engine::Log::Error("More then one survey active");
        return;
    }
    surveyData_ = data;
    // The registry keeps a listed tab's icon as its secondary one until a feature shows it.
    const Ui::TabManager::TabItem* registry = tabManager_->Find(RegistryTabId);
    // The tab's id is the survey's id, and the sprite, click handler and countdown below all
    // address it that way, so registration comes first. Without a registry entry the tab starts
    // with an empty icon name.
    tabManager_->RegisterTab(data->SurveyId, registry ? registry->SecondaryIcon : std::string(), true,
                             Ui::TabManager::TabSide::Right);
    tabManager_->SetTabSprite(data->SurveyId, controller_->GetImage(data->IconImageUrl));
    // The tab manager holds the handler and may outlive this object, so the handler checks the
    // token before it touches `this`. It also keeps its own survey handle and does not depend on
    // surveyData_ at the time of the tap.
    std::weak_ptr<int> alive = alive_;
    SurveyController::Survey clicked = data;
    tabManager_->AddClickHandler(data->SurveyId, [this, alive, clicked] {
        if (!alive.expired()) ClickTab(clicked);
    });
    // Fills in the time at once; otherwise the new tab would have none until the next tick.
    UpdateTimeRemaining();
}

void SurveyTab::UpdateTimeRemaining() {
    if (!surveyData_) return;
    // Worked out afresh from the saved start date and the current time, not counted down from the
    // last value, so late or skipped ticks cause no drift.
    const auto left =
        SurveyController::TimeRemaining(*surveyData_, saveData_->Data().SurveyStartDate, controller_->Now());
    tabManager_->SetTimeRemaining(surveyData_->SurveyId, std::chrono::duration_cast<Framework::Core::TimeSpan>(left));
}

void SurveyTab::ClickTab(const SurveyController::Survey& data) {
    if (!data) return;
    analytics_->SendEvent(Framework::Core::ToString(Framework::Core::DesignEvent::SurveyClicked),
                          {{"Reason", data->SurveyId}});
    view_->StartSurvey(data);
}

void SurveyTab::OnSurveyInactive(const SurveyController::Survey&) {
    // The argument is ignored: the tab removed is the remembered one. Its id is read before the
    // reset, and only the reset lets a later survey take the tab.
    if (!surveyData_) return;
    tabManager_->RemoveTab(surveyData_->SurveyId);
    surveyData_.reset();
}

}  // namespace Pebblefen::Hud
