/*
 * Draws a trail of pooled footprints from the fox to a destination and keeps it up to date.
 * DrawPathTo snaps the destination to a navigation grid and marks the trail as set; from then on
 * LateUpdate rebuilds the route and lays the footprints again until Clear. BuildRoute fills
 * gridPath_ with the cells to mark, and LayFootprints matches the number of footprints to it. An
 * empty route is the common result of any failure and simply leaves no footprints out.
 */
#include "world/path/PathRenderer.h"

#include "data/GameData.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"
#include "world/path/PathTrail.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(PathRenderer, "PathRenderer", .Field("scaleUp", &PathRenderer::scaleUp));

namespace {
Engine::Color ToColor(const Data::RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void PathRenderer::Construct(Di::Optional<Data::GameData> gameData, Di::Optional<FoxController> foxController,
                             Di::Optional<FootprintEffect::Pool> footprintPool) {
    gameData_ = std::move(gameData);
    fox_ = std::move(foxController);
    pool_ = std::move(footprintPool);
    pulseColors_.clear();
    if (gameData_)
        for (const auto& c : gameData_->PathPulseColors) pulseColors_.push_back(ToColor(c));
}

Engine::TileGrid* PathRenderer::MainGrid() {
    if (!mainGrid_ && Owner() && GetScene())
        if (auto* object = GetRuntime().Scenes().FindWithTag("MainGrid"))
            if (auto* grid = object->GetComponent<Engine::TileGrid>()) mainGrid_ = grid->SelfRef<Engine::TileGrid>();
    return mainGrid_.Get();
}

void PathRenderer::DrawPathTo(Engine::Vec2 destination) {
    mainGrid_.Reset();  // the island may have changed since the last trail
    hasDestination_ = false;
    if (Owner() && GetScene())
        for (auto* navigation : GetRuntime().Scenes().FindObjectsOfType<Engine::NavigationGrid>()) {
            Engine::Vec2 hit;
            // The first navigation grid with a point within SnapDistance wins. If none has one,
            // the trail still counts as set but its route stays empty.
            if (navigation->SamplePosition(destination, SnapDistance, hit)) {
                destination_ = hit;
                hasDestination_ = true;
                break;
            }
        }
    isSet_ = true;
    BuildRoute();
}

void PathRenderer::BuildRoute() {
    // Cleared before the checks, so an early return or a failed path search cannot leave the
    // previous route on show.
    gridPath_.clear();
    auto* grid = MainGrid();
    if (!hasDestination_ || !grid || !fox_) return;
    Engine::NavigationPath path;
    // The corner list is lent to the path and taken back below, so its storage can be reused from
    // frame to frame.
    path.corners.swap(corners_);
    if (fox_->CalculatePath(destination_, path)) PathTrail::GridRoute(path.corners, *grid, gridPath_);
    corners_.swap(path.corners);
}

void PathRenderer::ReturnFootprints() {
    if (pool_)
        for (auto& footprint : footprints_) pool_->Despawn(*footprint);
    footprints_.clear();
}

void PathRenderer::LayFootprints() {
    if (!pool_) return;
    const std::size_t cells = gridPath_.size();
    // The route's first cell gets no footprint, so 5 cells need 4, and a route of one cell or none
    // needs none. Footprint i - 1 therefore belongs to cell i in the loop below.
    const std::size_t wanted = cells > 1 ? cells - 1 : 0;
    // The footprints out are kept and laid again; only the difference goes back to or comes out
    // of the pool, so a trail followed frame after frame switches no object on or off.
    while (footprints_.size() > wanted) {
        pool_->Despawn(*footprints_.back());
        footprints_.pop_back();
    }
    while (footprints_.size() < wanted) footprints_.push_back(pool_->Spawn());
    const int pulse = PathTrail::Pulse(Owner() && GetScene() ? GetRuntime().GetTime().fixedTime : 0.0, cells);
    const bool repeating = gameData_ && gameData_->RepeatPathPulse;
    const int repeat = repeating ? gameData_->PathPulseRepeatInterval : 0;
    const Engine::Color ordinary = gameData_ ? ToColor(gameData_->PathColor) : Engine::Color::White();
    const float adjustment = gameData_ ? gameData_->PathAdjustment : 0.0f;
    static constexpr float kBand[3] = {0.0f, 0.5f, 1.0f};
    for (std::size_t i = 1; i < cells; ++i) {
        FootprintEffect& footprint = *footprints_[i - 1];
        // Footprints kept from the last frame do not pass through OnSpawned again, so they are
        // reset here.
        footprint.Init();
        if (auto* object = footprint.Owner()) {
            Engine::SetWorldPosition(*object, gridPath_[i]);
            // The scale is written for both outcomes, because the footprint enlarged in the last
            // frame has to shrink once the pulse moves on.
            object->GetTransform().localScale = static_cast<int>(i) == pulse ? scaleUp : Engine::Vec2{1, 1};
        }
        const int slot = PathTrail::BandSlot(i, pulse, repeat, cells);
        // A negative slot lies outside the pulse and takes the ordinary colour. Slots 0, 1 and 2
        // pick the start, middle and end of the pulse gradient, so slot 1 reads it at 0.5.
        footprint.SetColor(slot < 0 ? ordinary : PathTrail::Gradient(pulseColors_, kBand[slot]));
        footprint.SetRotation(PathTrail::Rotation(gridPath_, i, adjustment));
    }
}

void PathRenderer::LateUpdate() {
    if (!isSet_) return;
    // The route is asked of the fox anew each frame, so the trail follows as the fox moves. It has
    // to come before laying, which reads gridPath_.
    BuildRoute();
    LayFootprints();
}

void PathRenderer::Clear() {
    ReturnFootprints();
    // Without this the next LateUpdate would take footprints out of the pool again.
    isSet_ = false;
}

void PathRenderer::OnDestroy() {
    // Despawn can throw during teardown; the exception is stopped here, and the list is emptied so
    // that no reference to a footprint remains.
    try {
        ReturnFootprints();
    } catch (...) {
        footprints_.clear();  // the pool went first
    }
}

}  // namespace Pebblefen::World
