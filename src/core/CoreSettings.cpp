/*
 * Saves and loads the consent flag under one JSON key, which both methods must spell alike for the
 * value to survive.
 */
#include "core/CoreSettings.h"

#include "data/framework/SaveJson.h"

namespace Tesk::Core::Data {

void CoreSettings::WriteFields(nlohmann::json& out) const {
    Save::WriteField(out, "AgreedToPrivacyPolicy", AgreedToPrivacyPolicy);
}

void CoreSettings::ReadFields(const nlohmann::json& in) {
    Save::ReadField(in, "AgreedToPrivacyPolicy", AgreedToPrivacyPolicy);
}

}  // namespace Tesk::Core::Data
