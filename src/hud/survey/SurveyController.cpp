/*
 * Runs the life of a survey: it fetches the document, picks one survey for the player and keeps it
 * active until it is completed, declined, out of time or gone from the document. RefreshAll does
 * the fetching and picking; the saved record holds the active id and its start, so a survey
 * carries on after a restart, while surveyData_ is its loaded form. A one-second tick ends a
 * survey whose time is up. Reward links for a survey held elsewhere take a separate path:
 * CheckForLinks raises the reward, and the game answers through RewardSettled.
 */
#include "hud/survey/SurveyController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "accounts/IDynamicLinkProvider.h"
#include "core/LocalizedTextProvider.h"
#include "framework/core/BackendCloudStore.h"
#include "framework/core/Extensions.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/UriExtensions.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/IFileIO.h"
#include "hud/survey/IRequirementsAnalyzer.h"
#include "hud/survey/SurveyData.h"
#include "hud/survey/SurveyToken.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "rewards/ExperienceTracker.h"

namespace Pebblefen::Hud {

namespace fs = std::filesystem;
using Framework::Core::DesignEvent;

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks gives an empty string, which CheckForLinks treats as no token.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

SurveyController::SurveyController(
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
    std::shared_ptr<Framework::Core::ICloudStore> cloudStore, std::shared_ptr<SurveyRecord> saveData,
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
    std::shared_ptr<Framework::Core::ICoreServerSettings> coreServerSettings,
    Di::Optional<IRequirementsAnalyzer> requirementsAnalyzer,
    Di::Optional<Accounts::IDynamicLinkProvider> dynamicLinkProvider, std::shared_ptr<CoreSettingsRecord> coreSettings,
    std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
    std::shared_ptr<Engine::IRandomSource> random, std::shared_ptr<Engine::Preferences> preferences,
    Di::Optional<Di::SignalBus> signals, Di::Optional<Core::LocalizedTextProvider> texts)
    : analytics_(std::move(analytics)),
      cloudStore_(std::move(cloudStore)),
      saveData_(std::move(saveData)),
      lifecycle_(std::move(lifecycle)),
      exceptionHandler_(std::move(exceptionHandler)),
      coreServerSettings_(std::move(coreServerSettings)),
      requirementsAnalyzer_(std::move(requirementsAnalyzer)),
      dynamicLinkProvider_(std::move(dynamicLinkProvider)),
      coreSettings_(std::move(coreSettings)),
      clock_(std::move(clock)),
      scheduler_(std::move(scheduler)),
      fileIO_(std::move(fileIO)),
      intervalTimers_(std::move(intervalTimers)),
      random_(std::move(random)),
      preferences_(std::move(preferences)),
      signals_(std::move(signals)),
      texts_(std::move(texts)) {}

SurveyController::~SurveyController() { Dispose(); }

void SurveyController::Initialize() {
    // A new level may open surveys to the player: refresh past the throttle.
    if (signals_ && signals_->IsDeclared<Rewards::ExperienceTracker::LevelUpSignal>())
        levelUp_ = signals_->Subscribe<Rewards::ExperienceTracker::LevelUpSignal>([this] { RefreshNow(); },
                                                                                  std::weak_ptr<void>(alive_));
    // Work on the scheduler gets alive_ as a weak pointer, so a waiting task does not itself keep
    // alive_ in being.
    scheduler_->Start(InitializeAsync(), std::weak_ptr<int>(alive_), "survey start");
}

Async::Task<void> SurveyController::InitializeAsync() {
    // The window and the tab, which hear the first refresh, are made in the same start.
    co_await scheduler_->NextFrame();
    // The listeners below are attached when this first refresh is over, and it may wait for
    // analytics to be ready.
    co_await RefreshAll();
    if (dynamicLinkProvider_)
        linkSubscription_ = std::make_unique<Accounts::DeepLinkSubscription>(
            dynamicLinkProvider_->OnDeepLink([this](const Accounts::Uri&) { CheckForLinks(); }));
    // Coming back to the app refreshes within the one-minute throttle, unlike a level-up, which
    // goes through RefreshNow.
    pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
        if (!paused) scheduler_->Start(RefreshAll(), std::weak_ptr<int>(alive_), "survey refresh");
    });
    // The recorded links are scanned once at every start, not only after a cold-start link: a
    // reward link still owed from a run that ended before its gems were paid is paid now.
    CheckForLinks();
    tickListener_ = intervalTimers_->AddOnOneSecond([this] { UpdateTimeRemaining(); });
}

