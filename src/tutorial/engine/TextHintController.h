#pragma once
// The text hint of a tutorial step: a box with a line of text (Templates/TutorialTextHint) that a
// step shows at one of the fixed places below, for one area of the game. An island hint shows
// only while the board is closed, a board hint only while it is open, and both step aside for a
// popup; a UI hint shows only over a popup's overlay. While the fox walks the box turns half
// transparent and comes back once it has stood still for a moment. The box is made at the first
// hint, kept, and hidden when the step ends (the runner's HideSignal).
#include <memory>
#include <string>

#include "data/DataTypes.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Runtime;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
}
namespace Pebblefen::Tasks {
class ITaggedObjects;
}

namespace Pebblefen::Tutorial {

class IMovePromptAvatar;
class TutorialTextHint;

class TextHintController final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    struct HideSignal {};

    enum class Area { World = 0, MergeArea = 1, UI = 2 };

    // Where definitions place the box, in canvas units from the canvas centre.
    static constexpr Data::Float3 PositonHighest{3, 72, 0};
    static constexpr Data::Float3 PositonHigh{3, -72, 0};
    static constexpr Data::Float3 PositonMiddle{3, -353, 0};
    static constexpr Data::Float3 PositonLow{3, -568, 0};
    static constexpr Data::Float3 PositonLowest{3, -700, 0};
    // Seconds of stillness after the fox's last move before the box is opaque again; also the
    // length of each fade.
    static constexpr float idleTime = 0.25f;
    static constexpr float MovingAlpha = 0.5f;
    static constexpr int SortingOrder = 100;
    static constexpr const char* Template = "Templates/TutorialTextHint";
    static constexpr const char* BoardTag = "MergeArea";

    using Deps =
        Di::Deps<Di::SignalBus, Engine::Runtime, Di::Optional<Tasks::ITaggedObjects>, Di::Optional<IMovePromptAvatar>,
                 Di::Optional<Framework::Ui::ISharedOverlayView>, Di::Optional<Engine::Tweener>>;
    TextHintController(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                       Di::Optional<Tasks::ITaggedObjects> tags, Di::Optional<IMovePromptAvatar> avatar,
                       Di::Optional<Framework::Ui::ISharedOverlayView> overlay, Di::Optional<Engine::Tweener> tweener);
    ~TextHintController() override;

    void Initialize() override;
    void Dispose() override;

    // Shows `message` at `position` for `area`. Raises the tag finder's error when no object is
    // tagged "MergeArea", and a load error when the template is missing (nothing shows then).
    void Invoke(const std::string& message, Area area, Data::Float3 position);
    void Hide();
    void Tick() override;

    // ---- Read by tests and the automation ----
    bool IsShowing() const { return show_; }
    Area CurrentArea() const { return area_; }
    bool IsMoving() const { return isMoving_; }
    // The box, once made (null before the first hint).
    Engine::GameObject* Box() const;
    TutorialTextHint* TextHint() const;

private:
    bool IsOverlayActive() const;
    bool IsBoardOpen() const;
    void Fade(float alpha);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
    std::shared_ptr<IMovePromptAvatar> avatar_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Engine::Ref<Engine::GameObject> textHint_;
    Engine::Ref<Engine::GameObject> mergeArea_;
    Area area_ = Area::World;
    bool show_ = false;
    bool isMoving_ = false;
    Di::Subscription hidden_;
};

}  // namespace Pebblefen::Tutorial
