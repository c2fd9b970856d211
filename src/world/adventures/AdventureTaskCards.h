#pragma once
// The island task cards the strip shows: a card's task is shown while it is an open task step of
// the running adventure (the adventure tracker's active steps) and not secret.
#include <memory>

#include "orders/cards/IShownTaskCards.h"
#include "platform/di/Deps.h"

namespace Pebblefen::World {

class AdventureTracker;

class AdventureTaskCards final : public Orders::IShownTaskCards {
public:
    using Interfaces = Di::Interfaces<Orders::IShownTaskCards>;
    using Deps = Di::Deps<AdventureTracker>;
    explicit AdventureTaskCards(std::shared_ptr<AdventureTracker> tracker) : tracker_(std::move(tracker)) {}

    bool IsShownTask(const Orders::TaskCardInfo& card) const override;

private:
    std::shared_ptr<AdventureTracker> tracker_;
};

}  // namespace Pebblefen::World