// May run twice, by hand and again from the destructor: the listener ids are swapped for 0 as they
// are removed, so the second run finds nothing to remove.
void SurveyController::Dispose() {
    levelUp_ = {};
    linkSubscription_.reset();
    if (pauseListener_) lifecycle_->RemoveOnApplicationPaused(std::exchange(pauseListener_, 0));
    if (tickListener_) intervalTimers_->RemoveOnOneSecond(std::exchange(tickListener_, 0));
}

SurveyController::SaveTime SurveyController::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(clock_->UtcNow());
}

void SurveyController::Send(DesignEvent event, std::vector<std::pair<std::string, std::string>> parameters) {
    analytics_->SendEvent(Framework::Core::ToString(event), parameters);
}

void SurveyController::SaveSurveyRecord() { saveData_->ForceSave(); }

// Without a text provider the language is auto_, the value a survey has when its document names
// none.
Core::Language SurveyController::CurrentLanguage() const {
    return texts_ ? texts_->CurrentLanguage() : Core::Language::auto_;
}

std::string SurveyController::PlayerId() { return SurveyData::PlayerId(*preferences_); }

void SurveyController::RefreshNow() {
    // The minimum time stands for "never refreshed" and so lifts the one-minute throttle. The
    // survey switch and the cooldown in RefreshAll still hold.
    lastRefresh_ = SaveTime::min();
    scheduler_->Start(RefreshAll(), std::weak_ptr<int>(alive_), "survey refresh");
}

Async::Task<void> SurveyController::RefreshAll() {
    Engine::Log::Info("SurveyController.RefreshAll");
    if (!coreServerSettings_->IsSurveyEnabled()) co_return;
    // The condition holds its own pointer to analytics, so checking it does not touch the
    // controller.
    auto analytics = analytics_;
    auto ready = [analytics] { return analytics->IsReady(); };
    co_await scheduler_->WaitUntil(ready);
    const SaveTime now = Now();
    // The minimum is tested first because subtracting it from now would overflow. After a refresh
    // at 10:00:00, one at 10:00:59 stops here and one at 10:01:00 goes on.
    if (lastRefresh_ != SaveTime::min() && now - lastRefresh_ < std::chrono::minutes(1)) co_return;
    // Set before the download, so a failed attempt also uses up its minute.
    lastRefresh_ = now;
    SurveyData& record = saveData_->Data();
    // The minimum time means that no survey has ended yet. With a cooldown of 24 hours, a survey
    // that ended 23.5 hours ago stops the refresh here.
    if (record.SurveyEndDate != SaveTime::min()) {
        const double hours = std::chrono::duration<double, std::ratio<3600>>(now - record.SurveyEndDate).count();
        if (hours < coreServerSettings_->SurveyCooldownHours()) co_return;
    }
    const std::string location = coreServerSettings_->SurveyConfigUrl();
    Engine::Log::Info("SurveyController Url " + location);
    if (location.empty()) co_return;

    // Kept apart from `downloaded`: `all` is set as soon as the document is parsed, `downloaded`
    // only when every step after that worked too.
    std::optional<std::vector<Survey>> all;
    std::vector<Survey> queue;
    bool downloaded = false;
    try {
        const std::vector<std::uint8_t> bytes = co_await cloudStore_->GetBytes(location, MaxDocumentBytes);
        auto surveys =
            JsonSurveyData::ParseDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // Reached only if parsing worked. After a failed download or a bad document `all` stays
        // empty, and the active survey is not taken for a missing one.
        all.emplace();
        for (auto& survey : surveys) all->push_back(std::make_shared<JsonSurveyData>(std::move(survey)));
        // Has to precede the image download and the filter, which both read the kept questions
        // that Finalize builds.
        for (auto& survey : *all) survey->Finalize(saveData_.get(), requirementsAnalyzer_.get(), *random_);
        co_await DownloadAllSurveyImages(*all);
        queue = GetSortedAndFilteredSurveys(*all);
        downloaded = true;
    } catch (const std::exception& e) {
        Engine::Log::Error("SurveyJsonRetrieval " + location + " " + e.what());
        exceptionHandler_->LogException("SurveyJsonRetrieval " + location, e);
    }
    // Nothing to offer and nothing running, so there is nothing to end either.
    if (downloaded && queue.empty() && record.ActiveSurveyId.empty()) co_return;
    // Runs even if a later step failed, such as the images, because the parsed list is enough to
    // tell that the active survey is gone. It may clear the active id, so wasActive is read after
    // it.
    if (all) InvalidateMissingActiveSurvey(*all);
    if (!downloaded) co_return;

    const bool wasActive = !record.ActiveSurveyId.empty();
    surveyData_.reset();
    if (!wasActive) {
        for (const auto& survey : queue)
            if (!record.IsCompleted(survey->SurveyId)) {
                surveyData_ = survey;
                break;
            }
    } else {
        // Searched in the full list, not the queue: a running survey goes on even if the player no
        // longer meets its requirements or has changed the language.
        for (const auto& survey : *all)
            if (survey->SurveyId == record.ActiveSurveyId) {
                surveyData_ = survey;
                break;
            }
    }
    if (!surveyData_) co_return;
    // A resumed survey is not started again, so it keeps its first start date and its time runs
    // on.
    if (!wasActive) StartPicked();
    // A resumed survey whose time ran out while the game was closed is not announced; the next
    // tick ends it.
    if (TimeRemaining(*surveyData_, record.SurveyStartDate, Now()).count() >= 0)
        OnSurveyActive.Raise("SurveyController.OnSurveyActive", surveyData_);
}

