/*
 * Copies a step's settings onto a shared hint object, resolving each position finder to a fixed
 * point on the way, then restarts the hint. Nothing is awaited, so the task is done once the hint
 * has ticked.
 */
#include "tutorial/actions/MergePromptAction.h"

#include <optional>
#include <stdexcept>

#include "board/MergePromptAnimation.h"
#include "tutorial/engine/PositionFinder.h"

namespace Pebblefen::Tutorial {

namespace {

// No finder gives no value, which clears a place left by an earlier step. Only x and y are kept.
std::optional<Engine::Vec2> PlaceOf(const std::shared_ptr<PositionFinder>& finder) {
    if (!finder) return std::nullopt;
    const auto at = finder->GetPosition();
    return Engine::Vec2{at.x, at.y};
}

}  // namespace

Async::Task<void> MergePromptAction::Invoke() {
    if (!prompt_) throw std::runtime_error("TutorialAction MergePrompt: the game has no merge hint");
    auto& prompt = *prompt_;
    prompt.TargetTileType = settings_.Type;
    prompt.TargetTileLevel = settings_.Level;
    prompt.ShowHand = settings_.ShowHand;
    prompt.IncludeTrapped = settings_.IncludeTrapped;
    prompt.HandIdleIntervalSeconds = settings_.IdleIntervalSeconds;
    prompt.ProducerPosition = PlaceOf(settings_.ProducerPosition);
    prompt.ForcedFirstPosition = PlaceOf(settings_.ForcedFirstPosition);
    prompt.ForcedSecondPosition = PlaceOf(settings_.ForcedSecondPosition);
    // Last, so that the pick made in this tick uses the new settings.
    prompt.Reset();
    prompt.Tick();
    co_return;
}

}  // namespace Pebblefen::Tutorial
