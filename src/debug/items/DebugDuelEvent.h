#pragma once
// "Duel Event": a sub-menu over the duel. "Force Enable (On)"/"(Off)" flips the duel's stored
// force switch and rebuilds the sub-menu; the others open the duel's window, grant 10 duel points,
// add 1 or 10 to the score, finish the duel, claim its result, start a duel, refresh the schedule
// and forget the instance's state. The status line reads the duel's round, attempt, score against
// the goal and outcome, or whether the duel has no instance or is locked.
#include <functional>
#include <memory>
#include <string>

#include "debug/menu/DebugGridMenuItem.h"

namespace Pebblefen::Community {
class DuelEvent;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Debug {

class DebugDuelEvent final : public DebugGridMenuItem {
public:
    DebugDuelEvent(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<DebugMenuCatalog> allDebugActions,
                   std::shared_ptr<Community::DuelEvent> duel, std::shared_ptr<Rewards::CurrencyTracker> wallet)
        : DebugGridMenuItem(std::move(gameData), std::move(allDebugActions)),
          duel_(std::move(duel)),
          wallet_(std::move(wallet)) {}
    std::string Name() const override { return "Duel Event"; }
    void Invoke() override;

    // The status line's text for the duel as it stands.
    static std::string StatusOf(const Community::DuelEvent& duel);

private:
    // A button whose tap runs `action` and then writes the status line again.
    void AddCommand(const std::string& label, std::function<void()> action) const;

    std::shared_ptr<Community::DuelEvent> duel_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
};

}  // namespace Pebblefen::Debug
