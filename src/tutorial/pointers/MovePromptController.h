#pragma once
// The move prompt: while a step has switched it on, a drag hint (Templates/TutorialMove: a text
// and an arrow from where the player should drag) shows at the place tagged "MovePrompt" once
// both the last step's completion and the avatar's last move lie more than the idle time back; it
// goes as soon as the avatar moves (and then comes back after only half a second of stillness),
// and stays away while the board is open or the shared overlay is shown. Steps switch it with
// Invoke (the move-prompt action); nothing else turns it off.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Tasks {
class ITaggedObjects;
}

namespace Pebblefen::Tutorial {

class IMovePromptAvatar;
class PositionFinder;
class TutorialMovePointer;
class TutorialState;

class MovePromptController final : public Di::ITickable {
public:
    static constexpr const char* Template = "Templates/TutorialMove";
    static constexpr const char* BoardTag = "MergeArea";
    static constexpr const char* AnchorTag = "MovePrompt";
    static constexpr float DefaultIdleSeconds = 10;
    static constexpr float AfterMoveIdleSeconds = 0.5f;

    using Interfaces = Di::Interfaces<Di::ITickable>;
    using Deps = Di::Deps<Engine::Runtime, Framework::Data::ISaveManager<TutorialState>,
                          Framework::Data::ISaveManager<Data::PlayerState>, Di::Optional<IMovePromptAvatar>,
                          Di::Optional<Tasks::ITaggedObjects>, Di::Optional<Framework::Ui::ISharedOverlayView>>;
    MovePromptController(std::shared_ptr<Engine::Runtime> runtime,
                         std::shared_ptr<Framework::Data::ISaveManager<TutorialState>> tutorialState,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                         Di::Optional<IMovePromptAvatar> avatar, Di::Optional<Tasks::ITaggedObjects> tags,
                         Di::Optional<Framework::Ui::ISharedOverlayView> overlay);
    ~MovePromptController() override;

    // Raises the tag finder's error when "MergeArea" (or, switching on, "MovePrompt") is not
    // registered.
    void Invoke(bool enabled, const std::string& message, std::shared_ptr<PositionFinder> start,
                std::shared_ptr<PositionFinder> end, float idleTimeSeconds);
    void Tick() override;
    // Degrees from up to the way from `a` to `b`: positive when b lies left of a (or straight
    // above or below), negative when right.
    static float GetAngle(Engine::Vec2 a, Engine::Vec2 b);

    bool IsShowing() const { return isShowing_; }
    float IdleTime() const { return idleTime_; }
    Engine::GameObject* Hint() const;

private:
    TutorialMovePointer* Pointer() const;
    void HideHint();

    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Framework::Data::ISaveManager<TutorialState>> tutorialState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<IMovePromptAvatar> avatar_;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
    std::weak_ptr<Engine::GameObject> hint_;
    Engine::Ref<Engine::GameObject> mergeArea_;
    std::shared_ptr<PositionFinder> start_, end_;
    float idleTime_ = DefaultIdleSeconds;
    bool show_ = false;
    std::string text_;
    bool isShowing_ = false;
    double distanceTravelled_ = 0;
};

}  // namespace Pebblefen::Tutorial
