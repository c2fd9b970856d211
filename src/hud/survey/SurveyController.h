#pragma once
// The survey engine: downloads the survey document from the cloud store, picks the one survey
// the player may take, keeps it active for its hours, records how it ended in the survey record,
// reports every step to analytics, and caches the survey images under "surveyCache".
//
// A refresh (at start, on resume, forced on each level-up of the player through RefreshNow) stops within a
// minute of the last one, and within SurveyCooldownHours of the last end; otherwise it downloads
// the document, finishes every survey, fetches their images and sorts the surveys by priority,
// keeping those whose requirements are met, that are active or were never shown, that have a
// kept question or a redirect, and that are in the game's language. With no survey active the
// first one not completed starts: OnSurveyStarted asks the survey window to queue it behind every
// other view. An active survey missing from a document that was read ends; the timer ends one
// whose hours are over within a second.
//
// Reward links of the outside survey ("...?token=<hex>") are read from the core settings' links.
// A token for this player (SurveyToken) raises OnSurveyReward for TwelveTraitsSurveyId; the link
// stays New, owed, until the game has paid (RewardSettled), and is then Processed. A token for
// another player, or for an outside survey already completed, is Processed without pay; one that
// cannot be decoded is Error. A link without a token belongs to someone else and stays New.
//
// Collecting an in-game survey raises OnSurveyCollected, on which the game pays, before the
// survey is recorded completed: a survey paid and then interrupted is paid again at most under
// the same claim, never twice.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/DesignEvent.h"
#include "framework/core/EventHandlers.h"
#include "framework/data/ISaveData.h"
#include "framework/data/ISaveManager.h"
#include "hud/survey/JsonSurveyData.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IClock;
class IRandomSource;
class Preferences;
class Sprite;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class IApplicationLifecycle;
class ICloudStore;
class ICoreServerSettings;
class IExceptionHandler;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CoreSettings;
class IFileIO;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class LocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Accounts {
class IDynamicLinkProvider;
class DeepLinkSubscription;
}  // namespace Pebblefen::Accounts

namespace Pebblefen::Hud {

class IRequirementsAnalyzer;
class SurveyData;

class SurveyController final : public Di::IInitializable, public Di::IDisposable {
public:
    using Survey = std::shared_ptr<JsonSurveyData>;
    using SurveyRecord = Framework::Data::ISaveManager<SurveyData>;
    using CoreSettingsRecord = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using SaveTime = Framework::Data::SaveTime;

    static constexpr const char* CacheFolder = "surveyCache";
    static constexpr std::size_t MaxDocumentBytes = 1024 * 1024;
    static constexpr std::size_t MaxImageBytes = 4 * 1024 * 1024;
    static constexpr int MaxImageSide = 2048;
    static constexpr const char* NumQuestionsToken = JsonSurveyData::NumQuestionsToken;
    static constexpr const char* QuestionNumberToken = JsonSurveyData::QuestionNumberToken;
    static constexpr const char* GemRewardToken = JsonSurveyData::GemRewardToken;

    using Deps =
        Di::Deps<Framework::Core::IAnalyticsProvider, Framework::Core::ICloudStore, SurveyRecord,
                 Framework::Core::IApplicationLifecycle, Framework::Core::IExceptionHandler,
                 Framework::Core::ICoreServerSettings, Di::Optional<IRequirementsAnalyzer>,
                 Di::Optional<Accounts::IDynamicLinkProvider>, CoreSettingsRecord, Engine::IClock, Async::Scheduler,
                 Framework::Data::IFileIO, Framework::Core::IntervalTimers, Engine::IRandomSource, Engine::Preferences,
                 Di::Optional<Di::SignalBus>, Di::Optional<Core::LocalizedTextProvider>>;
    SurveyController(std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                     std::shared_ptr<Framework::Core::ICloudStore> cloudStore, std::shared_ptr<SurveyRecord> saveData,
                     std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                     std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                     std::shared_ptr<Framework::Core::ICoreServerSettings> coreServerSettings,
                     Di::Optional<IRequirementsAnalyzer> requirementsAnalyzer,
                     Di::Optional<Accounts::IDynamicLinkProvider> dynamicLinkProvider,
                     std::shared_ptr<CoreSettingsRecord> coreSettings, std::shared_ptr<Engine::IClock> clock,
                     std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Framework::Data::IFileIO> fileIO,
                     std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                     std::shared_ptr<Engine::IRandomSource> random, std::shared_ptr<Engine::Preferences> preferences,
                     Di::Optional<Di::SignalBus> signals = {}, Di::Optional<Core::LocalizedTextProvider> texts = {});
    ~SurveyController() override;

