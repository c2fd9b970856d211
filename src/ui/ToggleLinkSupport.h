#pragma once
// What the toggle links share: the component on their own object when the template names none,
// and stopping to listen to their toggle.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace Pebblefen::Ui::ToggleLink {

template <class C>
void TakeOwn(Engine::Component& self, Engine::Ref<C>& ref) {
    if (ref) return;
    if (auto* object = self.Owner())
        if (auto own = object->GetComponentShared<C>()) ref = Engine::Ref<C>(own);
}

inline void StopListening(Engine::Ref<Engine::Toggle>& toggle, std::uint64_t& listener) {
    if (auto* t = toggle.Get(); t && listener) t->onValueChanged.RemoveListener(listener);
    listener = 0;
}

}  // namespace Pebblefen::Ui::ToggleLink
