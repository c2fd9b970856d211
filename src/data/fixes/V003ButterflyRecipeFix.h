#pragma once
// Players past the island-5 shrine (or the trial island's cave shrine) get the blacksmith's
// butterfly-net recipe they would have unlocked there, once, with the building level it brings.
#include <memory>

#include "data/records/CraftingState.h"
#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {

class V003ButterflyRecipeFix final : public Framework::Data::IDataFix<CraftingState> {
public:
    static constexpr const char* ShrineTask = "ShrineTask-Island05";
    static constexpr const char* CaveShrineTask = "TrialIslandCaves-Zone01-02CaveOfWhispers-Shrine";
    static constexpr const char* Recipe = "BlacksmithRecipe_02-ButterflyNet";

    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::TaskState>>;
    explicit V003ButterflyRecipeFix(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState);

    int Version() const override { return 3; }
    void Apply(CraftingState& data) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
};

}  // namespace Pebblefen::Data