    void Initialize() override;
    void Dispose() override;

    // Clears the throttle and refreshes.
    void RefreshNow();
    Async::Task<void> RefreshAll();

    void DeclineSurvey(const Survey& surveyData);
    void SurveyCompleted(const Survey& surveyData);
    // "" or none: a survey that vanished from the document.
    void EndSurvey(const std::optional<std::string>& surveyId);
    void DeactivateSurvey();
    // The game has paid the outside survey `surveyId`: its owed links are settled.
    void RewardSettled(const std::string& surveyId);
    // Scans the recorded links (the argument of the link event is not used).
    void CheckForLinks();
    void UpdateTimeRemaining();

    // The cached image of a location; none for an empty location, a file not in the cache or one
    // that does not decode as a picture within MaxImageSide.
    std::shared_ptr<Engine::Sprite> GetImage(const std::string& url);
    std::filesystem::path CachePath() const;

    std::vector<Survey> GetSortedAndFilteredSurveys(const std::vector<Survey>& all);
    // The remaining time of a survey started at `start`; negative once over.
    static std::chrono::milliseconds TimeRemaining(const JsonSurveyData& survey, SaveTime start, SaveTime now);

    const Survey& ActiveSurveyData() const { return surveyData_; }
    SaveTime LastRefresh() const { return lastRefresh_; }
    std::string PlayerId();
    SaveTime Now() const;
    SurveyRecord& Record() { return *saveData_; }

    // The survey became active: the window queues it (its priority lowered) and starts it.
    Framework::Core::EventHandlers<const Survey&> OnSurveyStarted;
    // The player collected a finished in-game survey; raised before it is recorded completed.
    Framework::Core::EventHandlers<const Survey&> OnSurveyCollected;
    Framework::Core::EventHandlers<const Survey&> OnSurveyCompleted;
    Framework::Core::EventHandlers<const Survey&> OnSurveyActive;
    Framework::Core::EventHandlers<const Survey&> OnSurveyInactive;
    Framework::Core::EventHandlers<const std::string&, const std::string&> OnSurveyReward;

private:
    Async::Task<void> InitializeAsync();
    Async::Task<void> DownloadAllSurveyImages(std::vector<Survey> all);
    void InvalidateMissingActiveSurvey(const std::vector<Survey>& all);
    void StartPicked();
    void LogAnswers(const JsonSurveyData& surveyData);
    void Send(Framework::Core::DesignEvent event, std::vector<std::pair<std::string, std::string>> parameters);
    void SaveSurveyRecord();
    Core::Language CurrentLanguage() const;

    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Framework::Core::ICloudStore> cloudStore_;
    std::shared_ptr<SurveyRecord> saveData_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> coreServerSettings_;
    Di::Optional<IRequirementsAnalyzer> requirementsAnalyzer_;
    Di::Optional<Accounts::IDynamicLinkProvider> dynamicLinkProvider_;
    std::shared_ptr<CoreSettingsRecord> coreSettings_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<Engine::Preferences> preferences_;
    Di::Optional<Di::SignalBus> signals_;
    Di::Optional<Core::LocalizedTextProvider> texts_;
    Di::Subscription levelUp_;

    SaveTime lastRefresh_ = SaveTime::min();
    Survey surveyData_;
    std::map<std::string, std::shared_ptr<Engine::Sprite>> loadedTextures_;
    std::set<std::string> rewardsUnderWay_;
    std::unique_ptr<Accounts::DeepLinkSubscription> linkSubscription_;
    std::uint64_t pauseListener_ = 0, tickListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Hud
