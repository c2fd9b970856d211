#pragma once
// The player's panel on the top bar: the portrait, the level (shown from 1), the bar and points
// towards the next level and the XP star. Once the points reach the level's requirement the star
// pulses and shines, and during the first three levels a pointing hand shows where to tap, once
// nothing has blocked it (no task completing, no tutorial dialog) for HandSettleSeconds. A tap
// opens the player's own profile (MyProfileView), where the level-up is taken; with the
// onboarding switch "LevelUpOnMenuOpen" on, a tap while a task completes or a dialog shows opens
// nothing. Experience flights aim at the star. The panel draws on another sorting layer on
// VisibilitySignal (above popups while rewards fly to it).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AvatarState.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "world/effects/SunShine.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Canvas;
class Text;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class IOnboardingSwitches;
}
namespace Pebblefen::Tasks {
class TaskRegistry;
}
namespace Pebblefen::Tutorial {
class TutorialHandSpawner;
}
namespace Pebblefen::Ui {
class AvatarPortrait;
class IAvatarPortraits;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Social {
struct UpdateAvatarSignal;
}

namespace Pebblefen::Hud {

class PlayerXpMiniView : public Engine::Component, public Engine::IPointerClickHandler {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    // Draw the panel on the named sorting layer ("Popups" while rewards fly to it, "UI" after).
    struct VisibilitySignal {
        std::string Layer;
    };
    static constexpr double HandSettleSeconds = 2.0;
    static constexpr int LastLevelWithHand = 2;  // levels 1 to 3 as shown
    static constexpr const char* LevelUpOnMenuOpen = "LevelUpOnMenuOpen";

    // Template fields.
    Engine::Ref<Engine::GameObject> ProfilePortrait;      // the slot the layered portrait fills
    Engine::Ref<Engine::GameObject> PortraitPlaceholder;  // shown until the portrait first draws
    Engine::Ref<Engine::GameObject> ProgressBar;          // its right edge follows the fill
    Engine::Ref<Engine::Text> LevelText, XpText;
    Engine::Ref<Engine::GameObject> XpSprite;
    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Tutorial::TutorialHandSpawner> tutorialHand;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<PlayerRecord> player,
                   std::shared_ptr<Data::GameData> gameData, Di::Optional<Ui::IAvatarPortraits> portraits = {},
                   Di::Optional<Engine::Tweener> tweener = {}, Di::Optional<World::SunShine::Factory> sunShine = {},
                   Di::Optional<Producers::IOnboardingSwitches> onboarding = {},
                   Di::Optional<Tasks::TaskRegistry> tasks = {});
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    void UpdateXp();
    void UpdatePortrait(const std::string& playerId, const std::optional<Data::AvatarState>& avatar);
    void UpdatePortrait(const Social::UpdateAvatarSignal& signal);
    void UpdatePortrait(const Data::PlayerState& playerState);
    void SetLayer(const VisibilitySignal& signal);
    void OnDialogStep(bool isTutorialActive);
    void HideHand();
    // The tap: opens the own profile unless the onboarding switch holds it back.
    void ShowProfile();
    // The hand's frame step at an unscaled time (Update passes the frame's).
    void StepHand(double now);

    // Where experience flights land: the star's centre.
    Engine::Vec2 XpIconPosition() const;
    // Whether a task completion is running (the task registry's count, when the scene has one).
    std::function<bool()> TaskCompleting;
    bool IsLevelUpAvailable() const { return isLevelUpAvailable_; }
    bool IsHandPending() const { return isHandPending_; }
    bool IsHandShown() const { return isHandShown_; }
    bool IsShining() const;

private:
    bool Blocked() const;
    void CancelPulse();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<World::SunShine::Factory> sunShineFactory_;
    std::shared_ptr<Producers::IOnboardingSwitches> onboarding_;
    std::shared_ptr<Tasks::TaskRegistry> tasks_;
    std::shared_ptr<World::SunShine> sunShine_;
    Ui::AvatarPortrait* portrait_ = nullptr;
    std::vector<Di::Subscription> subscriptions_;
    Engine::Tween scaleTween_;
    bool started_ = false;
    bool isLevelUpAvailable_ = false;
    bool xpClicked_ = false;
    bool isDialogShowing_ = false;
    bool isHandPending_ = false;
    bool isHandShown_ = false;
    double clearSince_ = -1;
};

}  // namespace Pebblefen::Hud
