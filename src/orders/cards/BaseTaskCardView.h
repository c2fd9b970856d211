#pragma once
// What the card strip over the board and the goal card over a task grid share: a set's name
// over a row of card slots, and how one slot's widget shows a card. Showing a set writes the
// set's name and fills slot i with card i, every other slot hidden (a set never fills more slots
// than there are): an island task, an order or a recipe shows its face, its title and up to three
// requirement rows (picture, count, a glow when the rest is at hand, a tick when enough were
// handed in); an adventure step shows its picture alone; a grid goal leaves its slot as it was.
// Each view says what its rows count (the strip the hand-ins, the goal card the board) and adds
// its own parts (rewards, Go buttons) after.
//
// A slot widget's children: "SocialTray", "Portrait" (Image), "Title" (Text),
// "Requirements/Req0".."Req2" (each "Icon" Image, "Count" Text, "Highlight", "Check"), "Rewards".
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "orders/cards/ITaskCards.h"
#include "orders/cards/TaskCardStrip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/IAvatarPortraits.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class IRequirementsChecker;
class TaskCardInfo;

class BaseTaskCardView : public Engine::Component {
public:
    static constexpr int RequirementSlots = TaskCardStrip::RequirementSlots;
    using RequirementRow = TaskCardStrip::RequirementRow;

    // ---- Scene values ----
    Engine::Ref<Engine::Text> SetName;

    // Shows the set in the slots (see above).
    virtual void SetCurrentlyActive(const std::string& setName, const ITaskCards::CardList& cards);
    // Hides every slot.
    void DeactivateAllTasks();
    // Fills the slot's widget with an island task, an order or a recipe.
    void PopulateTaskCard(std::size_t slot, Engine::GameObject& view, const TaskCardInfo& card);
    // Fills the widget with an adventure step: its picture in the first row, no count, no rewards.
    void PopulateAdventureStep(Engine::GameObject& view, const TaskCardInfo& card);

    // The number of slots and each one's widget (null where the scene has none).
    virtual std::size_t SlotViewCount() const = 0;
    virtual Engine::GameObject* SlotView(std::size_t slot) const = 0;

protected:
    // What the slot's rows show of the card's first RequirementSlots requirements (fewer rows hide
    // the rest).
    virtual std::vector<RequirementRow> RequirementRows(std::size_t slot, const TaskCardInfo& card) = 0;

    void SetCardServices(std::shared_ptr<IRequirementsChecker> checker,
                         std::shared_ptr<Core::ILocalizedTextProvider> texts);
    // The key's text; a key without a text shows as itself.
    std::string Text(const std::string& key) const;

    std::shared_ptr<IRequirementsChecker> checker_;    // the requirements' pictures
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;  // friends' faces on their orders' cards
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Orders
