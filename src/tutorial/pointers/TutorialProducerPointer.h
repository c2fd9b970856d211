#pragma once
// The board's producer pointer through the tutorial's hand: a request becomes the runner's own
// kind of pointer request (the hand on the screen, over the board, which it follows: it stays
// up while the board is open), and hiding it hides the tutorial's pointers. While a tutorial step
// runs its own pointers have the hand, and the board's requests are let go.
#include <memory>

#include "board/IProducerPointer.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Tasks {
class ITaggedObjects;
}

namespace Pebblefen::Tutorial {

class TutorialConfig;

class TutorialProducerPointer final : public Board::IProducerPointer {
public:
    static constexpr const char* BoardTag = "MergeArea";

    using Interfaces = Di::Interfaces<Board::IProducerPointer>;
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Tasks::ITaggedObjects>, Di::Optional<TutorialConfig>>;
    TutorialProducerPointer(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Tasks::ITaggedObjects> tags,
                            Di::Optional<TutorialConfig> runner);

    void ShowProducerPointer(Engine::Vec2 world, std::optional<Engine::Vec2> screen) override;
    void HideProducerPointer() override;

private:
    bool StepRuns() const;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
    // Not owned: the runner's steps hold the board's prompt, which holds this (a cycle otherwise).
    std::weak_ptr<TutorialConfig> runner_;
};

}  // namespace Pebblefen::Tutorial
