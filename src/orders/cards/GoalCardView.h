#pragma once
// The goal card over an open task grid (a shrine's puzzle board): titled "Target", it shows the
// grid task's face, name and the items its goal asks for, each with how many of them the board
// holds of how many it needs, lit once the board holds them all (ticked while the solved goal
// flies in); no rewards, no Go button. It
// shows while a board other than the main one is open and a task grid was opened, in place of the
// card strip (its sibling "TaskCardView", hidden meanwhile and shown again after), and hides with
// the main board or when the board closes. The task comes from IOpenTaskGrid (the tasks layer
// answers it with the grid marker the player tapped).
//
// It is where the shrine's completion flies the solved tiles: Board::IShrineGoal gives the shown
// requirements, each with where its slot stands in the board's world. Its one slot is filled as
// every card of the strip is (BaseTaskCardView), its rows counting what the board holds.
//
// Template ("Templates/GoalCardView"): fields SetName (Text), Card (a copy of
// "Templates/TaskCard"). Automation: MergeArea/BoardCanvas/GoalCardView/Card/Requirements/Req0.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/IShrineGoal.h"
#include "orders/cards/BaseTaskCardView.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Text;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
struct MergeGridConfig;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class MergeGrid;
}  // namespace Pebblefen::Board

namespace Pebblefen::Orders {

class IOpenTaskGrid;
class IRequirementsChecker;

class GoalCardView : public BaseTaskCardView, public Board::IShrineGoal {
public:
    using Interfaces = Di::Interfaces<Board::IShrineGoal>;
    static constexpr const char* TargetSetName = "Target";
    static constexpr const char* MainBoardKey = "Inventory";
    // The card strip's object beside the card, which the card stands in for.
    static constexpr const char* StripName = "TaskCardView";

    // One shown requirement row: what the board holds of it (at most what is needed) of what is
    // needed, and whether it holds them all.
    struct Row {
        int OnBoard = 0;
        int Needed = 0;
        bool Met = false;
    };

    Engine::Ref<Engine::GameObject> Card;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                   Di::Optional<IOpenTaskGrid> openGrid = {}, Di::Optional<Board::MergeGrid> grid = {},
                   Di::Optional<IRequirementsChecker> checker = {},
                   Di::Optional<Core::ILocalizedTextProvider> texts = {}, Di::Optional<Engine::UiSystem> ui = {});
    void OnDestroy() override;

    // A board opened: the card shows for a task grid's board (not the main one) once a grid task
    // was opened, with that task's goal.
    void OnBoardShown(const Data::MergeGridConfig& config);
    // The main board opened or the board closed: the card hides.
    void Hide();
    // The board changed: the shown card's counts anew (not while the goal's tiles fly in).
    void Refresh();
    // The shrine's completion runs (its tiles left the board for the card) or is over.
    void SetCompleting(bool completing);

    bool IsShown() const;
    // The grid task shown (the last one opened), none before any.
    const std::optional<TaskCardInfo::TaskSource>& ActiveTask() const { return activeGrid_; }
    const std::shared_ptr<TaskCardInfo>& ShownCard() const { return card_; }
    const std::vector<Row>& Rows() const { return rows_; }

    // The base's showing, then the slot's rewards, pack and Go button hidden: a goal pays
    // nothing here and has nothing to serve.
    void SetCurrentlyActive(const std::string& setName, const ITaskCards::CardList& cards) override;
    std::size_t SlotViewCount() const override { return 1; }
    Engine::GameObject* SlotView(std::size_t slot) const override;

    // ---- Board::IShrineGoal ----
    std::vector<Slot> ShownRequirements() const override;

protected:
    std::vector<RequirementRow> RequirementRows(std::size_t slot, const TaskCardInfo& card) override;

private:
    void Fill();
    // The strip beside the card: hidden while the card shows, back as it was after.
    void CoverStrip(bool cover);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<IOpenTaskGrid> openGrid_;
    std::shared_ptr<Board::MergeGrid> grid_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::vector<Di::Subscription> subscriptions_;

    std::optional<TaskCardInfo::TaskSource> activeGrid_;
    std::shared_ptr<TaskCardInfo> card_;
    std::vector<Row> rows_;
    // The strip the card stands in for, while the card hid it.
    Engine::Ref<Engine::GameObject> hiddenStrip_;
    bool shown_ = false;
    bool completing_ = false;
};

}  // namespace Pebblefen::Orders
