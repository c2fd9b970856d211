#pragma once
// The achievements' stat counter ("MergeTile", "CompleteTask", ...), named as the achievements
// name it on the bus. The achievements build on the board, the orders and the tasks, which send
// it today; it goes once those fire facts of their own that the achievements hear. The rewards
// fire nothing of it: the wallet announces CurrencyTracker::BalanceChangedSignal and the daily
// session DailySessionTracker::NewDaySignal. The rewards install declares it on the global bus.
#include <cstdint>
#include <string>

namespace Pebblefen::Rewards {

struct AchievementStateUpdater {
    struct Signal {
        struct IncrementLongStat {
            std::string Id;
            std::int64_t Amount = 0;
        };
    };
};

}  // namespace Pebblefen::Rewards
