/*
 * Sends a pooled sparkle from an arrived item to the first visible card that asks for it. Invoke
 * runs the steps in order: find the card's slot, work out the target in world space, take a
 * sparkle from the pool, and tween it there. The strip lies on the canvas while the sparkle flies
 * in the world, so the target goes through screen space and the merge camera. The arrival signal's
 * TweenDuration sets both the shine and the flight.
 */
#include "tasks/world/TweenToGoButtonCommand.h"

#include <string>

#include "board/BoardSignals.h"
#include "data/TaskRequirement.h"
#include "orders/cards/TaskCardInfo.h"
#include "orders/cards/TaskCardView.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Tasks {

TweenToGoButtonCommand::TweenToGoButtonCommand(std::shared_ptr<Di::SignalBus> signals,
                                               Di::WithId<SparklePool, "StarSparkleEffect"> sparkles,
                                               Di::Optional<Orders::TaskCardView> taskCardView,
                                               Di::Optional<Engine::Tweener> tweener, Di::Optional<Engine::UiSystem> ui)
    : signals_(std::move(signals)),
      sparkles_(sparkles.Shared()),
      strip_(std::move(taskCardView)),
      tweener_(std::move(tweener)),
      ui_(std::move(ui)) {}

void TweenToGoButtonCommand::Initialize() {
    subscription_ =
        signals_->Subscribe<Board::TileArrivedSignal>([this](const Board::TileArrivedSignal& s) { Invoke(s); });
}

void TweenToGoButtonCommand::Dispose() { subscription_ = {}; }

// Type and level must both be equal; a higher level does not count. Slots are tried in order, so
// when cards 1 and 3 both ask for the item, the result is 1. Hidden slots are skipped, and the
// quantity still missing plays no part.
std::optional<std::size_t> TweenToGoButtonCommand::MatchesRequirement(const Orders::TaskCardView& strip,
                                                                      Data::TileType type, int level) {
    if (!strip.Owner() || !strip.Owner()->ActiveInHierarchy()) return std::nullopt;
    const auto& slots = strip.Strip().Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& card = slots[i].Card;
        auto* root = strip.SlotRoot(i);
        if (!card || !root || !root->ActiveInHierarchy()) continue;
        for (const auto& requirement : card->RequirementList())
            if (requirement.IsTile() && requirement.Type() == type && requirement.Level() == level) return i;
    }
    return std::nullopt;
}

Rewards::MergeTileEffect* TweenToGoButtonCommand::PlayEffect(Engine::GameObject& parent, float seconds) {
    if (!sparkles_) return nullptr;
    auto effect = sparkles_->Spawn();
    // It starts where the item is, among the particles: under the item it would count as part of
    // the item wherever it flies (its picture's bounds, what a script or the hint finds there).
    if (auto* object = effect->Owner()) {
        object->SetParent(effect->Home());
        // The position is set after the change of parent, so it holds under the new parent.
        Engine::SetWorldPosition(*object, Engine::WorldPositionOf(parent));
    }
    // It shines for the whole flight.
    effect->Duration = seconds;
    effect->Play(*sparkles_);
    return effect.get();
}

// Reads strip_ without a null check, so the caller must have made sure of it, as Invoke does. The
// result is empty when the slot, the scene, the screen rectangle or the tagged camera is missing.
std::optional<Engine::Vec2> TweenToGoButtonCommand::GoButtonWorldPosition(std::size_t slot) const {
    auto* root = strip_->SlotRoot(slot);
    if (!root || !strip_->GetScene()) return std::nullopt;
    // The Go button shows once the card can be delivered; before, the star goes to the card.
    auto* go = root->Find("GoButton");
    auto* at = go && go->ActiveInHierarchy() ? go : root;
    // The target is the middle of the rectangle on screen, which the camera then maps to a world
    // point.
    const auto rect = ui_ ? ui_->ScreenRectOf(*at) : Engine::ScreenRectOf(*at);
    auto* tagged = strip_->GetRuntime().Scenes().FindWithTag("MergeCamera");
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!rect || !camera) return std::nullopt;
    return camera->ScreenToWorld(rect->Center());
}

void TweenToGoButtonCommand::Invoke(const Board::TileArrivedSignal& s) {
    if (!strip_ || !s.Parent || !tweener_) return;
    const auto slot = MatchesRequirement(*strip_, s.Type, s.Level);
    if (!slot) return;
    // The target is settled before PlayEffect, so a card that cannot be located does not take a
    // sparkle out of the pool.
    const auto target = GoButtonWorldPosition(*slot);
    if (!target) return;
    auto* effect = PlayEffect(*s.Parent, s.TweenDuration);
    Engine::Log::Info("[TweenToGoButtonCommand] A sparkle flies to card " + std::to_string(*slot));
    auto* object = effect ? effect->Owner() : nullptr;
    if (!object) return;
    // The callback runs after the flight, when the effect may be gone; it holds a Ref and checks
    // it instead of keeping the raw pointer.
    Engine::Ref<Rewards::MergeTileEffect> sparkle = effect->SelfRef<Rewards::MergeTileEffect>();
    // MoveLocal works in the parent's space, so the world target is converted after PlayEffect has
    // put the object under its final parent.
    tweener_->MoveLocal(*object, Engine::LocalPositionFor(*object, *target), s.TweenDuration)
        .SetEase(Engine::Ease::InOutExpo)
        .OnComplete([sparkle] {
            if (auto* e = sparkle.Get()) e->Stop();
        });
}

}  // namespace Pebblefen::Tasks
