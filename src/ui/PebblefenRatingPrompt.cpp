/*
 * Asks for a rating and, after a no, for feedback, as two chained question popups.
 * DisplayPromptView stores the action and starts a coroutine, which waits for quiet and fires the
 * first question; its buttons lead to RateApp or PromptFeedback, and those of the second question
 * to SendFeedback or NoFeedback. The coroutine may resume after this object is gone, so it carries
 * a weak pointer to routineAlive_ and checks it before it touches members.
 */
#include "ui/PebblefenRatingPrompt.h"

#include <utility>

#include "accounts/IReviewRequest.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/records/TaskState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/UrlEscape.h"
#include "platform/engine/UrlOpener.h"
#include "ui/IAreaCompletionCamera.h"
#include "ui/ISwitchLandCommand.h"

namespace Pebblefen::Ui {

using Framework::Ui::QuestionPopupView;

// Services handed to the base class are read back through base_ and rating_, so they have no
// members here. The camera and the land switch are optional and can be null, which each use has to
// test.
PebblefenRatingPrompt::PebblefenRatingPrompt(
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
    std::shared_ptr<Accounts::IUserPromptSettings> promptSettings,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewManager,
    std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Accounts::CoreSettingsSave> coreSettings,
    Di::Optional<Engine::SpriteLibrary> sprites, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Framework::Core::IPlayerSessionData> session,
    std::shared_ptr<Accounts::IReviewRequest> reviewRequest,
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<TaskStateSave> tasks,
    std::shared_ptr<Framework::Core::IAsyncProcessor> async, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Engine::IUrlOpener> urlOpener, Di::Optional<IAreaCompletionCamera> areaCamera,
    Di::Optional<ISwitchLandCommand> switchLand)
    : RatingUserPrompt({.serverSettings = std::move(serverSettings),
                        .promptSettings = std::move(promptSettings),
                        .viewManager = std::move(viewManager),
                        .texts = std::move(texts),
                        .coreSettings = std::move(coreSettings),
                        .sprites = sprites.Shared()},
                       {.time = std::move(time), .session = std::move(session)},
                       {.reviewRequest = std::move(reviewRequest), .analytics = std::move(analytics)}),
      signals_(std::move(signals)),
      gameData_(std::move(gameData)),
      tasks_(std::move(tasks)),
      async_(std::move(async)),
      scheduler_(std::move(scheduler)),
      urlOpener_(std::move(urlOpener)),
      areaCamera_(areaCamera.Shared()),
      switchLand_(switchLand.Shared()) {}

int PebblefenRatingPrompt::GetThresholdValue() { return static_cast<int>(tasks_->Data().CompletedTasksHash.size()); }

// A single look at the present state; the coroutine below waits for the same two conditions one
// after the other.
bool PebblefenRatingPrompt::IsCalm() const {
    if (areaCamera_ && areaCamera_->IsCameraActive()) return false;
    return !(switchLand_ && switchLand_->InTransition());
}

void PebblefenRatingPrompt::DisplayPromptView(const Accounts::UserPromptData& promptData,
                                              std::function<void()> okAction) {
    // Kept in a member because the player answers long after this call has returned. A later call
    // replaces it, also for a question still open.
    okAction_ = std::move(okAction);
    async_->StartCoroutine(DisplayPromptRoutine(promptData, routineAlive_));
}

// Both parameters are taken by value: the coroutine goes on after its caller has returned, when a
// reference to the caller's data could dangle.
Async::Task<void> PebblefenRatingPrompt::DisplayPromptRoutine(Accounts::UserPromptData promptData,
                                                              std::weak_ptr<char> alive) {
    // A local copy keeps the scheduler alive and reachable across the waits even if this object is
    // destroyed meanwhile.
    auto scheduler = scheduler_;
    // An expired pointer counts as idle and is tested first, so the wait ends without reading
    // areaCamera_ from a destroyed object. The travel test works the same way.
    auto cameraIdle = [this, alive] { return !alive.lock() || !areaCamera_ || !areaCamera_->IsCameraActive(); };
    co_await scheduler->WaitUntil(cameraIdle);
    auto travelIdle = [this, alive] { return !alive.lock() || !switchLand_ || !switchLand_->InTransition(); };
    co_await scheduler->WaitUntil(travelIdle);
    // Either wait may have ended only because the object is gone. The check is repeated after the
    // delay, since it can also go away during those seconds.
    if (!alive.lock()) co_return;
    co_await scheduler->Delay(CalmSeconds);
    if (!alive.lock()) co_return;
    // Comes before the question is fired, so the review has been initialized by the time a yes
    // runs the action.
    rating_.reviewRequest->Init();
    Engine::Log::Info("PebblefenRatingPrompt: DisplayPromptView");
    QuestionPopupView::ShowSignal question;
    question.Message = base_.texts->GetLocalString("RATING_PROMPT");
    question.YesButtonText = base_.texts->GetLocalString("RATING_YES");
    question.NoButtonText = base_.texts->GetLocalString("RATING_NO");
    question.Icon = Icon(promptData.icon);
    question.YesCallback = Guarded([this] { RateApp(); });
    question.NoCallback = Guarded([this] { PromptFeedback(); });
    question.NoButtonState = QuestionPopupView::NegativeState;
    question.Priority = LowestPriority;
    signals_->Fire(question);
    // Sent once the question is handed over, which can be before the player sees it, as it queues
    // behind other views.
    if (rating_.analytics) rating_.analytics->SendEvent("RatingPrompt", {});
}

void PebblefenRatingPrompt::RateApp() {
    if (rating_.analytics) rating_.analytics->SendEvent("RateApp", {});
    // Calling an empty std::function throws, and the action is empty until DisplayPromptView has
    // stored one.
    if (okAction_) okAction_();
}

void PebblefenRatingPrompt::PromptFeedback() {
    QuestionPopupView::ShowSignal question;
    question.Message = FeedbackMessage;
    question.YesButtonText = "FEEDBACK";
    question.NoButtonText = "NO THANKS";
    question.YesButtonState = QuestionPopupView::PositiveState;
    question.NoButtonState = QuestionPopupView::PositiveState;
    question.Icon = Icon(gameData_->AppUpdateIcon);
    question.YesCallback = Guarded([this] { SendFeedback(); });
    question.NoCallback = Guarded([this] { NoFeedback(); });
    question.Priority = LowestPriority;
    signals_->Fire(question);
    if (rating_.analytics) rating_.analytics->SendEvent("FeedbackPrompt", {});
}

// Subject and body are escaped because they hold spaces and line breaks, which may not stand raw
// in a link. The address goes in as given.
std::string PebblefenRatingPrompt::FeedbackMailLink(const std::string& address) {
    return "mailto:" + address + "?subject=" + Engine::EscapeUrl(FeedbackSubject) +
           "&body=" + Engine::EscapeUrl(FeedbackBody);
}

void PebblefenRatingPrompt::SendFeedback() {
    const std::string address = base_.serverSettings->GetValueOrDefault(SupportAddressSetting);
    if (address.empty())
        Engine::Log::Error("PebblefenRatingPrompt: the setting SupportEmailAddress is empty; no mail opened");
    else if (!urlOpener_->Open(FeedbackMailLink(address)))
        Engine::Log::Warning("PebblefenRatingPrompt: the feedback mail could not be opened");
    // Counts the player's choice and not the mail: it is sent too when the address is empty or the
    // link did not open.
    if (rating_.analytics) rating_.analytics->SendEvent("FeedbackYes", {});
}

void PebblefenRatingPrompt::NoFeedback() {
    if (rating_.analytics) rating_.analytics->SendEvent("FeedbackNo", {});
    Engine::Log::Info("No feedback!");
}

}  // namespace Pebblefen::Ui