void SurveyController::StartPicked() {
    SurveyData& record = saveData_->Data();
    const std::string id = surveyData_->SurveyId;
    Send(DesignEvent::SurveyStart, {{"Reason", id}});
    record.SurveyStartDate = Now();
    record.ActiveSurveyId = id;
    // A survey that was shown once stays in this list, and GetSortedAndFilteredSurveys leaves it
    // out after it has ended.
    record.ShownSurveyIds[id] = record.SurveyStartDate;
    // Saved before the signal is raised, so listeners find the survey already recorded as active.
    SaveSurveyRecord();
    OnSurveyStarted.Raise("SurveyController.OnSurveyStarted", surveyData_);
    Send(DesignEvent::SurveyActive, {{"Reason", id}});
}

// A survey open for 48 hours and started 47 hours ago has 3,600,000 ms left; after 49 hours the
// result is negative. Without a start date the result is -1, which callers treat as over.
std::chrono::milliseconds SurveyController::TimeRemaining(const JsonSurveyData& survey, SaveTime start, SaveTime now) {
    if (start == SaveTime::min()) return std::chrono::milliseconds(-1);
    // The document's figure, kept within a century either way (and a figure that is no number
    // as none), so that no time overflows.
    constexpr double kMaxHours = 24.0 * 365 * 100;
    // The finite test comes first because clamp would hand a NaN straight through.
    const double hours = std::isfinite(survey.AvailabilityInHours)
                             ? std::clamp(static_cast<double>(survey.AvailabilityInHours), -kMaxHours, kMaxHours)
                             : 0.0;
    const auto available =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double, std::ratio<3600>>(hours));
    return start + available - now;
}

std::vector<SurveyController::Survey> SurveyController::GetSortedAndFilteredSurveys(const std::vector<Survey>& all) {
    // Sorts a copy. The lowest priority number comes first, and the stable sort keeps document
    // order among equals, so the same document gives the same pick.
    std::vector<Survey> sorted = all;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Survey& a, const Survey& b) { return a->Priority < b->Priority; });
    const SurveyData& record = saveData_->Data();
    const Core::Language language = CurrentLanguage();
    std::vector<Survey> kept;
    for (const auto& survey : sorted) {
        if (survey->Requirements) {
            // Without an analyzer nobody can say whether the requirements are met, so the survey
            // is left out and the lack is logged.
            if (!requirementsAnalyzer_) {
                Engine::Log::Error("Please provide a binding for IRequirementsAnalyzer");
                continue;
            }
            if (!requirementsAnalyzer_->ConditionsMet(*survey->Requirements)) continue;
        }
        // Surveys already shown are not offered again, except the active one, which is in that
        // list from its start.
        if (survey->SurveyId != record.ActiveSurveyId && record.ShownSurveyIds.contains(survey->SurveyId)) continue;
        // With neither questions nor a redirect there is nothing for the player to do.
        if (survey->Questions.empty() && survey->Redirect.empty()) continue;
        if (survey->TargetLanguage != language) continue;
        kept.push_back(survey);
    }
    return kept;
}

