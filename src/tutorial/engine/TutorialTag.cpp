/*
 * Announces a scene object's tag on the signal bus when the component is injected, when its tag
 * changes and when the object is destroyed. Construct has to run first, because the other two stay
 * silent until it has stored the bus.
 */
#include "tutorial/engine/TutorialTag.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "tutorial/engine/TutorialTaggedObjects.h"

namespace Pebblefen::Tutorial {

PF_INJECTABLE_COMPONENT(TutorialTag, "TutorialTag", .Field("TagId", &TutorialTag::TagId));

void TutorialTag::Construct(std::shared_ptr<Di::SignalBus> signals) {
    // A scene run without the tutorial (a feature's own test world) has no registry: its tags
    // stay as if never injected.
    if (!signals || !signals->IsDeclared<TutorialTaggedObjects::RegisterTagSignal>()) return;
    // Kept before the checks below, so that a tag that starts empty can still be registered later
    // through UpdateTag.
    signals_ = std::move(signals);
    auto* owner = Owner();
    if (!owner || owner->IsDestroyed() || TagId.empty()) return;
    signals_->Fire(TutorialTaggedObjects::RegisterTagSignal{TagId, owner->SelfRef()});
}

// From "a" to "b" this withdraws "a" and then registers "b"; from "a" to "a" it only registers
// again, and to an empty tag it only withdraws. Before injection just TagId changes, and Construct
// then registers the new name.
void TutorialTag::UpdateTag(const std::string& tag) {
    const std::string old = TagId;
    TagId = tag;
    auto* owner = Owner();
    if (!signals_ || !owner) return;
    if (!old.empty() && old != tag) signals_->Fire(TutorialTaggedObjects::UnregisterTagSignal{old, owner->SelfRef()});
    if (!tag.empty()) signals_->Fire(TutorialTaggedObjects::RegisterTagSignal{tag, owner->SelfRef()});
}

void TutorialTag::OnDestroy() {
    if (!signals_ || TagId.empty()) return;
    signals_->Fire(TutorialTaggedObjects::UnregisterTagSignal{TagId, {}});
}

}  // namespace Pebblefen::Tutorial
