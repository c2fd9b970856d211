#pragma once
// The framework's saved record of the player's consent. Nothing consent-gated starts before
// AgreedToPrivacyPolicy is set: the privacy views set it and save, and the core services start
// on that save. The outreach features keep their state here as well: the user prompts, the news
// feed and the deep links received.
//
// Saved as "Tesk.Core.Data.CoreSettings" in slot 0. A file written before a field existed loads
// with that field's default.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/DynamicLinkData.h"
#include "framework/core/UserPromptStatus.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Framework::Data {

class CoreSettings final : public Framework::Data::SaveData {
public:
    bool AgreedToPrivacyPolicy = false;
    Framework::Data::SaveTime LastInterstitialTime = Framework::Data::SaveTime::min();
    // Kept for older builds; the game's own audio settings record drives sound and vibration.
    bool SoundsOn = true;
    bool MusicOn = true;
    bool VibrationOn = true;
    Framework::Core::UserPromptStatus PromptStatus;
    Framework::Data::SaveTime LatestFeedEntry = Framework::Data::SaveTime::min();
    bool IsFeedEnabled = false;
    bool AllowPopups = false;
    bool FastPrompts = false;
    std::vector<Framework::Core::DynamicLinkData> ReceivedLinks;

    // Records a deep link received at `receivedAt` (the caller's clock: the record reads none
    // of its own). A link already stored (same text) is not added again: it goes back to New and
    // keeps the time it first arrived. Always true; the caller saves.
    bool AddLink(std::string_view uri, Framework::Data::SaveTime receivedAt);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

}  // namespace Pebblefen::Framework::Data
