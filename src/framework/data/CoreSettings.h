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

namespace Tesk::Core::Data {

class CoreSettings final : public Save::SaveData {
public:
    bool AgreedToPrivacyPolicy = false;
    Save::SaveTime LastInterstitialTime = Save::SaveTime::min();
    // Kept for older builds; the game's own audio settings record drives sound and vibration.
    bool SoundsOn = true;
    bool MusicOn = true;
    bool VibrationOn = true;
    UserPromptStatus PromptStatus;
    Save::SaveTime LatestFeedEntry = Save::SaveTime::min();
    bool IsFeedEnabled = false;
    bool AllowPopups = false;
    bool FastPrompts = false;
    std::vector<DynamicLinkData> ReceivedLinks;

    // Records a deep link received at `receivedAt` (the caller's clock: the record reads none
    // of its own). A link already stored (same text) is not added again: it goes back to New and
    // keeps the time it first arrived. Always true; the caller saves.
    bool AddLink(std::string_view uri, Save::SaveTime receivedAt);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

}  // namespace Tesk::Core::Data
