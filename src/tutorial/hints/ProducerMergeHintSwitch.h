#pragma once
// Whether the idle board's merge hint may point at a pair of producers: early in the game (the
// first three areas) with "ProducerMergeHint" on, and never while a tutorial step runs. Set on the
// board's hint every frame.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Board {
class MergePromptAnimation;
}

namespace Pebblefen::Tutorial {

class IHintConditions;

class ProducerMergeHintSwitch final : public Di::ITickable {
public:
    using Deps = Di::Deps<IHintConditions, Di::Optional<Board::MergePromptAnimation>>;
    ProducerMergeHintSwitch(std::shared_ptr<IHintConditions> conditions,
                            Di::Optional<Board::MergePromptAnimation> mergeHint);

    void Tick() override;
    // What the switch says now.
    bool IsOn() const;

private:
    std::shared_ptr<IHintConditions> conditions_;
    std::shared_ptr<Board::MergePromptAnimation> mergeHint_;
};

}  // namespace Pebblefen::Tutorial
