#pragma once
// The window a task marker's tap opens: the task's portrait, name and area, what it asks for
// (counted when the window opened) and what it pays, the area's chapter progress, and the
// complete button. Complete grants the rewards one by one, 0.5 s apart, then hands the task to
// its marker's completion sequence; a task whose requirements are not all there any more
// (checked again on the press) pays nothing and completes nothing.
//
// Template ("Templates/Views/TaskRequirementView"), children by name under "Window":
// "Portrait" (Image), "Header", "TaskName", "RewardsTitle", "Cost/Value" (Text),
// "Requirements/Row0".."Row3" and "Rewards/Row0".."Row2" (rows: "Icon" Image, "Label" Text, a
// requirement row's "Check"), "Chapter" with "Title" (Text) and "Slider" (Slider),
// "btnComplete" (Button, "Label" Text) and "btnClose" (Button).
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class UiSystem;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class AreaData;
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class TaskMarker;
class TaskProgressionTracker;

// One requirement of the shown task, with what the player had when the window opened.
struct RequirementItem {
    Data::TaskRequirement Requirement;
    int Qty = 0;
    std::string Sprite;
};

// One reward row (also the level views' rows).
struct RewardItem {
    std::string Name;
    std::string Sprite;  // used when Reward is not set
    std::optional<Data::RewardData> Reward;
    Data::RgbaColor Color{1, 1, 1, 1};
    bool IsStorage = false;
};

struct TaskRequirementData {
    Engine::Ref<TaskMarker> Task;
    std::string Portrait;
    std::vector<RequirementItem> Requirements;
    std::vector<RewardItem> Rewards;
};

class TaskRequirementView : public Ui::SignalView {
public:
    // The window's rewards have all flown out and it closes to run the task's completion (the
    // HUD hides until the completion has ended; the tutorial will take its next step).
    struct CompletingSignal {};
    static constexpr int RequirementRows = 4;
    static constexpr int RewardRows = 3;
    static constexpr double RewardSpacingSeconds = 0.5;
    static constexpr double ProgressSeconds = 0.25;

    void Construct(std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   Di::Optional<TaskProgressionTracker> progression, Di::Optional<Data::AreaData> areaData,
                   std::shared_ptr<Rewards::RewardInfo> rewardInfo, std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    void CompleteButton();
    void CloseButton();

    // What the window shows now.
    bool IsButtonDisabled = true;
    bool IsComplete = false;
    bool SetHasRewards = false;
    float Progress = 0;
    std::string ProgressText;  // "completed / total" of the chapter, beside its bar
    std::string TaskArea;
    std::string TaskName;
    int AmountRequired = 0;
    std::string Portrait;
    std::vector<RewardItem> Rewards;
    std::vector<std::string> CompletionsInProgress;
    const TaskMarker* Task() const;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    Async::Task<void> Complete(Engine::Ref<TaskMarker> task);
    void Refresh();
    std::string Text(const std::string& key) const;
    std::string RequirementName(const Data::TaskRequirement& requirement) const;
    Engine::Vec2 WorldPositionOf(Engine::GameObject* row) const;

    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    Di::Optional<TaskProgressionTracker> progression_;
    Di::Optional<Data::AreaData> areaData_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Data::GameData> gameData_;
    Engine::Ref<TaskMarker> task_;
    std::vector<RequirementItem> requirements_;
    std::map<int, Engine::Ref<Engine::GameObject>> rewardItemObjects_;
    std::shared_ptr<Engine::Tweener> progressTweener_;
    std::uint64_t completeListener_ = 0, closeListener_ = 0;
};

}  // namespace Pebblefen::Tasks
