#pragma once
// The onboarding switches of the remote setting "OnboardingImprovements" ("Name:true,..."): a
// switch is on only when its entry reads as true. A text that does not parse is logged and
// counts as empty (every switch off) until the text changes.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "producers/effects/IOnboardingSwitches.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class OnboardingSwitches final : public Producers::IOnboardingSwitches {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit OnboardingSwitches(std::shared_ptr<Core::IServerSettings> settings);

    bool IsEnabled(std::string_view id) override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
    std::string parsedText_;
    bool parsed_ = false;
    std::map<std::string, std::string> switches_;
};

}  // namespace Pebblefen::Board
