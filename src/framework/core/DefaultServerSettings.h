#pragma once
// Fixed framework settings with no remote source, for a run without the remote-config service.
// The values below are the framework's own fallbacks; every other setting is false, 0 or empty,
// it is never ready, its update event never fires, and GetValueOrDefault is not available.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ICoreServerSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {

class DefaultServerSettings : public Framework::Core::ICoreServerSettings {
public:
    using Interfaces = Di::Interfaces<Framework::Core::ICoreServerSettings>;

    bool PerfMonEnabled() override { return false; }
    float PerfMonChance() override { return 0.0f; }
    std::string PerfMonDeviceOverrides() override { return {}; }
    bool IsReady() const override { return false; }
    ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)> handler) override;
    void RemoveOnCoreSettingsUpdated(ListenerId) override {}
    bool ShowBannerAds() override { return false; }
    int PromotionRefreshInterval() override { return 120; }
    std::string PromotionConfigUrl() override { return {}; }
    int NetworkStatusInterval() override { return 120; }
    std::string NetworkStatusUrl() override;
    int InterstitialAdIntervalSecs() override { return 120; }
    std::vector<std::string> Keys() override { return {}; }
    // Throws std::logic_error: there is no client to ask.
    std::string GetValueOrDefault(std::string_view key) override;
    bool ShinyRewardedButtons() override { return true; }
    bool EnableFirebaseScreenNameEvents() override { return false; }
    // The shared feed location; "{language}" stands for the player's language code.
    std::string FeedUrl() override;
    bool IsSurveyEnabled() override { return false; }
    std::string SurveyConfigUrl() override { return {}; }
    int SurveyGemRewardAmount() override { return 0; }
    int SurveyCooldownHours() override { return 48; }
    std::string ForcedVersion() override { return {}; }
    std::string PromptVersion() override { return {}; }
    std::string AppUpdateUrlAndroid() override { return {}; }
    std::string AppUpdateUrlApple() override { return {}; }
    std::vector<std::string> EnabledPrompts() override { return {}; }
    std::string DynamicLinkConfigUrl() override { return {}; }
    std::string TwelveTraitsSurveyId() override { return {}; }
    std::string TwelveTraitsApiKey() override { return {}; }

private:
    ListenerId nextId_ = 1;
};

}  // namespace Pebblefen::Framework::Core
