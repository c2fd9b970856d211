#pragma once
// Takes the player who wants to protect the progress to the settings popup, where accounts are
// linked (the cloud-save prompt's "yes").
#include <memory>

#include "data/cloud/IProgressProtection.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Ui {

class SettingsViewOpener final : public Data::IProgressProtection {
public:
    using Interfaces = Di::Interfaces<Data::IProgressProtection>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit SettingsViewOpener(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void ShowProtectionOptions() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Ui
