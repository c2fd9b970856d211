#pragma once
// The task list, opened by the bottom bar's task button: every available card grouped into its
// sets (the orders' set first, then the island's areas in the order they first appear), each set
// with its chapter progress when it has chapter rewards, each task with what it asks for (a tick
// when the player has it), what it pays and a Go button. Within a set, the tasks the player is
// closest to finishing come first. Go runs the card's go action and closes the list.
//
// The list rebuilds only when it is shown after something changed (a task activated, its
// requirements met or not, a task completed or added, a tile changed on the board).
//
// Template fields: "Title" (Text), "CloseButton" (Button), "ScrollRect" (the list's viewport),
// "Content" (the sets' parent), "Empty" (Text shown without tasks), "MoreAbove", "MoreBelow"
// (hints shown while the list goes on past the viewport), "SetTemplate" (the address of a set:
// a TaskSetView).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "orders/cards/DisplayedTaskListFilter.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "tasks/IAdventureList.h"
#include "tasks/world/TaskListItems.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class ScrollRect;
class Text;
}  // namespace Engine
namespace Pebblefen::Board {
class MergeGridCountCache;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class AreaData;
}
namespace Pebblefen::Orders {
class IRequirementsChecker;
class TaskCardInfo;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Tasks {

class ITaskRegistry;
class TaskProgressionTracker;
class TaskSetView;

class TaskListView : public Ui::SignalView {
public:
    using Card = std::shared_ptr<Orders::TaskCardInfo>;
    using Sets = Orders::DisplayedTaskListFilter::Sets;
    using IconLoaded = std::function<void(const std::string&)>;

    // What a rebuild reads; each part may be missing (texts read as their keys, counts as 0, no
    // icons, no chapter rewards).
    struct Sources {
        std::function<std::string(const std::string& key)> Text;
        std::function<int(const Data::TaskRequirement&)> Count;
        std::function<std::string(const Data::TaskRequirement&, IconLoaded)> RequirementIcon;
        std::function<std::string(const Data::RewardData&, IconLoaded)> RewardIcon;
        std::function<std::string(const Data::RewardData&)> RewardName;
        std::function<std::string(const Data::RewardData&)> RewardAmount;
        std::function<bool(const std::string& set)> HasRewards;
        std::function<std::pair<int, int>(const std::string& set)> Progress;
    };

    // The strip's sets of the cards, then the island's task cards the strip leaves out, by their
    // set, in the order they come.
    static Sets Group(const std::vector<Card>& cards, const Orders::DisplayedTaskListFilter::BoardCount& boardCount);
    // The list's rows of those sets; `go` runs a card's Go. `onIconLoaded` hears late icons.
    static std::vector<TaskViewItem> Assemble(const Sets& sets, const Sources& sources,
                                              const std::function<void(const Card&)>& go,
                                              const std::function<void()>& onIconLoaded = {});
    // The row of one card.
    static TaskSetItem CreateItem(const Orders::TaskCardInfo& card, const Sources& sources,
                                  const std::function<void()>& onIconLoaded = {});

    // One tile of the adventures' row.
    struct AdventureTileItem {
        std::string Icon;
        bool IsCompleted = false;
        bool IsLocked = false;
    };
    // The tiles of these adventures: completed as recorded; locked when neither completed nor
    // the running one.
    static std::vector<AdventureTileItem> AdventureTiles(const std::vector<IAdventureList::Entry>& adventures);

    void Construct(Di::Optional<ITaskRegistry> registry, Di::Optional<Orders::IRequirementsChecker> checker,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Data::AreaData> areaData,
                   Di::Optional<TaskProgressionTracker> progression, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Board::MergeGridCountCache> counts,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<IAdventureList> adventures = {});

    void Rebuild();
    // Refills Adventures from the adventure list and lays its tiles out in AdventureRow.
    void PopulateAdventureTiles();
    void CloseButton();
    // Runs the card's go action (when it has one) and closes the list.
    void GoAction(const Card& card);
    void MarkDirty() { isDirty_ = true; }
    bool IsDirty() const { return isDirty_; }

    std::vector<TaskViewItem> ActiveTaskData;
    std::vector<AdventureTileItem> Adventures;
    bool IsMoreContentAvailableAbove = false;
    bool IsMoreContentAvailableBelow = false;

    Engine::Ref<Engine::Text> Title, Empty;
    Engine::Ref<Engine::Button> CloseButtonRef;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<Engine::GameObject> Content, MoreAbove, MoreBelow, AdventureRow;
    std::string AdventureTileTemplate = "Templates/Tasks/AdventureTile";
    float AdventureTileSpacing = 140;
    std::string SetTemplate = "Templates/Tasks/TaskSetView";
    float SetSpacing = 24;

    void Update() override;
    void OnDestroy() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    Sources MakeSources() const;
    void Layout();
    std::string Text(const std::string& key) const;

    Di::Optional<ITaskRegistry> registry_;
    Di::Optional<Orders::IRequirementsChecker> checker_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Data::AreaData> areaData_;
    Di::Optional<TaskProgressionTracker> progression_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Board::MergeGridCountCache> counts_;
    Di::Optional<IAdventureList> adventures_;
    std::vector<Engine::Ref<Engine::GameObject>> adventureTiles_;
    std::shared_ptr<Di::SignalBus> bus_;
    std::vector<Di::Subscription> subscriptions_;
    std::vector<Engine::Ref<TaskSetView>> setViews_;
    std::uint64_t taskAddedId_ = 0;
    bool isDirty_ = true;
    bool redraw_ = false;  // an icon arrived
    bool scrollToTop_ = false;
};

}  // namespace Pebblefen::Tasks
