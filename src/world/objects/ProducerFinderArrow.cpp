/*
 * Points the player to a forage spot that has supply and, on a tap, asks the focus mode to focus
 * on it. The methods here supply what depends on the spot: whether to hide, where to point and
 * which picture to show; the base class gets the signals and the interface system through
 * ConstructArrow. Target may be empty, so each method tests it before use.
 */
#include "world/objects/ProducerFinderArrow.h"

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/TaskFocusMode.h"
#include "world/objects/ForagedMergeTileSpawner.h"

namespace Pebblefen::World {

namespace {
using Arrow = ProducerFinderArrow;
using GameObjectRef = Engine::Ref<Engine::GameObject>;
}  // namespace

// The type of a pointer to an inherited member names the base class; the casts turn each one into
// a member pointer of the arrow itself.
PF_INJECTABLE_COMPONENT(ProducerFinderArrow, "ProducerFinderArrow",
                        .Field("Target", static_cast<Engine::Ref<ForagedMergeTileSpawner> Arrow::*>(&Arrow::Target))
                            .Field("ArrowSprite", static_cast<GameObjectRef Arrow::*>(&Arrow::ArrowSprite))
                            .Field("Button", static_cast<Engine::Ref<Engine::Button> Arrow::*>(&Arrow::Button))
                            .Field("Icon", static_cast<Engine::Ref<Engine::Image> Arrow::*>(&Arrow::Icon))
                            .Field("Inner", static_cast<GameObjectRef Arrow::*>(&Arrow::Inner)));

void ProducerFinderArrow::Construct(std::shared_ptr<Di::SignalBus> signals,
                                    std::shared_ptr<Tasks::TaskFocusMode> focusMode,
                                    Di::Optional<Engine::UiSystem> ui) {
    ConstructArrow(std::move(signals), std::move(ui));
    focusMode_ = std::move(focusMode);
}

void ProducerFinderArrow::Start() {
    auto* spot = Target.Get();
    // Either image is enough, as ButtonSprite can use both; the error is logged only when neither
    // is set, and the arrow starts anyway.
    if (spot && !spot->SpawnerIcon.Get() && !spot->SpawnerImage.Get()) Engine::Log::Error(NoImageError);
    FinderArrowBase::Start();
}

bool ProducerFinderArrow::IsHidden() {
    if (focusMode_ && focusMode_->ActiveMarker()) return true;
    auto* spot = Target.Get();
    if (!spot || !spot->IsActiveAndEnabled()) return true;
    // A spot whose button is not out yet (its research still to come) takes no tap: nothing to
    // point at.
    if (auto* image = spot->SpawnerImage.Get(); image && (!image->Owner() || !image->Owner()->ActiveInHierarchy()))
        return true;
    // Only supply counts here, so a spot that is blocked by a full board keeps its arrow.
    return !spot->HasSupply();
}

Engine::Vec2 ProducerFinderArrow::GetPosition() {
    auto* spot = Target.Get();
    return spot && spot->Owner() ? Engine::WorldPositionOf(*spot->Owner()) : Engine::Vec2{};
}

void ProducerFinderArrow::Click() {
    auto* spot = Target.Get();
    if (!spot || !signals_) return;
    signals_->Fire(Tasks::TaskFocusMode::FocusTaskSignal{.Focus = true, .ClearAny = false, .ActiveTask = spot});
}

std::shared_ptr<Engine::Sprite> ProducerFinderArrow::ButtonSprite() {
    auto* spot = Target.Get();
    // The spot's own picture (the rose) over its pin, which alone is an empty frame.
    auto* image = spot ? spot->SpawnerIcon.Get() : nullptr;
    if (!image && spot) image = spot->SpawnerImage.Get();
    // The button image stands in only for a missing icon. An icon that has no picture does not
    // fall back to it: the result is null.
    if (!image) return nullptr;
    // A sprite set at run time wins over the named one, which also needs the interface system to
    // look it up.
    if (image->OverrideSprite()) return image->OverrideSprite();
    if (!image->sprite.empty() && ui_) return ui_->Sprites().Get(image->sprite);
    return nullptr;
}

}  // namespace Pebblefen::World
