#pragma once
// The cloud-save policy's conflict question as the save-conflict popup, which only a choice
// closes.
#include <memory>

#include "data/cloud/ISaveConflictPrompt.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Ui {

class SaveConflictPrompt final : public Data::ISaveConflictPrompt {
public:
    using Interfaces = Di::Interfaces<Data::ISaveConflictPrompt>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit SaveConflictPrompt(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void ShowSaveConflict(MetadataMap remote, MetadataMap local, std::function<void()> chooseLocal,
                          std::function<void()> chooseRemote) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Ui
