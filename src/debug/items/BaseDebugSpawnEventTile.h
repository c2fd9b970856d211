#pragma once
// The family of items that put the tile of a running achievement event on the board, at a fixed
// level: nothing but a log line when the board is full or no such event runs.
#include <memory>
#include <string>

#include "data/AchievementData.h"
#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Achievements {
class IAchievementEventCache;
class IAchievementEventEnabled;
}  // namespace Pebblefen::Achievements
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Rewards {
class IRewardBoard;
}

namespace Pebblefen::Debug {

class BaseDebugSpawnEventTile : public BaseDebugMenuItem {
public:
    struct Values {
        std::string Label;
        Data::AchievementEventType EventType{};
        int Level = 0;
    };
    BaseDebugSpawnEventTile(std::shared_ptr<Rewards::IRewardBoard> board,
                            std::shared_ptr<Achievements::IAchievementEventEnabled> enabled,
                            std::shared_ptr<Achievements::IAchievementEventCache> events,
                            std::shared_ptr<Framework::Core::ITimeProvider> time, Values values)
        : board_(std::move(board)),
          enabled_(std::move(enabled)),
          events_(std::move(events)),
          time_(std::move(time)),
          values_(std::move(values)) {}

    std::string Name() const override { return values_.Label; }
    void Invoke() override;

private:
    std::shared_ptr<Rewards::IRewardBoard> board_;
    std::shared_ptr<Achievements::IAchievementEventEnabled> enabled_;
    std::shared_ptr<Achievements::IAchievementEventCache> events_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Values values_;
};

}  // namespace Pebblefen::Debug
