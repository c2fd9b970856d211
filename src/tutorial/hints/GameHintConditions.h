#pragma once
// The game's answer to what the onboarding hints read: the board's onboarding switches and area
// limits, the runner, the progress record, the board screen, the board and its reward queue, the
// view display manager, the shared overlay, the tutorial's dialogs, the tag registry and the
// interface's touches. What the game lacks counts as "no" (no board: closed; no queue button:
// disabled).
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/hints/IHintConditions.h"

namespace Engine {
class Runtime;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
class IViewDisplayManager;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Data {
class IDataLoader;
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class MergeArea;
class MergeGrid;
class OnboardingSwitches;
class RewardQueueButton;
template <class T>
class Later;
}  // namespace Pebblefen::Board
namespace Pebblefen::Tasks {
class ITaggedObjects;
}

namespace Pebblefen::Tutorial {

class ITutorialDialogs;
class TutorialConfig;
class TutorialState;

class GameHintConditions final : public IHintConditions {
public:
    using Interfaces = Di::Interfaces<IHintConditions>;
    using Deps =
        Di::Deps<Engine::Runtime, Board::OnboardingSwitches, Data::IDataLoader,
                 Di::Optional<Framework::Data::ISaveManager<TutorialState>>, Di::Optional<TutorialConfig>,
                 Di::Optional<Board::MergeArea>, Di::Optional<Board::Later<Board::MergeGrid>>,
                 Di::Optional<Board::Later<Board::RewardQueueButton>>,
                 Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>>,
                 Di::Optional<Framework::Ui::IViewDisplayManager>, Di::Optional<Framework::Ui::ISharedOverlayView>,
                 Di::Optional<ITutorialDialogs>, Di::Optional<Tasks::ITaggedObjects>, Di::Optional<Engine::UiSystem>>;
    GameHintConditions(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Board::OnboardingSwitches> switches,
                       std::shared_ptr<Data::IDataLoader> dataLoader,
                       Di::Optional<Framework::Data::ISaveManager<TutorialState>> tutorialState,
                       Di::Optional<TutorialConfig> runner, Di::Optional<Board::MergeArea> mergeArea,
                       Di::Optional<Board::Later<Board::MergeGrid>> mergeGrid,
                       Di::Optional<Board::Later<Board::RewardQueueButton>> rewardQueueButton,
                       Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                       Di::Optional<Framework::Ui::IViewDisplayManager> views,
                       Di::Optional<Framework::Ui::ISharedOverlayView> overlay, Di::Optional<ITutorialDialogs> dialogs,
                       Di::Optional<Tasks::ITaggedObjects> tags, Di::Optional<Engine::UiSystem> ui);

    bool IsEnabled(std::string_view key) override;
    bool IsInFirstArea() const override;
    bool IsInFirstTwoAreas() const override;
    bool IsInFirstThreeAreas() const override;
    bool IsStepActive() const override;
    bool IsNewPlayerTutorialCompleted() const override;
    bool IsBoardOpen() const override;
    bool IsBoardFull() const override;
    Engine::GameObject* BoardObject() const override;
    bool IsRewardQueueEnabled() const override;
    bool QueueHoldsRootProducer() const override;
    bool NothingDisplayed() const override;
    bool IsOverlayShown() const override;
    bool IsDialogPlaying() const override;
    std::optional<Target> Tagged(std::string_view tag) const override;
    bool UiFingerWentDown() override;
    double Now() const override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Board::OnboardingSwitches> switches_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Framework::Data::ISaveManager<TutorialState>> tutorialState_;
    // Not owned: the runner's tutorials reach the services that hold this (a cycle otherwise).
    std::weak_ptr<TutorialConfig> runner_;
    std::shared_ptr<Board::MergeArea> mergeArea_;
    std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid_;
    std::shared_ptr<Board::Later<Board::RewardQueueButton>> rewardQueueButton_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
    std::shared_ptr<ITutorialDialogs> dialogs_;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
    std::shared_ptr<Engine::UiSystem> ui_;
    bool fingerWasDown_ = false;
};

}  // namespace Pebblefen::Tutorial
