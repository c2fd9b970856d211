/*
 * Translates the board's show and hide calls into tutorial pointer signals, asking the runner
 * afresh on each call whether a step is active.
 */
#include "tutorial/pointers/TutorialProducerPointer.h"

#include "platform/di/SignalBus.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/engine/TutorialConfig.h"

namespace Pebblefen::Tutorial {

TutorialProducerPointer::TutorialProducerPointer(std::shared_ptr<Di::SignalBus> signals,
                                                 Di::Optional<Tasks::ITaggedObjects> tags,
                                                 Di::Optional<TutorialConfig> runner)
    : signals_(std::move(signals)), tags_(tags.Shared()), runner_(runner.Shared()) {}

// A runner that was not bound or is already gone counts as no step, so the board's requests pass.
bool TutorialProducerPointer::StepRuns() const {
    const auto runner = runner_.lock();
    return runner && runner->IsStepActive;
}

void TutorialProducerPointer::ShowProducerPointer(Engine::Vec2 world, std::optional<Engine::Vec2> screen) {
    if (StepRuns()) return;
    TutorialConfig::ShowPointerSignal request;
    request.PointerType = TutorialPointerType::Screen;
    request.Position = {world.x, world.y, 0};
    if (screen) request.ScreenPosition = Data::Float2{screen->x, screen->y};
    // Repeated requests for the same place leave the running tap alone.
    request.RestartAnimation = false;
    // Without a tagged board the parent is null, and the hand's visibility then depends on whether
    // the screen is covered.
    request.Parent = tags_ ? tags_->FindWithTag(BoardTag) : nullptr;
    signals_->Fire(request);
}

void TutorialProducerPointer::HideProducerPointer() {
    // The signal hides every tutorial pointer, so sending it now would also take down the step's
    // own.
    if (StepRuns()) return;
    signals_->Fire(TutorialConfig::HidePointerSignal{});
}

}  // namespace Pebblefen::Tutorial
