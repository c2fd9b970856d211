#pragma once
// What the research and tome rewards hand to the island's research: points to add, and a tome
// received (with the "New Tome" popup when a story dialog gives it). The world's research
// progress serves it.
#include <string>

namespace Pebblefen::Rewards {

class IResearchAwards {
public:
    virtual ~IResearchAwards() = default;
    // Adds research points (a negative amount is taken off) and saves at once.
    virtual void AwardProgress(int amount) = 0;
    // Adds the tome to those received; a name of no tome changes nothing.
    virtual void GiveTome(const std::string& tomeId, bool showFancyUnlock) = 0;
};

}  // namespace Pebblefen::Rewards
