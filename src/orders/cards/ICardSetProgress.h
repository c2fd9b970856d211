#pragma once
// How far a set of the card strip has come, where the strip shows a bar for it: the orders' set
// ("Otter's Orders": orders filled of the orders given) and each island area whose finishing
// pays rewards (tasks done of its tasks). None for any other set, which shows no bar. The orders
// cannot see the task sets' counts; the tasks layer answers (Tasks::CardSetProgress).
#include <optional>
#include <string>

namespace Pebblefen::Orders {

class ICardSetProgress {
public:
    struct Progress {
        int Completed = 0;
        int Total = 0;
    };

    virtual ~ICardSetProgress() = default;
    virtual std::optional<Progress> SetProgress(const std::string& setName) const = 0;
};

}  // namespace Pebblefen::Orders
