#pragma once
// Sizes the merge camera after every frame's updates so that the board (7 columns by 9 rows of
// the board's cells) fills at most gridFill of the screen's width and of the height left
// between the card strip above it and the HUD's bottom bar below it.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Camera;
class CanvasScaler;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Board {
class MergeGrid;
}
namespace Pebblefen::Orders {
class TaskCardView;
}

namespace Pebblefen::World {

class IBottomBarArea;

class MergeCameraFit : public Engine::Component, public Di::IInitializable {
public:
    static constexpr int GridColumns = 7;
    static constexpr int GridRows = 9;

    float gridFill = 0.9f;

    // A root canvas's scale on a screen: 1 without a scaler; the constant factor; or, scaling
    // with the screen size, 2^lerp(log2(w / ref w), log2(h / ref h), match in [0, 1]).
    static float CanvasScaleFactor(const Engine::CanvasScaler* scaler, Engine::Vec2 screen);
    // The orthographic size that fits the board: the larger of what its width and its height
    // between the bars (pixels from the top down to the strip's lower edge; the bar's height)
    // need; the free height never counts below 1% of the screen.
    static float FitSize(Engine::Vec2 cell, Engine::Vec2 screen, float barBottom, float barHeight, float gridFill);

    void Construct(std::shared_ptr<Board::MergeGrid> mergeGrid, Di::Optional<IBottomBarArea> bottomBarView,
                   Di::Optional<Orders::TaskCardView> taskCardView, std::shared_ptr<Engine::UiSystem> ui);
    void Awake() override;
    void Initialize() override;
    void LateUpdate() override;

    Engine::Camera* Camera();
    void Fit();

private:
    std::shared_ptr<Board::MergeGrid> mergeGrid_;
    std::shared_ptr<IBottomBarArea> bottomBarView_;
    std::shared_ptr<Orders::TaskCardView> taskCardView_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Engine::Camera* cam_ = nullptr;
    Engine::Ref<Engine::GameObject> taskCardRect_;
};

}  // namespace Pebblefen::World
