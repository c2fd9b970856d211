#include "ui/EventTrigger.h"

namespace Pebblefen::Ui {

void EventTrigger::OnPointerClick(Engine::PointerEventData& e) {
    const auto listeners = PointerClick;  // a listener may add another
    for (const auto& listener : listeners) listener(e);
}

}  // namespace Pebblefen::Ui
