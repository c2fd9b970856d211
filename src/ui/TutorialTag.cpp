/*
 * Announces and withdraws a name for its object over the signal bus. The stored bus doubles as the
 * permission to fire: until Construct has kept it, UpdateTag only stores the name and OnDestroy
 * does nothing.
 */
#include "ui/TutorialTag.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(TutorialTag, "TutorialTag", .Field("TagId", &TutorialTag::TagId));

void TutorialTag::Construct(std::shared_ptr<Di::SignalBus> signals) {
    if (!signals || !signals->IsDeclared<TaggedSignal>()) return;
    // Kept even when TagId is empty, so that a later UpdateTag can announce the first name.
    signals_ = std::move(signals);
    auto* owner = Owner();
    if (!owner || owner->IsDestroyed() || TagId.empty()) return;
    signals_->Fire(TaggedSignal{TagId, owner->SelfRef()});
}

void TutorialTag::UpdateTag(const std::string& tag) {
    const std::string old = TagId;
    TagId = tag;
    auto* owner = Owner();
    if (!signals_ || !owner) return;
    if (!old.empty() && old != tag) signals_->Fire(UntaggedSignal{old, owner->SelfRef()});
    if (!tag.empty()) signals_->Fire(TaggedSignal{tag, owner->SelfRef()});
}

void TutorialTag::OnDestroy() {
    if (!signals_ || TagId.empty()) return;
    signals_->Fire(UntaggedSignal{TagId, {}});
}

}  // namespace Pebblefen::Ui
