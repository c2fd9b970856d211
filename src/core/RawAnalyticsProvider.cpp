/*
 * Filters and numbers game events in LogEvent, keeps them in a pending list mirrored to a file,
 * and uploads them in batches. Set-up is a coroutine that loads the records left by an earlier run
 * and then waits for the installation id; uploads stay blocked until it ends. Tick and priority
 * events both lead to Flush, which takes the whole pending list, sends it, puts back what failed
 * and waits for the file write. pendingFlush_ admits one upload at a time, and saveInFlight_ makes
 * overlapping save requests fold together.
 */
#include "core/RawAnalyticsProvider.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>

#include "framework/data/IFileIO.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Core {
namespace {
using Framework::Core::BatchUploadResult;

// Names are compared exactly, including case. The array size is part of the type, so adding a name
// means raising the count too.
constexpr std::array<std::string_view, 45> kSupportedEvents{"ContactSupport",
                                                            "RemoteCommand",
                                                            "MemoryUsage",
                                                            "LowMemoryWarning",
                                                            "ErrorLog",
                                                            "CloudSavePrompt",
                                                            "CloudSaveYes",
                                                            "CloudSaveNo",
                                                            "ScreenView",
                                                            "CloudRestoreLatest",
                                                            "CloudRestoreCustom",
                                                            "CloudRestoreInvalid",
                                                            "SaveRecovered",
                                                            "Account",
                                                            "FirstOpen",
                                                            "ad_impression",
                                                            "begin_checkout",
                                                            "SessionStart",
                                                            "SessionEnd",
                                                            "PurchaseSuccessful",
                                                            "PurchaseComplete",
                                                            "PurchaseFailure",
                                                            "PurchaseFailed",
                                                            "AdRewardedSuccess",
                                                            "AdRewardedFailure",
                                                            "AdPlayed",
                                                            "AdLoaded",
                                                            "OfferBuyStart",
                                                            "OfferBuy",
                                                            "AdLoadFailure",
                                                            "AdNetworkFailure",
                                                            "OfferEnd",
                                                            "OfferStart",
                                                            "OfferTabClick",
                                                            "OfferView",
                                                            "CompletePurchasedUpgrade",
                                                            "DelayedPurchase",
                                                            "AssetConnectivity",
                                                            "AdDisplayFailure",
                                                            "AdDisplay",
                                                            "GrandOpeningStarted",
                                                            "GrandOpeningEnded",
                                                            "GrandOpeningWindDownStarted",
                                                            "DuelMatch",
                                                            "DuelResult"};

// LogEvent looks here only after an event has been kept, so a name must also be in
// kSupportedEvents (or its event carry a transaction) to have an effect.
constexpr std::array<std::string_view, 9> kPriorityEvents{
    "FirstOpen",       "ad_impression",  "PurchaseSuccessful",       "PurchaseComplete",
    "PurchaseFailure", "PurchaseFailed", "CompletePurchasedUpgrade", "MemoryUsage",
    "LowMemoryWarning"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The local zone's offset from UTC without daylight saving: the smaller of the offsets in
// January and July of this year (daylight saving only ever adds).
std::int32_t StandardOffsetSeconds(Engine::UtcTime now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Starts above any real offset so that the first probe replaces it. With January at -18000 s
    // and July at -14400 s the result is -18000; in the southern hemisphere July gives the smaller
    // value.
    long best = LONG_MAX;
    for (int month : {0, 6}) {
        std::tm probe{};
        probe.tm_year = utc.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 1;
        probe.tm_hour = 12;
        // timegm reads the fields as UTC, where mktime would apply the local zone; localtime_r
        // then gives the local offset at that instant.
        std::time_t when = timegm(&probe);
        std::tm local{};
        localtime_r(&when, &local);
        best = std::min(best, static_cast<long>(local.tm_gmtoff));
    }
    return static_cast<std::int32_t>(best);
}

std::int64_t Microseconds(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

// Rounds for the log text only: 45.94 becomes "46". The buffer holds even the largest float, which
// has 39 digits.
std::string NoDecimals(float seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(seconds));
    return text;
}
}  // namespace

// Only stores the services. Until Init has run, enabled_ is false and LogEvent records nothing.
RawAnalyticsProvider::RawAnalyticsProvider(std::shared_ptr<Framework::Core::IAnalyticsBatchSender> serverFunctions,
                                           std::shared_ptr<Framework::Data::IFileIO> fileIO,
                                           std::shared_ptr<Engine::DeviceInfo> device,
                                           std::shared_ptr<Engine::Runtime> runtime,
                                           std::shared_ptr<Framework::Core::IAnalyticsBackend> analyticsBackend,
                                           Di::Optional<IRawEventsSettings> firebaseSettings,
                                           std::shared_ptr<Framework::Core::ICrashReporter> crashReporter)
    : serverFunctions_(std::move(serverFunctions)),
      fileIO_(std::move(fileIO)),
      deviceSource_(std::move(device)),
      runtime_(std::move(runtime)),
      analyticsBackend_(std::move(analyticsBackend)),
      firebaseSettings_(std::move(firebaseSettings)),
      crashReporter_(std::move(crashReporter)) {}

// alive_ expires with the members, so a write that ends later returns before it touches the
// provider and cannot start the follow-up write itself.
RawAnalyticsProvider::~RawAnalyticsProvider() {
    // A write folded into the running one would be lost with the provider: queue it now (the
    // file layer keeps the order of writes, so the newest list is the one left on disk).
    if (saveAgain_) fileIO_->TryWriteFile(PendingFilePath(), SerializeEventData(pendingEvents_));
}

bool RawAnalyticsProvider::IsSupported(std::string_view name) { return Contains(kSupportedEvents, name); }
bool RawAnalyticsProvider::IsPriority(std::string_view name) { return Contains(kPriorityEvents, name); }

std::filesystem::path RawAnalyticsProvider::PendingFilePath() const { return fileIO_->SaveFolder() / PendingFileName; }

float RawAnalyticsProvider::RetryIntervalSeconds() const {
    return FLUSH_INTERVAL_SECONDS * std::pow(BACKOFF_FACTOR, static_cast<float>(retries_));
}

// ---- Facade ----

void RawAnalyticsProvider::SendEvent(std::string_view eventName, const Framework::Core::EventParameters& parameters) {
    Parameters values;
    // One place more than the map needs, for the "event_sequence" that LogEvent appends.
    values.reserve(parameters.size() + 1);
    for (const auto& [key, value] : parameters) values.emplace_back(key, value);
    LogEvent(eventName, std::move(values));
}

void RawAnalyticsProvider::SendAdRevenueEvent(std::string_view platform, std::string_view source,
                                              std::string_view unitId, std::string_view format,
                                              std::string_view currency, double revenue) {
    // The revenue stays a double here, whereas values that come through SendEvent are texts.
    LogEvent("ad_impression", {{"ad_platform", std::string(platform)},
                               {"ad_source", std::string(source)},
                               {"ad_unit_name", std::string(unitId)},
                               {"ad_format", std::string(format)},
                               {"value", revenue},
                               {"currency", std::string(currency)}});
}

void RawAnalyticsProvider::SendPlayVideoEvent(std::string_view placementType) {
    LogEvent("AdPlayed", {{"Type", std::string(placementType)}});
}

void RawAnalyticsProvider::SendBeginCheckoutEvent() { LogEvent("BeginCheckout", {}); }

void RawAnalyticsProvider::Init() {
    if (initStarted_) return;
    // Set before the task starts, so a second Init during the wait for the id does not load the
    // file again.
    initStarted_ = true;
    runtime_->Scheduler().Start(InitAsync(), Async::Lifetime(alive_), "RawAnalyticsProvider.Init");
}

// ---- Set-up ----

Async::Task<void> RawAnalyticsProvider::InitAsync() {
    // Without a settings object the pipeline is on. From here LogEvent records, but there is no
    // wait between this line and the file load, so the loaded list cannot overwrite a fresh
    // record.
    enabled_ = firebaseSettings_ ? firebaseSettings_->RawEvents() : true;
    if (!enabled_) {
        // IsReady also turns true when the pipeline is off; it means that set-up has ended, not
        // that events are recorded.
        inited_ = true;
        co_return;
    }
    try {
        LoadPendingFile();
        userProperties_ = {EventParameter{"Build", EventParameterValue::From(std::string("Release"))}};
        deviceInfo_ = DeviceInfo{deviceSource_->DeviceModel(), deviceSource_->OperatingSystem(),
                                 deviceSource_->Language(), StandardOffsetSeconds(runtime_->Clock().UtcNow())};
        appInfo_ = AppInfo{deviceSource_->AppVersion(), PackageId};
        auto instanceId = analyticsBackend_->GetAppInstanceId();
        // Events logged during this wait are kept without a pseudoId_, and StartFlush turns
        // uploads away because inited_ is still false.
        std::string id = co_await std::move(instanceId);
        pseudoId_ = std::move(id);
        inited_ = true;
    } catch (const std::exception& e) {
        // The pipeline stays off for this run; the pending file is kept for the next one.
        Engine::Log::Exception(e, "RawAnalyticsProvider.Init");
        inited_ = true;
        enabled_ = false;
    }
}

// Only a file that does not parse is deleted. Other exceptions, such as one from reading it, pass
// to InitAsync, which turns the pipeline off and leaves the file.
void RawAnalyticsProvider::LoadPendingFile() {
    const auto path = PendingFilePath();
    if (!std::filesystem::exists(path)) return;
    const std::string text = Engine::ReadWholeFile(path);
    try {
        pendingEvents_ = ParseEventData(text);
    } catch (const EventDataError&) {
        Engine::Log::Warning("Corrupted pending-events.json, starting fresh");
        pendingEvents_.clear();
        fileIO_->Delete(path);
    }
}

// ---- Recording ----

void RawAnalyticsProvider::LogEvent(std::string_view name, Parameters parameters) {
    // An event outside the list is kept only if its first "TransactionId" is a non-empty text
    // other than "None". A number under that key does not count.
    auto transaction =
        std::find_if(parameters.begin(), parameters.end(), [](const auto& p) { return p.first == "TransactionId"; });
    bool hasTransaction = false;
    if (transaction != parameters.end())
        if (auto* text = std::get_if<std::string>(&transaction->second))
            hasTransaction = !text->empty() && *text != "None";
    if (!IsSupported(name) && !hasTransaction) return;

    // Events filtered out above use no number. One dropped by the enabled_ check below has already
    // used its number, so the next recorded event shows a gap.
    parameters.emplace_back("event_sequence", sequence_);
    ++sequence_;
    if (!enabled_) return;

    pendingEvents_.push_back(BuildRecord(name, parameters));
    SavePendingFile();
    if (IsPriority(name)) {
        // Stamped even if StartFlush declines because an upload is running. The event then waits
        // for a later check, a full retry interval from now.
        lastFlush_ = runtime_->Clock().UtcNow();
        StartFlush();
    }
}

// Copies the user id, device and app facts as they are at this moment, so a later SetUserId does
// not change records already waiting.
EventPayload RawAnalyticsProvider::BuildRecord(std::string_view name, const Parameters& parameters) const {
    EventPayload record;
    record.event_timestamp = Microseconds(runtime_->Clock().UtcNow());
    record.event_name = std::string(name);
    record.event_params.reserve(parameters.size());
    for (const auto& [key, value] : parameters) record.event_params.push_back({key, EventParameterValue::From(value)});
    record.user_properties = userProperties_;
    record.platform = "EDITOR";  // "IOS" and "ANDROID" name the phone builds
    record.user_pseudo_id = pseudoId_;
    record.firebase_id = userId_;
    record.device = deviceInfo_;
    record.app_info = appInfo_;
    return record;
}

void RawAnalyticsProvider::SavePendingFile(std::function<void()> saved) {
    // Queued before the test for a running write: that write has already taken its own waiters, so
    // this one goes to the next write, whose text includes the caller's changes.
    if (saved) saveWaiters_.push_back(std::move(saved));
    if (saveInFlight_) {
        saveAgain_ = true;  // written once more, with the newest list, when this write ends
        return;
    }
    // Set before the call, so that a callback run from inside TryWriteFile would still leave the
    // flag cleared.
    saveInFlight_ = true;
    saveAgain_ = false;
    std::weak_ptr<int> alive = alive_;
    fileIO_->TryWriteFile(PendingFilePath(), SerializeEventData(pendingEvents_),
                          [this, alive, waiters = std::exchange(saveWaiters_, {})](bool) {
                              // Waiters run even when the provider is gone, so they must own what
                              // they touch. They also run while saveInFlight_ is still set, so a
                              // save requested by one of them folds into the next write.
                              for (const auto& w : waiters) w();
                              if (alive.expired()) return;
                              saveInFlight_ = false;
                              // The nested call clears saveAgain_ and takes the waiters gathered
                              // meanwhile.
                              if (saveAgain_) SavePendingFile();
                          });
}

// ---- Uploading ----

void RawAnalyticsProvider::Tick() {
    const double fixedTime = runtime_->GetTime().fixedTime;
    // The first tick checks at once. After a check at 10.0 s, 12.0 still returns and 12.02 goes
    // on, since the gap must exceed 2 s.
    if (lastCheck_ && !(fixedTime - *lastCheck_ > CheckIntervalSeconds)) return;
    lastCheck_ = fixedTime;
    const auto now = runtime_->Clock().UtcNow();
    // Measured on the wall clock, unlike the check interval above. With no earlier upload the
    // infinite value passes any retry interval.
    const double sinceFlush =
        lastFlush_ ? std::chrono::duration<double>(now - *lastFlush_).count() : std::numeric_limits<double>::infinity();
    if (sinceFlush > RetryIntervalSeconds()) {
        // Stamped whether or not StartFlush finds anything to send. If the list is empty now, an
        // event logged 3 s later waits until more than 15 s have passed since this stamp (with no
        // retries).
        lastFlush_ = now;
        StartFlush();
    }
}

void RawAnalyticsProvider::StartFlush() {
    if (!enabled_ || !inited_ || pendingFlush_ || pendingEvents_.empty()) return;
    runtime_->Scheduler().Start(Flush(), Async::Lifetime(alive_), "RawAnalyticsProvider.Flush");
}

// Repeats StartFlush's test so that it holds even if the task's first step comes later than the
// call. pendingFlush_ stays set from here through the file write at the end, and both tests turn a
// second upload away meanwhile.
Async::Task<void> RawAnalyticsProvider::Flush() {
    if (!enabled_ || !inited_ || pendingFlush_ || pendingEvents_.empty()) co_return;
    pendingFlush_ = true;
    // Leaves an empty list behind, so events logged during the upload gather there and the batch
    // in flight does not change.
    std::vector<EventPayload> batch = std::exchange(pendingEvents_, {});

    bool sent = false;
    try {
        std::string text = SerializeEvents(batch);
        auto upload = serverFunctions_->SendAnalyticsEventBatch(std::move(text));
        BatchUploadResult result = co_await std::move(upload);
        if (result.Succeeded())
            sent = true;
        else if (result.outcome == BatchUploadResult::Outcome::ErrorReply)
            Engine::Log::Warning("Analytics flush failed: " + result.message);
        else
            Engine::Log::Warning("Analytics flush exception: " + result.message);
    } catch (const std::exception& e) {
        // A thrown error and a reported failure take the same path: `sent` stays false and the
        // batch is kept for a retry.
        Engine::Log::Warning(std::string("Analytics flush exception: ") + e.what());
    }

    if (sent) {
        // Emptied so that the merge below leaves only the events logged during the upload.
        batch.clear();
        retries_ = 0;
    } else {
        // The reporter is optional: the constructor's default is none.
        if (crashReporter_) crashReporter_->Log("Error flushing analytics events");
        Engine::Log::Warning("Next retry interval " + NoDecimals(RetryIntervalSeconds()) + " seconds");
        // Reaching the cap only stops the interval from growing. The batch is still retried, and
        // records are dropped only by the size limit below.
        if (retries_ < MAX_RETRIES) ++retries_;
    }

    // The batch goes back ahead of what was recorded during the upload; the oldest go first
    // when there are too many.
    batch.insert(batch.end(), std::make_move_iterator(pendingEvents_.begin()),
                 std::make_move_iterator(pendingEvents_.end()));
    pendingEvents_ = std::move(batch);
    // With 200 failed records and 100 new ones the list holds 300, and the first 44 are erased.
    // LogEvent does not trim, so the list can exceed the limit between uploads.
    if (pendingEvents_.size() > MAX_PENDING_EVENTS)
        pendingEvents_.erase(pendingEvents_.begin(),
                             pendingEvents_.end() - static_cast<std::ptrdiff_t>(MAX_PENDING_EVENTS));

    // Shared by the write's callback and the wait below, so the callback can still set it if this
    // coroutine is gone by then.
    auto saved = std::make_shared<bool>(false);
    // After a success this write takes the sent records out of the file; after a failure it stores
    // the merged list.
    SavePendingFile([saved] { *saved = true; });
    std::function<bool()> isSaved = [saved] { return *saved; };
    auto waitForSave = runtime_->Scheduler().WaitUntil(isSaved);
    co_await waitForSave;
    // Cleared only once the write has ended, successful or not, so the next upload cannot begin
    // while this result is still being saved.
    pendingFlush_ = false;
}

}  // namespace Pebblefen::Core
