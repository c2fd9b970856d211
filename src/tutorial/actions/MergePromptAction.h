#pragma once
// Aims the board's merge hint: what it looks for (a type and level, or -1 for any pair), whether
// and after how long its hand shows, where it points when it picks a producer, or a forced pair
// the hand drags between. Then the hint starts over and picks its pair in this frame. The places
// are asked when the action runs; the hint keeps the settings until another step changes them.
#include <memory>

#include "data/TileType.h"
#include "tutorial/engine/TutorialAction.h"

namespace Pebblefen::Board {
class MergePromptAnimation;
}

namespace Pebblefen::Tutorial {

class PositionFinder;

class MergePromptAction final : public TutorialAction {
public:
    struct Settings {
        bool ShowHand = true;
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        float IdleIntervalSeconds = 0;
        std::shared_ptr<PositionFinder> ProducerPosition;  // may be none
        bool IncludeTrapped = true;
        std::shared_ptr<PositionFinder> ForcedFirstPosition, ForcedSecondPosition;  // may be none
    };
    MergePromptAction(Settings settings, std::shared_ptr<Board::MergePromptAnimation> prompt)
        : settings_(std::move(settings)), prompt_(std::move(prompt)) {}
    Async::Task<void> Invoke() override;
    const Settings& Aim() const { return settings_; }

private:
    Settings settings_;
    std::shared_ptr<Board::MergePromptAnimation> prompt_;
};

}  // namespace Pebblefen::Tutorial
