#pragma once
// The framework's saved record of the player's consent. Nothing consent-gated starts before
// AgreedToPrivacyPolicy is set: the privacy views set it and save, and the core services start
// on that save. The outreach features keep their state here as well.
#include "data/framework/SaveData.h"

namespace Tesk::Core::Data {

class CoreSettings final : public Save::SaveData {
public:
    bool AgreedToPrivacyPolicy = false;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

}  // namespace Tesk::Core::Data
