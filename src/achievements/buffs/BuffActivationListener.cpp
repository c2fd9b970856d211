/*
 * Switches its owner object on or off when a buff signal for its attribute arrives. Construct
 * makes the subscription, the handler asks the registry for the state, and OnDestroy drops the
 * subscription.
 */
#include "achievements/buffs/BuffActivationListener.h"

#include <string>
#include <vector>

#include "achievements/buffs/BuffRegistry.h"
#include "data/IBuffRegistry.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Achievements {

PF_INJECTABLE_COMPONENT(BuffActivationListener, "BuffActivationListener",
                        .Custom("Attribute", [](BuffActivationListener& listener, const Engine::Value& v,
                                                Engine::BuildContext& ctx) {
                            std::string name;
                            Engine::FieldReader<std::string>::Read(v, ctx, "Attribute", name);
                            // The text is parsed straight into the listener's Attribute; a name
                            // that doesn't parse is reported through Fail with the text found.
                            if (!Data::TryParse(name, listener.Attribute))
                                v.Fail("Attribute", "expected MovementSpeed or MergeLuck, found '" + name + "'");
                        }));

void BuffActivationListener::Construct(std::shared_ptr<Di::SignalBus> signals,
                                       Di::Optional<Data::IBuffRegistry> buffRegistry) {
    signals_ = std::move(signals);
    buffRegistry_ = buffRegistry.Shared();
    if (!signals_ || !buffRegistry_ || !signals_->IsDeclared<BuffRegistry::BuffActivationSignal>()) return;
    subscription_ = signals_->Subscribe<BuffRegistry::BuffActivationSignal>(
        [this](const BuffRegistry::BuffActivationSignal& s) {
            // Attribute is compared at each signal rather than at subscription, so a value filled
            // in after Construct still counts.
            if (s.Attribute != Attribute || !Owner()) return;
            std::vector<Data::ActiveBuffFloat> running;
            // The signal's own IsActive is not used. If two MergeLuck buffs run and one ends, the
            // registry still finds the other and the object stays on. This relies on the registry
            // changing its list before it announces.
            Owner()->SetActive(buffRegistry_->IsActive(Attribute, running));
        },
        *this);
}

// The handler captures a bare this, so the subscription must not outlive the component.
void BuffActivationListener::OnDestroy() { subscription_ = {}; }

}  // namespace Pebblefen::Achievements
