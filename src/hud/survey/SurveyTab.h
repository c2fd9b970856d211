#pragma once
// The HUD's side tab of the active survey: on the right, with the survey's downloaded icon over
// the tab registry's "Survey" icon and the time left, counted down every second (negative once
// the time is up). Tapping it sends "SurveyClicked" and opens the survey window on its intro.
// One survey at a time: another reported active is logged ("More then one survey active") and
// changes nothing; the tab goes when its survey is over.
#include <memory>
#include <string>

#include "framework/data/ISaveManager.h"
#include "hud/survey/SurveyController.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Ui {
class TabManager;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Hud {

class SurveyView;

class SurveyTab final : public Di::IInitializable, public Di::IDisposable {
public:
    // The tab registry's entry whose icon stands for a survey without its own picture.
    static constexpr const char* RegistryTabId = "Survey";

    using Deps = Di::Deps<Ui::TabManager, SurveyController, SurveyView, SurveyController::SurveyRecord,
                          Framework::Core::IntervalTimers, Framework::Core::IAnalyticsProvider>;
    SurveyTab(std::shared_ptr<Ui::TabManager> tabManager, std::shared_ptr<SurveyController> controller,
              std::shared_ptr<SurveyView> view, std::shared_ptr<SurveyController::SurveyRecord> saveData,
              std::shared_ptr<Framework::Core::IntervalTimers> timers,
              std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics);
    ~SurveyTab() override;

    // Subscribes to the engine's active and inactive events and to the one-second tick.
    void Initialize() override;
    void Dispose() override;

    void OnSurveyActive(const SurveyController::Survey& data);
    void OnSurveyInactive(const SurveyController::Survey& data);
    void ClickTab(const SurveyController::Survey& data);
    void UpdateTimeRemaining();

    const SurveyController::Survey& Current() const { return surveyData_; }

private:
    std::shared_ptr<Ui::TabManager> tabManager_;
    std::shared_ptr<SurveyController> controller_;
    std::shared_ptr<SurveyView> view_;
    std::shared_ptr<SurveyController::SurveyRecord> saveData_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    SurveyController::Survey surveyData_;
    std::uint64_t activeListener_ = 0, inactiveListener_ = 0, tickListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Hud