void SurveyController::InvalidateMissingActiveSurvey(const std::vector<Survey>& all) {
    const std::string& active = saveData_->Data().ActiveSurveyId;
    if (active.empty()) return;
    // No survey id is passed on, so the end event carries no reason; that sets this case apart
    // from a survey that ran out or was completed.
    if (std::none_of(all.begin(), all.end(), [&](const Survey& s) { return s->SurveyId == active; }))
        EndSurvey(std::nullopt);
}

void SurveyController::UpdateTimeRemaining() {
    // An active id alone is not enough: after a start whose download failed, surveyData_ is empty
    // and the survey's length unknown, so it is left until a refresh loads it.
    if (!surveyData_ || saveData_->Data().ActiveSurveyId.empty()) return;
    if (TimeRemaining(*surveyData_, saveData_->Data().SurveyStartDate, Now()).count() <= 0)
        EndSurvey(surveyData_->SurveyId);
}

void SurveyController::EndSurvey(const std::optional<std::string>& surveyId) {
    if (surveyId && !surveyId->empty())
        Send(DesignEvent::SurveyEnd, {{"Reason", *surveyId}});
    else
        Send(DesignEvent::SurveyEnd, {});
    DeactivateSurvey();
}

void SurveyController::DeactivateSurvey() {
    SurveyData& record = saveData_->Data();
    // surveyData_ stays set for the listeners below, so it is this empty id that stops the next
    // tick from ending the survey a second time.
    record.ActiveSurveyId.clear();
    // Starts the cooldown that RefreshAll checks, whichever way the survey ended.
    record.SurveyEndDate = Now();
    SaveSurveyRecord();
    OnSurveyInactive.Raise("SurveyController.OnSurveyInactive", surveyData_);
}

// The survey is not marked completed, yet it does not come back, because its id stays among the
// shown ones.
void SurveyController::DeclineSurvey(const Survey& surveyData) {
    Send(DesignEvent::SurveyDecline, {{"Reason", surveyData ? surveyData->SurveyId : std::string()}});
    DeactivateSurvey();
}

void SurveyController::SurveyCompleted(const Survey& surveyData) {
    if (!surveyData) return;
    LogAnswers(*surveyData);
    OnSurveyCollected.Raise("SurveyController.OnSurveyCollected", surveyData);
    // Marked before EndSurvey, which saves the record, so the end of the survey and its completion
    // are stored together.
    saveData_->Data().MarkCompleted(surveyData->SurveyId);
    EndSurvey(surveyData->SurveyId);
    SaveSurveyRecord();
    OnSurveyCompleted.Raise("SurveyController.OnSurveyCompleted", surveyData);
}

void SurveyController::LogAnswers(const JsonSurveyData& surveyData) {
    // One list serves all the questions, and the loop writes to its entries by position, so their
    // order here must match the indices below.
    std::vector<std::pair<std::string, std::string>> parameters = {
        {"Reason", surveyData.SurveyId}, {"Value", ""}, {"Type", ""}, {"Message", ""}};
    for (const auto& question : surveyData.Questions) {
        const JsonSurveyAnswer* chosen = question.Chosen();
        // A question left without a pick is still sent, with an empty value and type.
        const std::string given = chosen ? chosen->AnswerText : std::string();
        parameters[1].second = given;
        parameters[2].second = chosen ? ToString(chosen->Type) : std::string();
        parameters[3].second = question.Text;
        Engine::Log::Info("SurveyAnswer: " + given);
        Send(DesignEvent::SurveyAnswer, parameters);
    }
}

