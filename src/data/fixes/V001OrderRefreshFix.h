#pragma once
// Before the otter has been spoken to, the merchant waits for the next order set.
#include <memory>

#include "data/records/CraftingState.h"
#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {

class V001OrderRefreshFix final : public Framework::Data::IDataFix<CraftingState> {
public:
    static constexpr const char* OtterTask = "SpeakWithOtter";

    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::TaskState>>;
    explicit V001OrderRefreshFix(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState);

    int Version() const override { return 1; }
    void Apply(CraftingState& data) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
};

}  // namespace Pebblefen::Data
