/*
 * Keeps the world map's title, picture and visit button in step with the island nearest the middle
 * of the screen. Start gathers the island views and the screen's middle once; Update then measures
 * every island each time and hands the positions to NearestTo, whose index points back into the
 * same list. Islands added or a screen resized after Start are not picked up until Start runs
 * again.
 */
#include "world/travel/WorldMapTitleController.h"

#include <cmath>

#include "platform/base/Value.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "world/travel/WorldMapIslandView.h"

// A map island's data in a scene or template: {AssetName, IslandName, Thumbnail}.
template <>
struct Engine::FieldReader<Pebblefen::Data::IslandData> {
    // This specialization has to stand above the registration of WorldMapIslandView, whose
    // IslandData field has this type.
    static void Read(const Value& v, BuildContext&, std::string_view, Pebblefen::Data::IslandData& out) {
        out.AssetName = v.GetString("AssetName");
        out.IslandName = v.GetString("IslandName");
        out.Thumbnail = v.GetString("Thumbnail");
    }
};

namespace Pebblefen::World {

PF_COMPONENT(WorldMapIslandView, "WorldMapIslandView", .Field("IslandData", &WorldMapIslandView::IslandData));
PF_COMPONENT(WorldMapTitleController, "WorldMapTitleController",
             .Field("IslandContentParent", &WorldMapTitleController::IslandContentParent)
                 .Field("TitleImage", &WorldMapTitleController::TitleImage)
                 .Field("TitleText", &WorldMapTitleController::TitleText)
                 .Field("VisitButton", &WorldMapTitleController::VisitButton));

WorldMapTitleController::Nearest WorldMapTitleController::NearestTo(const std::vector<Engine::Vec2>& positions,
                                                                    Engine::Vec2 center) {
    Nearest best;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float distance = std::hypot(positions[i].x - center.x, positions[i].y - center.y);
        // The index test lets the first island in, since best starts with distance 0, which no
        // distance could beat. Distances 300, 120, 120 give index 1.
        if (best.Index < 0 || distance < best.Distance) best = {static_cast<int>(i), distance};
    }
    return best;
}

void WorldMapTitleController::Construct(Di::Optional<Engine::UiSystem> ui) { ui_ = ui.Shared(); }

void WorldMapTitleController::Start() {
    islands_.clear();
    if (IslandContentParent)
        for (auto* island : IslandContentParent->GetComponentsInChildren<WorldMapIslandView>(true))
            islands_.push_back(island);
    if (ui_) {
        const Engine::Vec2 size = ui_->ScreenSize();
        // The halves are cut to whole units: a width of 1125 gives 562, not 562.5.
        screenCenter_ = {static_cast<float>(static_cast<int>(size.x) / 2),
                         static_cast<float>(static_cast<int>(size.y) / 2)};
    }
}

Engine::Vec2 WorldMapTitleController::ScreenPositionOf(WorldMapIslandView& island) const {
    if (ui_)
        if (auto rect = ui_->ScreenRectOf(*island.Owner())) return rect->Center();
    return island.GetTransform().localPosition;
}

void WorldMapTitleController::Update() {
    std::vector<Engine::Vec2> positions;
    positions.reserve(islands_.size());
    for (auto* island : islands_) positions.push_back(ScreenPositionOf(*island));
    const Nearest nearest = NearestTo(positions, screenCenter_);
    if (nearest.Index >= 0) {
        // Nothing here sets this back to false.
        hasIsland_ = true;
        if (TitleText) TitleText->text = islands_[static_cast<std::size_t>(nearest.Index)]->IslandData.IslandName;
    }
    // With no islands Distance is 0, which would pass as close, so the index is tested too. An
    // island at exactly 250 does not count as close.
    const bool close = nearest.Index >= 0 && nearest.Distance < CloseDistance;
    if (TitleImage) TitleImage->SetActive(close);
    if (VisitButton) VisitButton->Owner()->SetActive(close);
}

}  // namespace Pebblefen::World