void SurveyController::CheckForLinks() {
    auto& settings = coreSettings_->Data();
    const std::string outsideSurvey = coreServerSettings_->TwelveTraitsSurveyId();
    for (auto& link : settings.ReceivedLinks) {
        // Links marked Processed or Error are never looked at again.
        if (link.status != Framework::Core::LinkStatus::New) continue;
        std::string token;
        try {
            const auto query = Framework::Core::UriExtensions::ParseQueryString(link.url);
            if (const auto it = query.find("token"); it != query.end()) token = Trim(it->second);
        } catch (const std::exception&) {
            continue;  // not readable: not ours
        }
        if (token.empty()) continue;
        // Paid once the game has granted it (RewardSettled); until then the link stays owed.
        if (rewardsUnderWay_.contains(outsideSurvey)) continue;
        Engine::Log::Info("Processing reward link for survey " + outsideSurvey + " with token " + token);
        try {
            const std::string id = SurveyToken::GetId(token, coreServerSettings_->TwelveTraitsApiKey());
            const std::string playerId = PlayerId();
            // A token for another player, or for a survey already completed, pays nothing. Its
            // link is closed and saved at once, so it is not read again at the next start.
            if (saveData_->Data().IsCompleted(outsideSurvey) || id != playerId) {
                Engine::Log::Info("Token " + id + " does not match survey " + playerId);
                link.status = Framework::Core::LinkStatus::Processed;
                coreSettings_->ForceSave();
                continue;
            }
            Engine::Log::Info("Token matches survey " + outsideSurvey + " " + id);
            // Noted before the signal is raised: a listener may settle the reward at once, and its
            // RewardSettled would otherwise find nothing to erase and leave the survey under way
            // for good.
            rewardsUnderWay_.insert(outsideSurvey);
            OnSurveyReward.Raise("SurveyController.OnSurveyReward", outsideSurvey, id);
            // The analytics event carries a hash of the id, not the id itself.
            Send(DesignEvent::SurveyId, {{"Id", SurveyToken::GetIdHash(id)}});
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Survey reward link: ") + e.what());
            // A token that cannot be read would fail the same way at every scan, so its link is
            // taken out of the New ones.
            link.status = Framework::Core::LinkStatus::Error;
            coreSettings_->ForceSave();
        }
    }
}

// Scans again because the link is still New. If the survey is marked completed by now, the scan
// closes the link as Processed; if not, the reward is raised once more, so the mark has to be made
// before this call.
void SurveyController::RewardSettled(const std::string& surveyId) {
    rewardsUnderWay_.erase(surveyId);
    CheckForLinks();
}

// Takes the list by value: a coroutine needs its own copy to hold on to while it waits for
// downloads.
Async::Task<void> SurveyController::DownloadAllSurveyImages(std::vector<Survey> all) {
    std::vector<std::string> locations;
    auto add = [&locations](const std::string& url) {
        if (!url.empty()) locations.push_back(url);
    };
    for (const auto& survey : all) {
        add(survey->HeaderImageUrl);
        add(survey->IconImageUrl);
        // Goes over the lists built by Finalize, so pictures of dropped questions are not fetched.
        for (const auto& question : survey->Questions) {
            add(question.HeaderImageUrl);
            for (const auto& answer : question.Answers) add(answer.IconUrl);
        }
    }
    const fs::path cache = CachePath();
    // The bytes are dropped on purpose: the aim is to fill the cache folder that GetImage reads
    // from. The downloads run one after another.
    for (const auto& url : locations) (void)co_await cloudStore_->GetBytesWithCaching(url, cache, MaxImageBytes);
}

fs::path SurveyController::CachePath() const { return fileIO_->SaveFolder() / CacheFolder; }

// Never downloads: it decodes what DownloadAllSurveyImages left in the cache and keeps the sprite
// for the next call.
std::shared_ptr<Engine::Sprite> SurveyController::GetImage(const std::string& url) {
    if (url.empty()) return nullptr;
    // The stored sprite may be null, for a picture that failed to decode before.
    if (const auto it = loadedTextures_.find(url); it != loadedTextures_.end()) return it->second;
    const fs::path file = CachePath() / Framework::Core::BackendCloudStore::CacheFileName(url);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // A missing or oversized file is not remembered, so the picture can still show once a later
    // refresh has fetched it.
    if (ec || size > MaxImageBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto texture = Engine::Texture::DecodeImage(bytes, MaxImageSide, error, url);
    if (!texture) {
        Engine::Log::Warning("[Survey] The image " + url + " does not show: " + error);
        loadedTextures_[url] = nullptr;  // asked again on every page: said once
        return nullptr;
    }
    auto sprite = Framework::Core::Extensions::ToSprite(texture);
    loadedTextures_[url] = sprite;
    return sprite;
}

}  // namespace Pebblefen::Hud
