/*
 * Brings the remote-config client's values to the game, moving each fetch through a small state
 * machine driven by a timer. Construct has to run before Awake, which hooks the pause event and
 * starts Wake; Wake gives the client its defaults and then calls Fetch. RunFetch does not activate
 * anything itself: it sets pendingServerConfig_, and the next Check activates, empties the cache
 * and tells the listeners. The flags fetching_ and checking_ keep fetches and checks from
 * overlapping. Typed reads go through ReadCachedValue, which asks the client once per key until
 * the cache is next emptied.
 */
#include "core/RemoteSettings.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/core/IApplicationLifecycle.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/base/Log.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"

namespace Pebblefen::Core {

namespace {

using Client = Backend::RemoteConfigBackend;

Client::Default ToClientDefault(const SettingValue& value) {
    struct Visitor {
        Client::Default operator()(bool b) const { return b; }
        // Whole numbers are handed over as 64 bits; ReadFromClient cuts them back to 32, which
        // loses nothing for a default that began as an int32.
        Client::Default operator()(std::int32_t i) const { return static_cast<std::int64_t>(i); }
        Client::Default operator()(float f) const { return f; }
        Client::Default operator()(double d) const { return d; }
        Client::Default operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

// A float written with a point as the decimal separator, whatever the locale; spaces around it
// and a leading '+' are allowed.
float ParseFloat(const std::string& text, std::string_view key) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    float out = 0.0f;
    // Blank or empty text has no first character, so both positions are npos and the pointer
    // arithmetic must be skipped; it ends in the throw below.
    if (begin != std::string::npos) {
        const char* first = text.data() + begin;
        const char* last = text.data() + end + 1;
        // std::from_chars does not accept a leading '+', so it is stepped over: " +0.5 " is parsed
        // as "0.5".
        if (*first == '+') ++first;
        auto [stop, ec] = std::from_chars(first, last, out);
        // from_chars reports success even when it stops early, so the end is tested too: "1,5"
        // stops at the comma after reading 1 and is rejected.
        if (ec == std::errc() && stop == last) return out;
    }
    throw Backend::RemoteConfigError("Remote config value '" + std::string(key) + "' is not a number: '" + text + "'");
}

SettingValue ReadFromClient(const Client::ConfigValue& value, SettingType type, std::string_view key) {
    switch (type) {
        case SettingType::Bool: return value.AsBool();
        case SettingType::Int: return static_cast<std::int32_t>(value.AsLong());  // cut to 32 bits
        case SettingType::Float: return ParseFloat(value.AsString(), key);
        case SettingType::String: return value.AsString();
        // Double is a kind a default may be stored in, not one a key is read as, so it goes to the
        // throw below.
        case SettingType::Double: break;
    }
    throw std::invalid_argument(std::string("Unknown type ") + ToString(type));
}

// Every piece between separators, empty ones included: "a,,b" -> {"a", "", "b"}.
std::vector<std::string> SplitAll(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // The last piece is added before returning, so the result is never empty: "" gives {""},
        // and "a," gives {"a", ""}. Callers that want no pieces for empty text must test for it
        // first.
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

}  // namespace

RemoteSettings::RemoteSettings() = default;

RemoteSettings::~RemoteSettings() = default;

void RemoteSettings::Construct(std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                               std::shared_ptr<Backend::RemoteConfigBackend> client,
                               std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Async::Scheduler> scheduler,
                               std::shared_ptr<RemoteSettingsDefaults> defaults) {
    lifecycle_ = std::move(lifecycle);
    client_ = std::move(client);
    timers_ = std::move(timers);
    scheduler_ = std::move(scheduler);
    defaults_ = std::move(defaults);
    // Comes last because ScheduleCheck books nothing while timers_ is null.
    ScheduleCheck();
}

void RemoteSettings::Awake() {
    if (!lifecycle_) throw std::logic_error("RemoteSettings woke without being injected");
    // The handler captures this, so OnDestroy has to remove it; the id is kept for that.
    pausedListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    scheduler_->Start(Wake(), Lifetime(), "RemoteSettings.Wake");
}

void RemoteSettings::OnDestroy() {
    // Copes with an object that was never injected or never woke: an id of 0 means no listener is
    // registered.
    if (lifecycle_ && pausedListener_ != 0) lifecycle_->RemoveOnApplicationPaused(pausedListener_);
    pausedListener_ = 0;
    // The timer itself, not the timer service: at shutdown the service may already be gone.
    if (checkTimer_) checkTimer_->Cancel();
    checkTimer_.reset();
}

// ---- Fetch and activation -------------------------------------------------------------------

Async::Task<void> RemoteSettings::Wake() {
    // Entries without a default are left out, so the client is told nothing about those keys.
    std::vector<std::pair<std::string, Client::Default>> defaults;
    for (const auto& entry : defaults_->Entries())
        if (entry.value) defaults.emplace_back(entry.key, ToClientDefault(*entry.value));
    // A failure here ends the wake without a fetch; the next resume fetches.
    co_await client_->SetDefaults(std::move(defaults));
    Engine::Log::Info("Firebase fetch config awake");
    // If a resume has started a fetch while SetDefaults was awaited and it is still under way,
    // this call only logs and returns.
    Fetch();
}

void RemoteSettings::OnApplicationPaused(bool paused) {
    if (paused) return;
    Engine::Log::Info("Firebase fetch config false");
    Fetch();
}

void RemoteSettings::Fetch() {
    if (fetching_) {
        Engine::Log::Info("Already fetching");
        return;
    }
    // Cleared in Check, not when the download ends, so a resume between the download and its
    // activation does not start a second fetch.
    fetching_ = true;
    Engine::Log::Info("Fetching Firebase remote config");
    // Does nothing while a live check is booked; if the booked timer ended without running its
    // callback, this restarts the poll.
    ScheduleCheck();
    scheduler_->Start(RunFetch(), Lifetime(), "RemoteSettings.Fetch");
}

Async::Task<void> RemoteSettings::RunFetch() {
    try {
        co_await client_->Fetch(0.0);  // a cache age of zero: always ask the server
    } catch (const std::exception& e) {
        // A failed fetch is activated all the same: the defaults (or the last values) stay.
        Engine::Log::Warning(std::string("[RemoteSettings] Fetch failed: ") + e.what());
    }
    // Set after success and failure alike, because only a Check that sees this flag clears
    // fetching_ and marks the service ready.
    pendingServerConfig_ = true;
    ScheduleCheck();
}

Async::Task<void> RemoteSettings::Check() {
    // Stays set across the await below, so a ScheduleCheck call made while activation is running
    // cannot book a second check.
    checking_ = true;
    if (pendingServerConfig_) {
        bool activated = false;
        try {
            co_await client_->Activate();  // whether anything changed does not matter
            activated = true;
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "RemoteSettings activation");
        }
        if (activated) Engine::Log::Info("Firebase remote config activated");
        // Even a failed activation ends this fetch: the next resume may fetch again, and the
        // boot chain waiting for readiness goes on with the values the client has.
        configValueCache_.clear();
        // The state is settled before the listeners run: a handler sees IsReady() true and, with
        // the cache already emptied, reads the newly activated values. Values cached while
        // Activate was awaited are dropped as well.
        fetching_ = false;
        pendingServerConfig_ = false;
        isFetched_ = true;
        // After a failed activation the service turns ready without either event, so readiness has
        // to be read from IsReady(), not inferred from an event.
        if (activated) {
            onSettingsUpdated_.Raise("RemoteSettings.OnSettingsUpdated", *this);
            onCoreSettingsUpdated_.Raise("RemoteSettings.OnCoreSettingsUpdated", *this);
        }
    }
    // Must precede ScheduleCheck, which returns at once while checking_ is set; the other way
    // round, the poll would stop until the next fetch.
    checking_ = false;
    ScheduleCheck();
}

void RemoteSettings::ScheduleCheck() {
    if (checking_ || !timers_ || IsDestroyed()) return;
    // Holding a timer is not proof of a booking, since it may have ended already; only one that is
    // not done counts.
    if (checkTimer_ && !checkTimer_->IsDone()) return;
    // A one-shot timer, not a looped one: Check books its successor when it finishes, so an
    // activation lasting three seconds delays the next check instead of running alongside it.
    checkTimer_ = timers_->Register(
        kCheckIntervalSeconds,
        [this] {
            // Dropped before Check starts, so that the ScheduleCheck at its end does not take this
            // spent timer for a booked one.
            checkTimer_.reset();
            scheduler_->Start(Check(), Lifetime(), "RemoteSettings.Check");
        },
        {}, /*looped*/ false, /*realTime*/ false, Lifetime());
}

// ---- Reads ----------------------------------------------------------------------------------

const SettingValue& RemoteSettings::ReadCachedValue(std::string_view key, SettingType type) {
    // The first read fixes a key's type until the cache is emptied: a key read as int and then as
    // string throws, even if its text would suit both.
    if (auto it = configValueCache_.find(key); it != configValueCache_.end()) {
        if (TypeOf(it->second) != type)
            throw SettingCastError("Setting '" + std::string(key) + "' was read as " + ToString(TypeOf(it->second)) +
                                   " and cannot be read as " + ToString(type));
        return it->second;
    }
    // If the conversion throws, nothing is cached and the next read asks the client again.
    SettingValue value = ReadFromClient(client_->GetValue(key), type, key);
    // The reference points into the cache. Later insertions leave it valid, but the clear in Check
    // ends it, so copy the value rather than keep the reference.
    return configValueCache_.emplace(std::string(key), std::move(value)).first->second;
}

RemoteSettings::ListenerId RemoteSettings::AddOnSettingsUpdated(std::function<void(Core::IServerSettings&)> handler) {
    return onSettingsUpdated_.Add(std::move(handler));
}

void RemoteSettings::RemoveOnSettingsUpdated(ListenerId id) { onSettingsUpdated_.Remove(id); }

// These listeners are kept in a list separate from the one above, so an id must go back to the
// Remove method that matches its Add.
RemoteSettings::ListenerId RemoteSettings::AddOnCoreSettingsUpdated(
    std::function<void(Framework::Core::ICoreServerSettings&)> handler) {
    return onCoreSettingsUpdated_.Add(std::move(handler));
}

void RemoteSettings::RemoveOnCoreSettingsUpdated(ListenerId id) { onCoreSettingsUpdated_.Remove(id); }

// Looks up an exact version in a "version:value" list: with "1.2:blue,1.3:red", player version
// "1.3" gives "red" and "1.4" gives the default. One malformed piece makes the whole setting fall
// back to the default, even if the version is listed correctly elsewhere in it.
std::string RemoteSettings::GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                                 std::string_view defaultValue) {
    // ParseSetting throws on empty text, so without this test an unset setting would be logged as
    // an error.
    if (setting.empty()) return std::string(defaultValue);
    try {
        const auto versions = ParseSetting(setting);
        auto it = versions.find(std::string(playerVersion));
        return it != versions.end() ? it->second : std::string(defaultValue);
    } catch (const std::exception&) {
        Engine::Log::Error("Error parsing setting " + std::string(setting));
        return std::string(defaultValue);
    }
}

// Pieces are not trimmed, so "a:1, b:2" yields the names "a" and " b". A trailing comma leaves an
// empty piece, which throws.
std::map<std::string, std::string> RemoteSettings::ParseSetting(std::string_view setting) {
    std::map<std::string, std::string> out;
    for (const auto& piece : SplitAll(setting, ',')) {
        auto parts = SplitAll(piece, ':');
        if (parts.size() < 2) throw SettingFormatError("Setting piece '" + piece + "' has no ':'");
        if (!out.emplace(parts[0], parts[1]).second)
            throw SettingFormatError("Setting name '" + parts[0] + "' is listed twice");
    }
    return out;
}

// Lists the keys that have an in-code default; a key known only to the server does not appear.
std::vector<std::string> RemoteSettings::Keys() { return defaults_->Keys(); }

// Reads text straight from the client, past the cache, so it neither fixes the key's type nor
// fails on one fixed earlier.
std::string RemoteSettings::GetValueOrDefault(std::string_view key) { return client_->GetValue(key).AsString(); }

// Each of these reads the key named like the property, as the property's type.
#define PF_SETTING(Type, Name) \
    Type RemoteSettings::Name() { return GetCachedValue<Type>(#Name); }

// ---- ICoreServerSettings ----
PF_SETTING(bool, PerfMonEnabled)
PF_SETTING(float, PerfMonChance)
PF_SETTING(std::string, PerfMonDeviceOverrides)
PF_SETTING(bool, ShowBannerAds)
PF_SETTING(int, PromotionRefreshInterval)
PF_SETTING(std::string, PromotionConfigUrl)
PF_SETTING(int, NetworkStatusInterval)
PF_SETTING(std::string, NetworkStatusUrl)
PF_SETTING(bool, ShinyRewardedButtons)
PF_SETTING(bool, EnableFirebaseScreenNameEvents)
PF_SETTING(std::string, FeedUrl)
PF_SETTING(bool, IsSurveyEnabled)
PF_SETTING(std::string, SurveyConfigUrl)
PF_SETTING(int, SurveyGemRewardAmount)
PF_SETTING(int, SurveyCooldownHours)
PF_SETTING(std::string, ForcedVersion)
PF_SETTING(std::string, PromptVersion)
PF_SETTING(std::string, AppUpdateUrlAndroid)
PF_SETTING(std::string, AppUpdateUrlApple)
PF_SETTING(std::string, DynamicLinkConfigUrl)
PF_SETTING(std::string, TwelveTraitsSurveyId)
PF_SETTING(std::string, TwelveTraitsApiKey)

std::vector<std::string> RemoteSettings::EnabledPrompts() {
    const auto text = GetCachedValue<std::string>("EnabledPrompts");
    // Splitting empty text would give one prompt with an empty name instead of none.
    if (text.empty()) return {};
    return SplitAll(text, ',');
}

// ---- IOfferServerSettings ----
PF_SETTING(std::string, OfferConfigUrl)

double RemoteSettings::OfferCooldownHours() { return GetCachedValue<int>("OfferCooldownHours"); }

#undef PF_SETTING

}  // namespace Pebblefen::Core
