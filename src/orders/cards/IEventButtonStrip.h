#pragma once
// The live events' buttons on the card strip over the board: a button is made from its template,
// keyed by the name of the event window it opens (one per key: a second replaces the first), and
// ordered by the consume type of the points that fly to it (else by the key).
#include <optional>
#include <string>

#include "data/ConsumeData.h"
#include "platform/async/Task.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Ui {
class EventButton;
}

namespace Pebblefen::Orders {

class IEventButtonStrip {
public:
    virtual ~IEventButtonStrip() = default;
    // The new button of the template at `address`, after the existing ones at sibling index -1.
    // A template that cannot be made fails the task with its error; nothing is kept then.
    virtual Async::Task<Ui::EventButton*> InstantiateEventButton(
        std::string address, std::string viewType, std::optional<Data::ConsumeData::ConsumeType> consumeType,
        int siblingIndex) = 0;
    // Removes and destroys the button of that key (an error is logged when there is none).
    virtual void DestroyEventButton(const std::string& viewType) = 0;
    // The strip refreshes at its next late update.
    virtual void MarkStripDirty() = 0;
    // The screen point above the board where rewards that fly off the strip's buttons land.
    virtual Engine::Vec2 GridTopPosition() const { return {}; }
};

}  // namespace Pebblefen::Orders
