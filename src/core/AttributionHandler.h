#pragma once
// The game's consent service for install attribution. The attribution SDK needs nothing more
// once the player agrees to the privacy policy, so consent changes nothing here; the service is
// bound so that attribution stands among the consent services.
#include "framework/core/IUserConsentService.h"
#include "platform/di/Deps.h"

namespace Brannic::System {

class AttributionHandler final : public Tesk::Core::Analytics::IUserConsentService {
public:
    using Deps = Di::Deps<>;
    using Interfaces = Di::Interfaces<Tesk::Core::Analytics::IUserConsentService>;

    void ConsentGranted() override;
};

}  // namespace Brannic::System
