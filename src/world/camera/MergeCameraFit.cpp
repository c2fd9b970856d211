/*
 * Each LateUpdate, Fit gathers the screen size, the board's cell size and the extent of both bars
 * in pixels, and FitSize turns them into the camera's orthographic size. A missing bar counts as
 * height 0 and a missing tile grid as cells of one unit, so the fit works while parts of the scene
 * are absent.
 */
#include "world/camera/MergeCameraFit.h"

#include <algorithm>
#include <cmath>

#include "board/MergeGrid.h"
#include "orders/cards/TaskCardView.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/UiSystem.h"
#include "world/camera/IBottomBarArea.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(MergeCameraFit, "MergeCameraFit", .Field("gridFill", &MergeCameraFit::gridFill));

float MergeCameraFit::CanvasScaleFactor(const Engine::CanvasScaler* scaler, Engine::Vec2 screen) {
    if (!scaler) return 1;
    switch (scaler->uiScaleMode) {
        case Engine::CanvasScaleMode::ConstantPixelSize: return scaler->scaleFactor;
        case Engine::CanvasScaleMode::ScaleWithScreenSize: {
            const Engine::Vec2 ref = scaler->referenceResolution;
            // A size of zero or less has no usable logarithm, so the scale falls back to 1.
            if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
            const float match = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
            const float w = std::log2(screen.x / ref.x), h = std::log2(screen.y / ref.y);
            // Blends the two ratios as powers of two: a 2160 by 1920 screen on a 1080 by 1920
            // reference gives w = 1 and h = 0, and match 0.5 gives 2^0.5, about 1.41.
            return std::pow(2.0f, w + (h - w) * match);
        }
    }
    return 1;
}

float MergeCameraFit::FitSize(Engine::Vec2 cell, Engine::Vec2 screen, float barBottom, float barHeight,
                              float gridFill) {
    // Zero tells Fit to leave the camera's size alone.
    if (screen.x <= 0 || screen.y <= 0 || gridFill <= 0) return 0;
    const float aspect = screen.x / screen.y;
    // The orthographic size is half the view's height, hence the 2. With cells of 1, a 1080 by
    // 1920 screen and gridFill 0.9 the width needs 7 / (0.9 * 0.5625 * 2), about 6.91; bars of 192
    // pixels each leave 0.8 free, so the height needs 9 / (0.8 * 2 * 0.9) = 6.25 and the width
    // decides.
    const float sizeForWidth = cell.x * GridColumns / (gridFill * aspect * 2);
    const float free = std::max(1 - (barBottom + barHeight) / screen.y, 0.01f);
    const float sizeForHeight = cell.y * GridRows / (free * 2 * gridFill);
    return std::max(sizeForWidth, sizeForHeight);
}

void MergeCameraFit::Construct(std::shared_ptr<Board::MergeGrid> mergeGrid, Di::Optional<IBottomBarArea> bottomBarView,
                               Di::Optional<Orders::TaskCardView> taskCardView, std::shared_ptr<Engine::UiSystem> ui) {
    mergeGrid_ = std::move(mergeGrid);
    bottomBarView_ = std::move(bottomBarView);
    taskCardView_ = std::move(taskCardView);
    ui_ = std::move(ui);
}

void MergeCameraFit::Awake() { Camera(); }

void MergeCameraFit::Initialize() {
    if (taskCardView_ && taskCardView_->Owner()) taskCardRect_ = taskCardView_->Owner()->SelfRef();
}

Engine::Camera* MergeCameraFit::Camera() {
    // Looked up again on each call until a camera is found, then kept.
    if (!cam_ && Owner()) cam_ = Owner()->GetComponent<Engine::Camera>();
    return cam_;
}

void MergeCameraFit::LateUpdate() { Fit(); }

void MergeCameraFit::Fit() {
    auto* camera = Camera();
    if (!camera || !ui_ || !mergeGrid_) return;
    const Engine::Vec2 screen = ui_->ScreenSize();
    Engine::Vec2 cell{1, 1};
    if (auto* grid = mergeGrid_->TileGrid.Get()) cell = grid->cellSize;
    // A strip lying wholly above the screen's top edge would give a negative height, so it counts
    // as 0.
    float barBottom = 0;
    if (auto* strip = taskCardRect_.Get())
        if (auto rect = Engine::ScreenRectOf(*strip)) barBottom = std::max(rect->y + rect->h, 0.0f);
    float barHeight = 0;
    if (auto* bar = bottomBarView_ ? bottomBarView_->MainBarRect() : nullptr)
        if (auto placement = Engine::PlacementOf(*bar)) {
            auto* canvas = Engine::RootCanvasOf(*bar);
            const auto* scaler =
                canvas && canvas->Owner() ? canvas->Owner()->GetComponent<Engine::CanvasScaler>() : nullptr;
            // The bar's height is in canvas units, while FitSize compares it with screen pixels.
            barHeight = placement->rect.h * CanvasScaleFactor(scaler, screen);
        }
    const float size = FitSize(cell, screen, barBottom, barHeight, gridFill);
    if (size > 0) camera->orthographicSize = size;
}

}  // namespace Pebblefen::World
