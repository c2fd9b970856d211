#pragma once
// A building that opens the research window when tapped (its optional button, or a scene event
// calling ShowResearch). It keeps a row per crafting building the player has built, each with
// the building's icon, refreshed at start and before every showing; the window itself is the
// research window, opened through the research commands with the live record.
//
//   - {type: ResearchBuilding, Button: Buildings/Library/Button/Pin}
#include <memory>
#include <vector>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/research/ResearchView.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
}
namespace Pebblefen::Data {
class CraftingState;
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class ResearchBuilding final : public Engine::Component {
public:
    using CraftingRecord = Framework::Data::ISaveManager<Data::CraftingState>;

    // ---- Scene values ----
    Engine::Ref<Engine::Button> Button;
    // What a research here would cost (kept for the scene; the research rules set the price).
    Data::TileType researchCostType = Data::TileType::MagicShard;
    int researchCostLevel = 0;
    int researchCostQty = 1;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<CraftingRecord> craftingState);

    void Start() override;

    // One row per built crafting building, in the buildings' order.
    void InitItems();
    // Refreshes the rows and opens the research window.
    void ShowResearch();
    const std::vector<ResearchView::ResearchItem>& Items() const { return resarchItems_; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<CraftingRecord> craftingState_;
    std::vector<ResearchView::ResearchItem> resarchItems_;
};

}  // namespace Pebblefen::World
