/*
 * Keeps one scene object's visibility equal to the event's running state. Construct subscribes to
 * the change signal and then applies the current state, and both paths end in Apply.
 */
#include "events/BonusButtonEventActiveEffect.h"

#include "events/BonusButtonEvent.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Events {

PF_INJECTABLE_COMPONENT(BonusButtonEventActiveEffect, "BonusButtonEventActiveEffect",
                        .Field("Effect", &BonusButtonEventActiveEffect::Effect));

void BonusButtonEventActiveEffect::Construct(std::shared_ptr<BonusButtonEvent> bonusButtonEvent,
                                             std::shared_ptr<Di::SignalBus> signals) {
    event_ = std::move(bonusButtonEvent);
    if (signals)
        changed_ = signals->Subscribe<BonusButtonEvent::ActiveChangedSignal>(
            [this](const BonusButtonEvent::ActiveChangedSignal& s) { Apply(s.IsActive); });
    // Without this call an effect built while the event already runs would stay wrong until the
    // next signal. A null event counts as inactive.
    Apply(event_ && event_->IsActive());
}

void BonusButtonEventActiveEffect::Apply(bool active) {
    auto* effect = Effect.Get();
    if (effect && effect->ActiveSelf() != active) effect->SetActive(active);
}

// The signal callback captures this, so its subscription is reset when the component goes.
void BonusButtonEventActiveEffect::OnDestroy() { changed_ = {}; }

}  // namespace Pebblefen::Events
