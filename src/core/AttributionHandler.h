#pragma once
// The game's consent service for install attribution. The attribution SDK needs nothing more
// once the player agrees to the privacy policy, so consent changes nothing here; the service is
// bound so that attribution stands among the consent services.
#include "framework/core/IUserConsentService.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {

class AttributionHandler final : public Framework::Core::IUserConsentService {
public:
    using Deps = Di::Deps<>;
    using Interfaces = Di::Interfaces<Framework::Core::IUserConsentService>;

    void ConsentGranted() override;
};

}  // namespace Pebblefen::Core
