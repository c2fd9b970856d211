/*
 * Builds its pages through the grid base: the chains first, then one chain's levels, each page
 * cleared before its buttons are added. Levels are zero-based indexes into the chain, used alike
 * for label, picture and tile.
 */
#include "debug/items/DebugSpawnProducer.h"

#include "data/DataLoader.h"
#include "data/GameData.h"
#include "debug/items/DebugBoardTiles.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Pebblefen::Debug {

void DebugSpawnProducer::Invoke() {
    Clear();
    AddButton("Back", [this] { ResetGrid(); });
    for (const auto& [type, levels] : definitions_->TileConfig().Tiles) {
        // The empty test comes first, since front() on an empty vector is undefined.
        if (levels.empty() || !levels.front().Producer) continue;
        SetIcon(AddButtonWithIcon(Data::ToString(type), [this, type = type] { ShowLevels(type); }), type, 0);
    }
}

void DebugSpawnProducer::ShowLevels(Data::TileType type) const {
    const auto* levels = definitions_->TileConfig().FindChain(type);
    if (!levels) return;
    Clear();
    AddButton("Back", [this] { ResetGrid(); });
    for (int level = 0; level < static_cast<int>(levels->size()); ++level) {
        // A chain of three gives buttons 0, 1 and 2; type and level are captured by value because
        // the tap comes after the loop has ended.
        auto* button = AddButtonWithIcon(Data::ToString(type) + " " + std::to_string(level), [this, type, level] {
            CreateSingleTile(*board_, type, level);
            CloseMenu();
            ResetGrid();
        });
        SetIcon(button, type, level);
    }
}

void DebugSpawnProducer::SetIcon(Engine::GameObject* button, Data::TileType type, int level) const {
    auto* icon = button ? button->Find("Icon") : nullptr;
    auto* image = icon ? icon->GetComponent<Engine::Image>() : nullptr;
    if (image) GameData().SetMergeTile(image->SelfRef<Engine::Image>(), type, level);
}

}  // namespace Pebblefen::Debug
