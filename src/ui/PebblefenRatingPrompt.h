#pragma once
// The game's rating prompt. Its progress is the number of tasks the player has completed. When
// it is due it waits for a calm moment (the area-completion camera idle, no island travel under
// way, then 3 seconds of game time), prepares the store's review and asks "RATING_PROMPT" behind
// every other queued view. Yes ("RATING_YES") sends RateApp and runs the framework's action (the
// review, the prompt marked done). No ("RATING_NO") asks for feedback instead: its yes opens a
// mail to the support address (the setting "SupportEmailAddress") through the URL opener, its no
// only logs. Declining leaves the prompt not done, so a later session may ask again.
//
// Game events: RatingPrompt, RateApp, FeedbackPrompt, FeedbackYes, FeedbackNo.
#include <functional>
#include <memory>
#include <string>

#include "accounts/RatingUserPrompt.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class IUrlOpener;
class SpriteLibrary;
}  // namespace Engine
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class IAsyncProcessor;
class ICoreServerSettings;
class IPlayerSessionData;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::Data {
class GameData;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Accounts {
class IReviewRequest;
}

namespace Pebblefen::Ui {

class IAreaCompletionCamera;
class ISwitchLandCommand;

class PebblefenRatingPrompt final : public Accounts::RatingUserPrompt {
public:
    static constexpr double CalmSeconds = 3.0;
    static constexpr int LowestPriority = -2147483647 - 1;
    static constexpr const char* FeedbackMessage =
        "Your feedback is important to us!\nPlease tell us how we can improve.";
    static constexpr const char* FeedbackSubject = "Glimmercup Cafe Feedback";
    static constexpr const char* FeedbackBody = "Please tell us how we can improve Glimmercup Cafe!\n\n";
    static constexpr const char* SupportAddressSetting = "SupportEmailAddress";

    using TaskStateSave = Framework::Data::ISaveManager<Data::TaskState>;
    using Interfaces = Di::Interfaces<Accounts::IUserPromptAction>;
    using Deps =
        Di::Deps<Framework::Core::ICoreServerSettings, Accounts::IUserPromptSettings,
                 Framework::Ui::IViewDisplayManager, Core::ILocalizedTextProvider, Accounts::CoreSettingsSave,
                 Di::Optional<Engine::SpriteLibrary>, Framework::Core::ITimeProvider,
                 Framework::Core::IPlayerSessionData, Accounts::IReviewRequest, Framework::Core::IAnalyticsProvider,
                 Di::SignalBus, Data::GameData, TaskStateSave, Framework::Core::IAsyncProcessor, Async::Scheduler,
                 Engine::IUrlOpener, Di::Optional<IAreaCompletionCamera>, Di::Optional<ISwitchLandCommand>>;
    PebblefenRatingPrompt(std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                          std::shared_ptr<Accounts::IUserPromptSettings> promptSettings,
                          std::shared_ptr<Framework::Ui::IViewDisplayManager> viewManager,
                          std::shared_ptr<Core::ILocalizedTextProvider> texts,
                          std::shared_ptr<Accounts::CoreSettingsSave> coreSettings,
                          Di::Optional<Engine::SpriteLibrary> sprites,
                          std::shared_ptr<Framework::Core::ITimeProvider> time,
                          std::shared_ptr<Framework::Core::IPlayerSessionData> session,
                          std::shared_ptr<Accounts::IReviewRequest> reviewRequest,
                          std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                          std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                          std::shared_ptr<TaskStateSave> tasks, std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                          std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::IUrlOpener> urlOpener,
                          Di::Optional<IAreaCompletionCamera> areaCamera = {},
                          Di::Optional<ISwitchLandCommand> switchLand = {});

    Framework::Core::UserPromptType PromptType() const override { return Framework::Core::UserPromptType::Rating; }
    int GetThresholdValue() override;
    void DisplayPromptView(const Accounts::UserPromptData& promptData, std::function<void()> okAction) override;

    void RateApp();
    void PromptFeedback();
    void SendFeedback();
    void NoFeedback();

    // The feedback mail's link.
    static std::string FeedbackMailLink(const std::string& address);
    // Whether the island is calm: no area-completion sequence and no travel (absent ones count
    // as idle).
    bool IsCalm() const;

private:
    Async::Task<void> DisplayPromptRoutine(Accounts::UserPromptData promptData, std::weak_ptr<char> alive);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<TaskStateSave> tasks_;
    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
    std::shared_ptr<IAreaCompletionCamera> areaCamera_;
    std::shared_ptr<ISwitchLandCommand> switchLand_;
    std::function<void()> okAction_;
    std::shared_ptr<char> routineAlive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Ui
