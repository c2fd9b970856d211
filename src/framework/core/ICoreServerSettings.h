#pragma once
// The remote settings the framework's own services read: the network probe, cross-promotion,
// the news feed, surveys, prompts and forced update, deep links, banners, the performance
// monitors, screen-name analytics and the debug menu's list of settings.
//
// Reads may fill a cache, so they are not const. Handlers of OnCoreSettingsUpdated run on the
// main thread, in the order they were added, after each activation of fetched values; the id
// an Add returns is what its Remove takes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Framework::Core {

class ICoreServerSettings {
public:
    using ListenerId = std::uint64_t;

    virtual ~ICoreServerSettings() = default;

    virtual bool PerfMonEnabled() = 0;
    // Sampling chance in [0, 1].
    virtual float PerfMonChance() = 0;
    // Comma-separated device models on which the performance monitor always runs.
    virtual std::string PerfMonDeviceOverrides() = 0;
    // True from the first activation on (whether or not that fetch reached the server).
    virtual bool IsReady() const = 0;
    virtual ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)> handler) = 0;
    virtual void RemoveOnCoreSettingsUpdated(ListenerId id) = 0;
    virtual bool ShowBannerAds() = 0;
    virtual int PromotionRefreshInterval() = 0;
    virtual std::string PromotionConfigUrl() = 0;
    // Seconds between two network probes.
    virtual int NetworkStatusInterval() = 0;
    virtual std::string NetworkStatusUrl() = 0;
    virtual int InterstitialAdIntervalSecs() = 0;
    // Every key that has a default, in the defaults' order (the debug menu lists them).
    virtual std::vector<std::string> Keys() = 0;
    // The client's current text for the key, read fresh each time (not cached).
    virtual std::string GetValueOrDefault(std::string_view key) = 0;
    virtual bool ShinyRewardedButtons() = 0;
    virtual bool EnableFirebaseScreenNameEvents() = 0;
    virtual std::string FeedUrl() = 0;
    virtual bool IsSurveyEnabled() = 0;
    virtual std::string SurveyConfigUrl() = 0;
    virtual int SurveyGemRewardAmount() = 0;
    virtual int SurveyCooldownHours() = 0;
    virtual std::string ForcedVersion() = 0;
    virtual std::string PromptVersion() = 0;
    virtual std::string AppUpdateUrlAndroid() = 0;
    virtual std::string AppUpdateUrlApple() = 0;
    // The names of the prompts that may show: the setting cut at every comma, empty pieces
    // kept, nothing trimmed ("a,,b" gives three); an empty setting gives none.
    virtual std::vector<std::string> EnabledPrompts() = 0;
    virtual std::string DynamicLinkConfigUrl() = 0;
    virtual std::string TwelveTraitsSurveyId() = 0;
    virtual std::string TwelveTraitsApiKey() = 0;
};

}  // namespace Pebblefen::Framework::Core
